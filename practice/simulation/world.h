#ifndef PRACTICE_SIMULATION_WORLD_H
#define PRACTICE_SIMULATION_WORLD_H

#include "practice/parameters/hetero_type.h"
#include "practice/parameters/physics_params.h"
#include "practice/simulation/action.h"
#include "practice/simulation/ball_state.h"
#include "practice/simulation/player_state.h"
#include "practice/simulation/random_source.h"
#include "practice/simulation/stamina_rules.h"

#include <vector>

namespace practice {

/// The physical match: the ball and 22 players, moved one step at a time by
/// the server's rules where a coach can observe them. A dash accelerates
/// in its direction off the body by power x dash_power_rate x effort x the
/// direction's rate (side_dash_rate, back_dash_rate; divided by the team's
/// slowness on the y < 0 half), capped by the type's player_speed_max; every
/// object then moves by its velocity and its velocity decays by its type's
/// player_decay (the ball by ball_decay); a kick only reaches a ball within
/// the kicker's kickable radius. Optional noise follows player_rand and
/// ball_rand. After everything moved, players that overlap each other or the
/// ball are moved apart and their velocity is multiplied by -0.1, round after
/// round while any still overlap, as the real server resolves collisions.
/// Stamina follows the real server's rules (StaminaRules).
class World {
public:
  static constexpr int TEAM_SIZE = 11;
  static constexpr int PLAYER_COUNT = 2 * TEAM_SIZE;

  World(const PhysicsParams &physics, std::vector<HeteroType> types, unsigned noise_seed);

  /// Only uniform numbers 1 to `per_team` (1 to 11) play; the others stand off
  /// the pitch, never act and are never shown.
  void fieldPlayers(int per_team);
  int playersPerTeam() const { return players_per_team_; }
  bool isOnField(const PlayerState &player) const { return player.unum <= players_per_team_; }

  /// Players in message order: left 1 to 11, then right 1 to 11.
  const std::vector<PlayerState> &players() const { return players_; }
  const PlayerState &player(zanto::Side side, int unum) const;
  static int indexOf(zanto::Side side, int unum);

  const BallState &ball() const { return ball_; }
  const std::vector<HeteroType> &types() const { return types_; }
  const HeteroType &typeOf(const PlayerState &player) const;
  double kickableRadius(const PlayerState &player) const;
  const PhysicsParams &physics() const { return physics_; }

  /// One step: every player's action (one per player, in player order), then
  /// the movement of every object and the resolution of overlaps. Returns
  /// the indexes of the players whose kick reached the ball.
  std::vector<int> step(const std::vector<Action> &actions);

  /// A step with the clock standing: nobody acts or moves, but stamina,
  /// effort, recovery and capacity go on as in any step.
  void standStep();

  /// Gives the player the type and keeps its stamina (effort no higher than the type allows).
  void setPlayerType(zanto::Side side, int unum, int type);
  /// A substitution: the player gets the type and is fully refreshed.
  void substitute(zanto::Side side, int unum, int type);
  /// Kick-off positions, ball at the centre spot, everything at rest.
  void lineUp(zanto::Side kick_off_side);
  /// Puts the ball at rest at a spot (set plays).
  void placeBall(const Vec2 &pos);
  void stopBall() { ball_.vel = Vec2(); }
  /// Stamina, recovery, effort and capacity at their starting values for
  /// everybody (the kick-off of a normal half).
  void refreshStamina();
  /// Only the capacity back at its starting value (the kick-off of an extra half).
  void refreshCapacity();

private:
  void turn(PlayerState &player, double moment);
  /// A dash `direction` degrees off the body (server's dash with a direction).
  void dash(PlayerState &player, double power, double direction);
  /// The direction the server takes: within its limits, on its angle step.
  double dashDirection(double direction) const;
  /// The share of the power a dash at `dir` degrees off the body pushes with.
  double dashRate(double dir) const;
  bool kick(const PlayerState &player, double power, double direction);
  void resolveOverlaps();
  bool separatePlayers(PlayerState &first, PlayerState &second) const;
  bool separateFromBall(PlayerState &player) const;
  Vec2 noise(const Vec2 &vel, double rand);

  PhysicsParams physics_;
  StaminaRules stamina_;
  std::vector<HeteroType> types_;
  std::vector<PlayerState> players_;
  BallState ball_;
  RandomSource random_;
  int players_per_team_ = TEAM_SIZE;
};

} // namespace practice

#endif
