#ifndef ZANTO_GAME_PLAY_MODE_STATE_H
#define ZANTO_GAME_PLAY_MODE_STATE_H

#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"

#include <string>

namespace zanto {

enum PlayModeKind {
  BeforeKickOff = 0,
  TimeOver = 1,
  PlayOn = 2,
  KickOff = 3,
  KickIn = 4,
  FreeKick = 5,
  CornerKick = 6,
  GoalKick = 7,
  AfterGoal = 8,
  OffSide = 9,
  Mode10 = 10,
  HalfTime = 11,
  Mode12 = 12,
  Mode13 = 13,
  Mode14 = 14, // foul_charge_l / foul_charge_r
  Mode15 = 15, // foul_push_l / foul_push_r
  Mode16 = 16,
  Mode17 = 17,
  BackPass = 18,
  FreeKickFault = 19,
  CatchFault = 20,
  IndirectFreeKick = 21,
  PenaltySetup = 22,
  PenaltyReady = 23,
  PenaltyTaken = 24,
  PenaltyMiss = 25,
  PenaltyScore = 26,
  PenaltyOnfield = 27,
  PenaltyFoul = 28,
  GoalieCatch = 29,
  TimeExtended = 30,
  NoMode = 31,
};

/// The server's word for a play mode, as the referee says it without the
/// side letter ("kick_off" for "kick_off_l" and "kick_off_r", "goal" for
/// "goal_l_1"). The modes the referee never names keep their enumerator's
/// name ("Mode10", "NoMode").
const char *playModeName(PlayModeKind kind);

/// The server's own play-mode numbering, 1 to 50.
using ServerPlayMode = int;

/// The play mode as the referee last announced it, with its side and the
/// scores carried by goal texts.
class PlayModeState {
public:
  /// Applies a referee play-mode text; false (and no change) for a text the
  /// referee table does not know.
  bool update(const std::string &text, const SimTime &now);

  /// Modes in which the server clock stands still while views keep coming.
  bool isCycleStoppedMode() const;
  bool isGameOver() const { return kind_ == TimeOver; }
  bool hasSetPlay(Side side) const;
  ServerPlayMode toServerPlayMode() const;

  const SimTime &time() const { return time_; }
  PlayModeKind kind() const { return kind_; }
  Side side() const { return side_; }
  int scoreLeft() const { return score_left_; }
  int scoreRight() const { return score_right_; }

private:
  SimTime time_{-1, 0};
  PlayModeKind kind_ = BeforeKickOff;
  Side side_ = NEUTRAL;
  int score_left_ = 0;
  int score_right_ = 0;
};

} // namespace zanto

#endif
