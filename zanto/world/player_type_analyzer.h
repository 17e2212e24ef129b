#ifndef ZANTO_WORLD_PLAYER_TYPE_ANALYZER_H
#define ZANTO_WORLD_PLAYER_TYPE_ANALYZER_H

#include "zanto/world/type_evidence.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/geometry/vec2d.h"

#include <array>
#include <vector>

namespace zanto {

class CoachWorldModel;
class MotionLaw;
struct SeenPlayer;

/// Finds out the player types of substituted opponents. Each cycle it rules
/// out the types that contradict what it sees (a kick from too far away, a
/// speed decay that does not fit) and declares the type once one is left.
class PlayerTypeAnalyzer {
public:
  using Evidence = std::array<TypeEvidence, 11>;

  explicit PlayerTypeAnalyzer(const CoachWorldModel &world);
  // The analyzer is bound to the model that owns it.
  PlayerTypeAnalyzer(const PlayerTypeAnalyzer &) = delete;
  PlayerTypeAnalyzer &operator=(const PlayerTypeAnalyzer &) = delete;

  /// Judges the latest view of the world model; called once per model update.
  void update();
  /// Forgets everything learnt about opponent unum and starts finding it out.
  void restart(int unum);
  /// Also rules types out by how the unknown opponents move from view to
  /// view (off by default).
  void useMotionAnalysis(bool on) { motion_analysis_ = on; }
  bool motionAnalysis() const { return motion_analysis_; }

  /// The known type of opponent unum: -1 while it is being found out or for
  /// a number outside 1..11.
  int opponentType(int unum) const;

  const Evidence &teammates() const { return teammates_; }
  const Evidence &opponents() const { return opponents_; }

private:
  using PlayerRefs = std::vector<const SeenPlayer *>;

  const PlayerRefs &ourPlayers() const;
  const PlayerRefs &theirPlayers() const;
  void resizeRuledOut();
  void takeSnapshot();
  void analyze();
  void detectTurns();
  void markExclusions();
  void markCollisions();
  void markOpponentPairs();
  bool touchesBall(const Vec2D &pos) const;
  bool touchesOurPlayer(const Vec2D &pos) const;
  bool touchesGoalPost(const Vec2D &pos) const;
  void judgeKick();
  void judgeDecay();
  void judgeMotion();
  void judgeMotionOf(const SeenPlayer &player, TypeEvidence &evidence, const MotionLaw &law);
  void determineTypes();

  bool ballWasDisturbed() const;
  int countKickers();
  double maxKickableRadius2();

  const CoachWorldModel &world_;
  SimTime last_time_;
  ServerPlayMode last_play_mode_;
  Vec2D prev_ball_pos_;
  Vec2D prev_ball_vel_;
  Evidence teammates_;
  Evidence opponents_;
  double max_kickable_radius2_; ///< cached; negative until computed
  bool motion_analysis_;
  long snapshots_; ///< snapshots taken so far
};

} // namespace zanto

#endif
