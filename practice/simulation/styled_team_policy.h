#ifndef PRACTICE_SIMULATION_STYLED_TEAM_POLICY_H
#define PRACTICE_SIMULATION_STYLED_TEAM_POLICY_H

#include "practice/parameters/team_style.h"
#include "practice/simulation/action.h"
#include "practice/simulation/random_source.h"
#include "practice/simulation/referee.h"
#include "practice/simulation/world.h"

#include <array>
#include <vector>

namespace practice {

/// Decides for the teams that do not play the spread style (TeamStyle): it
/// replaces their players' actions in a step's list. Such players dash at
/// full power whatever their stamina, as simple real players do.
class StyledTeamPolicy {
public:
  /// `styles` of the left and the right team.
  StyledTeamPolicy(unsigned seed, std::array<TeamStyle, 2> styles)
      : random_(seed), styles_(styles) {}

  /// Overwrites the actions (one per player, in the world's order) of every
  /// player of a team with a style of its own.
  void decide(const World &world, const Referee &referee, std::vector<Action> &actions);

private:
  Action swarm(const World &world, const Referee &referee, int index);
  Action backward(const World &world, const Referee &referee, int index);
  /// A hard kick at the other goal, when the player may and can kick.
  bool kickAtGoal(const World &world, const Referee &referee, int index, Action &action);
  /// Where a backward player runs: the ball for the nearest of its team,
  /// otherwise its place, drawn along with the ball.
  Vec2 targetOf(const World &world, const PlayerState &player) const;

  RandomSource random_;
  std::array<TeamStyle, 2> styles_;
};

} // namespace practice

#endif
