/*
 * Builds single lines of the text game log from the match state: play mode, team and show lines,
 * with positions at four decimals and angles at three. showLine writes the ball, then one entry
 * per player through appendPlayer.
 */
#include "practice/recording/game_log_format.h"

#include "practice/parameters/number_text.h"

#include <cmath>
#include <cstdio>

namespace practice {

namespace {

void appendPlayer(std::string &out, const PlayerState &player, const LoggedPlayer &logged) {
  // Holds side, number, type and hex flags, e.g. " ((l 4) 2 0x9 " for a standing goalie of type 2.
  char head[64];
  std::snprintf(head, sizeof(head), " ((%c %d) %d 0x%x ", player.side == zanto::LEFT ? 'l' : 'r',
                player.unum, player.type, logged.flags);
  out += head;
  // The neck angle, the view mode "(v h 90)" and the focus "(fp 0 0)" are written as constants,
  // not taken from the player's state.
  out += GameLogFormat::position(player.pos.x) + " " + GameLogFormat::position(player.pos.y) + " " +
         GameLogFormat::position(player.vel.x) + " " + GameLogFormat::position(player.vel.y) + " " +
         GameLogFormat::angle(player.body) + " 0 (v h 90) (fp 0 0) (s " +
         formatNumber(player.stamina) + " " + formatNumber(player.effort) + " " +
         formatNumber(player.recovery) + " " + formatNumber(player.capacity) + ") (c";
  // All COUNT_KINDS counts go out in the order of LoggedPlayer's counts.
  for (long count : logged.counts) {
    out += " " + std::to_string(count);
  }
  out += "))";
}

} // namespace

std::string GameLogFormat::playMode(const std::string &referee_text) {
  for (const char *goal : {"goal_l_", "goal_r_"}) {
    const std::string prefix = goal;
    if (referee_text.compare(0, prefix.size(), prefix) == 0) {
      // Dropping the prefix's trailing underscore gives the mode: "goal_r_3" becomes "goal_r".
      // Other texts pass through unchanged.
      return prefix.substr(0, prefix.size() - 1);
    }
  }
  return referee_text;
}

std::string GameLogFormat::playModeLine(long cycle, const std::string &mode) {
  return "(playmode " + std::to_string(cycle) + " " + mode + ")";
}

std::string GameLogFormat::teamLine(long cycle, const TeamNames &names, int score_left,
                                    int score_right) {
  return "(team " + std::to_string(cycle) + " " + names.left + " " + names.right + " " +
         std::to_string(score_left) + " " + std::to_string(score_right) + ")";
}

std::string GameLogFormat::showLine(long cycle, const World &world,
                                    const std::array<LoggedPlayer, World::PLAYER_COUNT> &players) {
  const BallState &ball = world.ball();
  std::string out = "(show " + std::to_string(cycle) + " ((b) " + position(ball.pos.x) + " " +
                    position(ball.pos.y) + " " + position(ball.vel.x) + " " + position(ball.vel.y) +
                    ")";
  // Whichever of the two lists is shorter bounds the player entries written.
  for (std::size_t i = 0; i < world.players().size() && i < players.size(); ++i) {
    appendPlayer(out, world.players()[i], players[i]);
  }
  out += ")";
  return out;
}

std::string GameLogFormat::position(double value) {
  return formatFixed(value, 4);
}

std::string GameLogFormat::angle(double value) {
  return formatFixed(value, 3);
}

} // namespace practice
