#ifndef ZANTO_FORMATION_FORMATION_ANALYSIS_H
#define ZANTO_FORMATION_FORMATION_ANALYSIS_H

#include "zanto/formation/ball_follow.h"
#include "zanto/formation/formation.h"
#include "zanto/formation/home_tracker.h"
#include "zanto/formation/line_plan.h"
#include "zanto/formation/team_snapshot.h"
#include "zanto/game/side.h"
#include "zanto/game/uniform_number.h"

#include <array>

namespace zanto {

/// Works out one team's plan from views of play: each field player's home
/// and the team's rate of following the ball, the lines the homes form,
/// each player's place in them, and the defensive line.
///
/// The players nearest the ball chase it and say nothing of their homes.
/// A plan is named only from enough play, when the players hold their posts,
/// and changes only when a new one has held for a while, so that the name
/// does not flicker while the players move to the posts of a new plan. When
/// most players leave their homes at once, the team changed its plan: the
/// homes then form anew from what follows.
class FormationAnalysis {
public:
  /// Views between two updates of the plan.
  static constexpr long UPDATE_VIEWS = 10;

  /// The team playing from `side`'s goal.
  explicit FormationAnalysis(Side side);

  /// Takes one view of play; true when the plan was updated with it.
  bool observe(const TeamSnapshot &snapshot);
  /// Forgets everything seen, as at the start.
  void restart();

  const Formation &formation() const { return formation_; }
  /// Whether the last update changed the name, a line or a role.
  bool changedAtLastUpdate() const { return changed_; }
  long views() const { return views_; }
  /// Where player `unum`'s home is as far as it was seen, in the server's
  /// pitch coordinates; INVALID_VECTOR for a player never seen off a chase.
  Vec2D homeOf(int unum) const;

private:
  void observePlayers(const TeamSnapshot &snapshot, const Vec2D &ball);
  void markChasers(std::array<Vec2D, PLAYERS_PER_TEAM> &own, const Vec2D &ball, long cycle);
  void watchForNewPlan(int placed, int away, long cycle);
  void followDefensiveLine(const std::array<Vec2D, PLAYERS_PER_TEAM> &own);
  void update(long cycle);
  /// The plan the homes form now; empty when they do not name one.
  LinePlan currentPlan(long cycle) const;
  void adopt(const LinePlan &plan, long cycle);
  void fillRoles(long cycle);
  Vec2D toPitch(const Vec2D &own) const { return own * sign_; }

  double sign_;
  std::array<HomeTracker, PLAYERS_PER_TEAM> homes_;
  std::array<long, PLAYERS_PER_TEAM> last_seen_{};
  BallFollow follow_;
  Formation formation_;
  LinePlan plan_;
  LinePlan candidate_;
  long candidate_since_ = -1;
  /// The share of the players away from their homes, over the last views.
  double away_share_ = 0.0;
  long forgotten_at_ = -1000000;
  bool changed_ = false;
  long views_ = 0;
  long defensive_views_ = 0;
};

} // namespace zanto

#endif
