#ifndef ZANTO_TEAM_TIRED_PLAYER_SUBSTITUTION_H
#define ZANTO_TEAM_TIRED_PLAYER_SUBSTITUTION_H

#include "team/substitution_rule.h"

#include <set>
#include <string>
#include <vector>

/// What the coach believes of one of its field players' condition.
struct PlayerCondition {
  int unum = 0;
  double stamina = 0.0;
  double recovery = 1.0;
  /// Below zero: the server keeps no capacity, so it never runs short.
  double capacity = 0.0;
  /// The most stamina one step gives the player back, at full recovery.
  double stamina_inc_max = 45.0;
};

/// Why a player is due for a change.
enum class Exhaustion {
  None,
  /// Recovery fell, and it never rises again within a half.
  RecoveryFallen,
  /// The capacity left will not feed the player's recovery to the end of the half.
  CapacityShort,
};

const char *exhaustionName(Exhaustion reason);

/// A player due for a change, with why.
struct TiredPlayer {
  PlayerCondition condition;
  Exhaustion reason = Exhaustion::None;
};

/// When a player counts as exhausted, each an option of the team coach.
struct TirednessSettings {
  /// A player whose recovery is below this is exhausted.
  double recovery_below = 1.0;
  /// A player is exhausted when its capacity left is below this share of what
  /// full recovery would take from it until the end of the half.
  double capacity_share = 0.5;
};

/// The rule that substitutes exhausted field players: the most exhausted
/// first, each with the best type the server still gives; never the goalie.
class TiredPlayerSubstitution : public SubstitutionRule {
public:
  explicit TiredPlayerSubstitution(const TirednessSettings &settings) : settings_(settings) {}

  void plan(const zanto::CoachWorldModel &world, const SubstitutionMoment &moment,
            const SubstitutionLedger &ledger, std::vector<PlannedSubstitution> &planned,
            std::size_t limit) override;

  /// The exhausted among `players`, the most exhausted first, with
  /// `cycles_left_in_half` cycles to go.
  std::vector<TiredPlayer> tiredPlayers(const std::vector<PlayerCondition> &players,
                                        int cycles_left_in_half) const;
  Exhaustion exhaustionOf(const PlayerCondition &player, int cycles_left_in_half) const;

  /// How the coach tells a change of this rule: the condition and the reason.
  static std::string describe(const TiredPlayer &player);

private:
  std::vector<PlayerCondition> conditionsOf(const zanto::CoachWorldModel &world,
                                            const SubstitutionLedger &ledger);

  TirednessSettings settings_;
  /// Our players ever shown as the goalie.
  std::set<int> goalies_;
};

#endif
