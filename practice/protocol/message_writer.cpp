/*
 * Builds the text of the messages the server sends to coaches: the object list shared by
 * see_global and the look reply, referee and player hearing, and player type descriptions. The
 * coach's version picks the grammar: from NEW_GRAMMAR_VERSION on, objects get short names and team
 * names are quoted; from NAMED_PARAM_VERSION on, a player type names each parameter. Every number
 * is written through formatNumber.
 */
#include "practice/protocol/message_writer.h"

#include "practice/parameters/number_text.h"

#include <cmath>

namespace practice {

namespace {

// Writes '(name value)' without a leading space, so consecutive pairs are joined directly.
std::string pair(const char *name, double value) {
  return std::string("(") + name + " " + formatNumber(value) + ")";
}

// Each value is preceded by one space, so the list follows the previous text directly.
void appendNumbers(std::string &out, std::initializer_list<double> values) {
  for (double value : values) {
    out += ' ';
    out += formatNumber(value);
  }
}

} // namespace

std::string MessageWriter::objects(const World &world, const TeamNames &names, double version) {
  const bool fresh = version >= NEW_GRAMMAR_VERSION;
  // The goals are fixed at x = ±52.5 here rather than read from the physics; the ball follows with
  // its position and then its velocity.
  std::string out = fresh ? "((g r) 52.5 0) ((g l) -52.5 0) ((b)"
                          : "((goal r) 52.5 0) ((goal l) -52.5 0) ((ball)";
  const BallState &ball = world.ball();
  appendNumbers(out, {ball.pos.x, ball.pos.y, ball.vel.x, ball.vel.y});
  out += ")";
  for (const PlayerState &player : world.players()) {
    // Players not on the field are left out of the list.
    if (!world.isOnField(player)) {
      continue;
    }
    const std::string &team = names.of(player.side);
    // Each player entry reads '((p "TEAM" UNUM [goalie]) X Y VX VY BODY NECK)', with the team
    // unquoted and 'player' spelled out in the old grammar.
    out += fresh ? " ((p \"" + team + "\" " : " ((player " + team + " ";
    out += std::to_string(player.unum);
    if (player.goalie()) {
      out += " goalie";
    }
    out += ")";
    // Directions go out in whole degrees, the neck always straight.
    appendNumbers(out, {player.pos.x, player.pos.y, player.vel.x, player.vel.y,
                        std::rint(player.body) + 0.0, 0.0});
    out += ")";
  }
  return out;
}

std::string MessageWriter::seeGlobal(long cycle, const World &world, const TeamNames &names,
                                     double version) {
  return "(see_global " + std::to_string(cycle) + " " + objects(world, names, version) + ")";
}

std::string MessageWriter::lookReply(long cycle, const World &world, const TeamNames &names,
                                     double version) {
  return "(ok look " + std::to_string(cycle) + " " + objects(world, names, version) + ")";
}

std::string MessageWriter::referee(long cycle, const std::string &text) {
  return "(hear " + std::to_string(cycle) + " referee " + text + ")";
}

std::string MessageWriter::playerSpeech(long cycle, const std::string &team, int unum, bool goalie,
                                        const std::string &text) {
  // Player speech always uses the quoted form, whatever the coach's version, and the text goes
  // between quotes as it stands.
  return "(hear " + std::to_string(cycle) + " (p \"" + team + "\" " + std::to_string(unum) +
         (goalie ? " goalie" : "") + ") \"" + text + "\")";
}

std::string MessageWriter::playerType(const HeteroType &type, double version) {
  // Both forms carry the same eleven values in the same order; only the named one labels them.
  if (version >= NAMED_PARAM_VERSION) {
    return "(player_type (id " + std::to_string(type.id) + ")" +
           pair("player_speed_max", type.player_speed_max) +
           pair("stamina_inc_max", type.stamina_inc_max) + pair("player_decay", type.player_decay) +
           pair("inertia_moment", type.inertia_moment) +
           pair("dash_power_rate", type.dash_power_rate) + pair("player_size", type.player_size) +
           pair("kickable_margin", type.kickable_margin) + pair("kick_rand", type.kick_rand) +
           pair("extra_stamina", type.extra_stamina) + pair("effort_max", type.effort_max) +
           pair("effort_min", type.effort_min) + ")";
  }
  std::string out = "(player_type " + std::to_string(type.id);
  appendNumbers(out,
                {type.player_speed_max, type.stamina_inc_max, type.player_decay,
                 type.inertia_moment, type.dash_power_rate, type.player_size, type.kickable_margin,
                 type.kick_rand, type.extra_stamina, type.effort_max, type.effort_min});
  out += ")";
  return out;
}

} // namespace practice
