#ifndef ZANTO_WORLD_PLAYER_TYPE_ANALYZER_H
#define ZANTO_WORLD_PLAYER_TYPE_ANALYZER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"
#include "zanto/game/uniform_number.h"
#include "zanto/geometry/vec2d.h"
#include "zanto/world/analyzed_view.h"
#include "zanto/world/game_event.h"
#include "zanto/world/type_evidence.h"
#include "zanto/world/view_analysis.h"

#include <array>
#include <vector>

namespace zanto {

class MotionLaw;
struct ObservedMove;
class ParameterInventory;
class PlayerType;

/// Finds out the player types of substituted opponents. Each cycle it rules
/// out the types that contradict what it sees (a kick from too far away, a
/// speed decay that does not fit) and declares the type once one is left.
/// It compares only views exactly one step apart. With motion analysis on, an
/// opponent whose moves keep contradicting its known type is found out anew:
/// its substitution notice was lost.
class PlayerTypeAnalyzer : public ViewAnalysis {
public:
  using Evidence = std::array<TypeEvidence, PLAYERS_PER_TEAM>;
  using Events = Findings;

  PlayerTypeAnalyzer();

  /// Judges the latest view, once per model update; adds what it found out
  /// in this view: types determined, analyses started over. Off, it judges
  /// nothing.
  void analyze(const AnalyzedView &view, Findings &findings) override;
  /// A substituted opponent whose type was not told is found out anew.
  void typeRecorded(Side side, int unum, int type, Side our_side) override;
  /// Off: the views are no longer judged (on by default).
  void enable(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  /// What of the server's parameters came; types that never came are neither
  /// ruled in nor out. Null (the default) takes the type set as complete.
  void useParameters(const ParameterInventory *parameters) { parameters_ = parameters; }
  /// Forgets everything learnt about opponent unum and starts finding it out.
  void restart(int unum);
  /// Also rules types out by how the unknown opponents move from view to
  /// view (off by default).
  void useMotionAnalysis(bool on) { motion_analysis_ = on; }
  bool motionAnalysis() const { return motion_analysis_; }
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

  /// The known type of opponent unum: -1 while it is being found out or for
  /// a number outside 1..11.
  int opponentType(int unum) const;

  const Evidence &teammates() const { return teammates_; }
  const Evidence &opponents() const { return opponents_; }

private:
  using PlayerRefs = AnalyzedView::PlayerRefs;

  void resizeRuledOut();
  void forgetUnsettledEvidence();
  void takeSnapshot(const AnalyzedView &view);
  void judge(const AnalyzedView &view, Events &events);
  void judgeKickOff(const AnalyzedView &view, Events &events);
  void detectTurns(const AnalyzedView &view);
  void markExclusions(const AnalyzedView &view);
  void markCollisions(const AnalyzedView &view);
  void markOpponentPairs(const PlayerRefs &theirs);
  static bool touchesBall(const AnalyzedView &view, const Vec2D &pos);
  static bool touchesOurPlayer(const AnalyzedView &view, const Vec2D &pos);
  static bool touchesGoalPost(const Vec2D &pos);
  void judgeKick(const AnalyzedView &view);
  void judgeDecay(const AnalyzedView &view);
  void judgeMotion(const AnalyzedView &view, Events &events);
  void judgeMotionOf(const SeenPlayer &player, TypeEvidence &evidence, const MotionLaw &law);
  void judgeKnownType(const SeenPlayer &player, TypeEvidence &evidence, const MotionLaw &law,
                      const AnalyzedView &view, Events &events);
  const PlayerType *knownType(int id) const;
  /// True when some type the server described is not contradicted.
  template <typename Contradicts> bool anyTypeFits(const Contradicts &contradicts) const;
  bool movedFreely(const MotionLaw &law, const ObservedMove &observed) const;
  bool namingAllowed() const;
  bool allTypesKnown() const;
  void determineTypes(const AnalyzedView &view, Events &events);

  bool ballWasDisturbed(const AnalyzedView &view) const;
  double maxKickableRadius2();

  Reporter reporter_;
  const ParameterInventory *parameters_ = nullptr;
  SimTime last_time_;
  ServerPlayMode last_play_mode_;
  Vec2D prev_ball_pos_;
  Vec2D prev_ball_vel_;
  Evidence teammates_;
  Evidence opponents_;
  double max_kickable_radius2_; ///< cached; negative until computed
  bool motion_analysis_;
  bool enabled_ = true;
  long snapshots_; ///< snapshots taken so far
  /// The number of types the evidence is sized for; -1 before the first view.
  int evidence_type_count_ = -1;
};

} // namespace zanto

#endif
