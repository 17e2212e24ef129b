#ifndef PRACTICE_PARAMETERS_SERVER_OPTIONS_H
#define PRACTICE_PARAMETERS_SERVER_OPTIONS_H

#include "practice/parameters/net_fault_rates.h"
#include "practice/parameters/scheduled_sub.h"
#include "practice/parameters/team_style.h"
#include "zanto/game/side.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace practice {

/// Everything the command line sets.
struct ServerOptions {
  int port = 6002;
  zanto::Side side = zanto::LEFT; // the first coach's side
  std::string opponent = "Opponents";
  bool synch = false;
  int synch_timeout_msec = 2000;
  unsigned seed = 1;
  bool noise = true;
  bool speech = true;
  bool kick_off_types = true;
  bool players_tire = false; // the simulated players dash at full power whatever their stamina
  std::array<TeamStyle, 2> team_styles{TeamStyle::Spread, TeamStyle::Spread}; // left, right
  int goal_wait = 30;
  int players = 11; // per team, uniform numbers 1 to players
  std::vector<ScheduledSub> subs;
  std::vector<std::pair<std::string, std::string>> params; // --param NAME=VALUE
  std::string transcript;
  std::string game_log; // the match in the simulator's text game log format
  std::string replay;   // a web page that plays the match back
  /// The coach's standard output, which tells when the coach found each type.
  std::string coach_output;
  std::string result; // the outcome for programs that run many games
  long silent_at = -1;
  int connect_wait = 30;          // seconds; 0 waits for ever
  int players_after_msec = 0;     // until then a coach's team has no player
  NetFaultRates net_faults;       // on the datagrams to the coaches
  bool net_faults_to_all = false; // else only to the coach of the chosen side
  bool net_spare_params = false;  // the parameter messages pass undisturbed
  bool verbose = false;
  bool help = false;
};

} // namespace practice

#endif
