/*
 * Keeps the coach's view of the referee's play mode. update looks each referee text up in a fixed
 * table, or reads a goal text's side and score, and stores the mode, its side and the time. The
 * stored kind and side then answer which modes stop the clock, which side takes a set play, and
 * the server's numeric code. playModeName gives the word for a kind from a list kept in enum
 * order.
 */
#include "zanto/game/play_mode_state.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace zanto {

namespace {

using ModeAndSide = std::pair<PlayModeKind, Side>;

const std::unordered_map<std::string, ModeAndSide> &refereeTable() {
  // The table is built once, on the first call, and shared by every later one. Several texts can
  // map to one kind: the end-of-game texts all give TimeOver with no side.
  static const std::unordered_map<std::string, ModeAndSide> table = {
      {"before_kick_off", {BeforeKickOff, NEUTRAL}},
      {"time_over", {TimeOver, NEUTRAL}},
      {"time_up", {TimeOver, NEUTRAL}},
      {"time_up_without_a_team", {TimeOver, NEUTRAL}},
      {"penalty_winner_l", {TimeOver, NEUTRAL}},
      {"penalty_winner_r", {TimeOver, NEUTRAL}},
      {"penalty_draw", {TimeOver, NEUTRAL}},
      {"play_on", {PlayOn, NEUTRAL}},
      {"drop_ball", {PlayOn, NEUTRAL}},
      {"kick_off_l", {KickOff, LEFT}},
      {"kick_off_r", {KickOff, RIGHT}},
      {"kick_in_l", {KickIn, LEFT}},
      {"kick_in_r", {KickIn, RIGHT}},
      {"free_kick_l", {FreeKick, LEFT}},
      {"free_kick_r", {FreeKick, RIGHT}},
      // A foul gives the free kick to the other side.
      {"foul_l", {FreeKick, RIGHT}},
      {"foul_r", {FreeKick, LEFT}},
      {"corner_kick_l", {CornerKick, LEFT}},
      {"corner_kick_r", {CornerKick, RIGHT}},
      {"goal_kick_l", {GoalKick, LEFT}},
      {"goal_kick_r", {GoalKick, RIGHT}},
      {"offside_l", {OffSide, LEFT}},
      {"offside_r", {OffSide, RIGHT}},
      {"half_time", {HalfTime, NEUTRAL}},
      {"foul_charge_l", {Mode14, LEFT}},
      {"foul_charge_r", {Mode14, RIGHT}},
      {"foul_push_l", {Mode15, LEFT}},
      {"foul_push_r", {Mode15, RIGHT}},
      {"back_pass_l", {BackPass, LEFT}},
      {"back_pass_r", {BackPass, RIGHT}},
      {"free_kick_fault_l", {FreeKickFault, LEFT}},
      {"free_kick_fault_r", {FreeKickFault, RIGHT}},
      {"catch_fault_l", {CatchFault, LEFT}},
      {"catch_fault_r", {CatchFault, RIGHT}},
      {"indirect_free_kick_l", {IndirectFreeKick, LEFT}},
      {"indirect_free_kick_r", {IndirectFreeKick, RIGHT}},
      {"penalty_setup_l", {PenaltySetup, LEFT}},
      {"penalty_setup_r", {PenaltySetup, RIGHT}},
      {"penalty_ready_l", {PenaltyReady, LEFT}},
      {"penalty_ready_r", {PenaltyReady, RIGHT}},
      {"penalty_taken_l", {PenaltyTaken, LEFT}},
      {"penalty_taken_r", {PenaltyTaken, RIGHT}},
      {"penalty_miss_l", {PenaltyMiss, LEFT}},
      {"penalty_miss_r", {PenaltyMiss, RIGHT}},
      {"penalty_score_l", {PenaltyScore, LEFT}},
      {"penalty_score_r", {PenaltyScore, RIGHT}},
      {"penalty_onfield_l", {PenaltyOnfield, LEFT}},
      {"penalty_onfield_r", {PenaltyOnfield, RIGHT}},
      {"penalty_foul_l", {PenaltyFoul, LEFT}},
      {"penalty_foul_r", {PenaltyFoul, RIGHT}},
      {"goalie_catch_ball_l", {GoalieCatch, LEFT}},
      {"goalie_catch_ball_r", {GoalieCatch, RIGHT}},
      {"time_extended", {TimeExtended, NEUTRAL}},
  };
  return table;
}

// Goal texts carry the scorer's new score after the side letter: "goal_l_3".
// A text that stops before the score ("goal_l") reads as 0.
int scoreAfterGoalText(const std::string &text) {
  // Seven characters cover "goal_l_", so the score starts at index 7. atoi stops at the first
  // non-digit, giving 12 for "goal_r_12" and 0 when no digit follows.
  if (text.size() <= 7)
    return 0;
  return std::atoi(text.c_str() + 7);
}

// Indexed by PlayModeKind.
const char *const PLAY_MODE_NAMES[] = {
    "before_kick_off",
    "time_over",
    "play_on",
    "kick_off",
    "kick_in",
    "free_kick",
    "corner_kick",
    "goal_kick",
    "goal",
    "offside",
    "Mode10",
    "half_time",
    "Mode12",
    "Mode13",
    "foul_charge",
    "foul_push",
    "Mode16",
    "Mode17",
    "back_pass",
    "free_kick_fault",
    "catch_fault",
    "indirect_free_kick",
    "penalty_setup",
    "penalty_ready",
    "penalty_taken",
    "penalty_miss",
    "penalty_score",
    "penalty_onfield",
    "penalty_foul",
    "goalie_catch_ball",
    "time_extended",
    "NoMode",
};
// This fails to compile if a kind is added to or removed from the enum without its name here,
// since playModeName indexes this array by kind.
static_assert(sizeof(PLAY_MODE_NAMES) / sizeof(PLAY_MODE_NAMES[0]) == NoMode + 1,
              "one name for every play mode");

} // namespace

const char *playModeName(PlayModeKind kind) {
  // An enum may hold any value of its range; only the named ones have a word.
  const int index = static_cast<int>(kind);
  // A value below zero or past NoMode reads as "NoMode" rather than outside the array.
  return index >= 0 && index <= NoMode ? PLAY_MODE_NAMES[index] : PLAY_MODE_NAMES[NoMode];
}

bool PlayModeState::update(const std::string &text, const SimTime &now) {
  ModeAndSide found{NoMode, NEUTRAL};
  const auto &table = refereeTable();
  if (auto it = table.find(text); it != table.end()) {
    found = it->second;
  } else if (text.compare(0, 6, "goal_l") == 0) {
    score_left_ = scoreAfterGoalText(text);
    found = {AfterGoal, LEFT};
  } else if (text.compare(0, 6, "goal_r") == 0) {
    score_right_ = scoreAfterGoalText(text);
    found = {AfterGoal, RIGHT};
  }
  // An unknown text leaves the kind, side, scores and time untouched.
  if (found.first == NoMode)
    return false;

  // The server announces a free kick right after a goalie catch in the same
  // time; the catch is the mode that matters to the coach.
  const bool free_kick_after_catch =
      kind_ == GoalieCatch && found.first == FreeKick && found.second == side_ && time_ == now;
  // Only a free kick for the same side at the very same time is dropped; one at a later time, or
  // for the other side, replaces the catch.
  if (!free_kick_after_catch) {
    kind_ = found.first;
    side_ = found.second;
  }
  time_ = now;
  return true;
}

bool PlayModeState::isCycleStoppedMode() const {
  switch (kind_) {
  case BeforeKickOff:
  case AfterGoal:
  case OffSide:
  case Mode14:
  case Mode15:
  case BackPass:
  case FreeKickFault:
  case CatchFault:
    return true;
  // All other kinds, play on and the set plays among them, give false.
  default:
    return false;
  }
}

bool PlayModeState::hasSetPlay(Side side) const {
  switch (kind_) {
  case KickOff:
  case KickIn:
  case FreeKick:
  case CornerKick:
  case GoalKick:
  case IndirectFreeKick:
  case GoalieCatch:
    return side == side_;
  // These kinds store the offending side, so the set play goes to the other one: after offside_l,
  // hasSetPlay(RIGHT) is true and hasSetPlay(LEFT) is false.
  case OffSide:
  case BackPass:
  case FreeKickFault:
  case CatchFault:
    return side != side_; // the stored side is the offender
  default:
    return false;
  }
}

ServerPlayMode PlayModeState::toServerPlayMode() const {
  const bool left = side_ == LEFT;
  // Each sided mode takes two numbers: the given one for LEFT and the next for any other side,
  // NEUTRAL included. KickOff gives 4 for LEFT and 5 for RIGHT.
  auto sided = [left](int left_number) { return left ? left_number : left_number + 1; };
  switch (kind_) {
  case BeforeKickOff:
    return 1;
  case TimeOver:
    return 2;
  case PlayOn:
    return 3;
  case KickOff:
    return sided(4);
  case KickIn:
    return sided(6);
  case FreeKick:
    return sided(8);
  case CornerKick:
    return sided(10);
  case GoalKick:
    return sided(12);
  case AfterGoal:
    return sided(14);
  case OffSide:
    return sided(17);
  case Mode10:
    return sided(19);
  case HalfTime:
    return 21;
  case Mode12:
    return 22;
  case Mode13:
    return 23;
  case Mode14:
    return sided(24);
  case Mode15:
    return sided(26);
  case Mode16:
    return sided(28);
  case Mode17:
    return sided(30);
  case BackPass:
    return sided(32);
  case FreeKickFault:
    return sided(34);
  case CatchFault:
    return sided(36);
  case IndirectFreeKick:
    return sided(38);
  case PenaltySetup:
    return sided(40);
  case PenaltyReady:
    return sided(42);
  case PenaltyTaken:
    return sided(44);
  case PenaltyMiss:
    return sided(46);
  case PenaltyScore:
    return sided(48);
  // PenaltyOnfield, PenaltyFoul, GoalieCatch, TimeExtended and NoMode all land here as 50.
  default:
    return 50;
  }
}

} // namespace zanto
