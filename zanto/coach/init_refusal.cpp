/*
 * Recognises the server's error answers to the coach's init and turns each into a sentence a user
 * can act on. read matches the whole text against a fixed table and returns None for any other
 * text; explain builds the sentence for a kind from the team name, the protocol version and
 * whether the coach is retrying.
 */
#include "zanto/coach/init_refusal.h"

#include <cstring>
#include <sstream>

namespace zanto {

namespace {

const struct {
  const char *text;
  InitRefusal::Kind kind;
} REFUSALS[] = {
    {"(error no_such_team)", InitRefusal::Kind::NoSuchTeam},
    {"(error illegal_client_version)", InitRefusal::Kind::IllegalClientVersion},
    {"(error no_more_team_or_player_or_goalie)", InitRefusal::Kind::NoPlaceLeft},
    {"(error illegal_teamname)", InitRefusal::Kind::IllegalTeamName},
    {"(error connection_failed)", InitRefusal::Kind::CoachAlreadyConnected},
};

} // namespace

InitRefusal::Kind InitRefusal::read(const char *text) {
  // The comparison is exact and on the whole text, so extra spacing or a trailing character gives
  // None.
  for (const auto &refusal : REFUSALS) {
    if (std::strcmp(text, refusal.text) == 0) {
      return refusal.kind;
    }
  }
  return Kind::None;
}

std::string InitRefusal::explain(Kind kind, const std::string &team_name, double version,
                                 bool retrying) {
  std::ostringstream os;
  switch (kind) {
  case Kind::NoSuchTeam:
    os << "the server has no player of team " << team_name
       << " yet, and a coach can only join a team on the field: start the players first";
    // The ending depends on retrying: a retrying coach says it keeps sending its init, while one
    // that is not retrying points to the option that makes it wait.
    os << (retrying ? "; the coach sends its init again every half second until then"
                    : ", or give the coach --init_retry on to wait for them");
    break;
  case Kind::IllegalClientVersion:
    os << "the server does not accept protocol version " << version
       << ": start the coach with a --version the server speaks";
    break;
  case Kind::NoPlaceLeft:
    os << "the server has no place for this coach: team " << team_name
       << " has an online coach already, or two other teams are playing";
    break;
  case Kind::IllegalTeamName:
    os << "the server does not accept the team name " << team_name
       << ": use 1 to 15 letters, digits, '-' or '_'";
    break;
  case Kind::CoachAlreadyConnected:
    os << "the server already has a coach for the side of team " << team_name
       << ": most likely another coach of this team is still running; stop it before starting "
          "this one";
    break;
  // None adds nothing, so the sentence is empty.
  case Kind::None:
    break;
  }
  return os.str();
}

} // namespace zanto
