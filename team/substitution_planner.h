#ifndef ZANTO_TEAM_SUBSTITUTION_PLANNER_H
#define ZANTO_TEAM_SUBSTITUTION_PLANNER_H

#include <set>
#include <utility>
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

/// The thresholds of the rule, each an option of the team coach.
struct SubstitutionSettings {
  /// Changes the coach may spend before the last normal half; the rest wait
  /// for it, since every player is refreshed at each half's kick-off anyway.
  int first_half_changes = 1;
  /// No change with fewer cycles than this left in the half: the refresh at
  /// the next kick-off comes soon enough.
  int min_cycles_left = 300;
  /// A player whose recovery is below this is exhausted.
  double recovery_below = 1.0;
  /// A player is exhausted when its capacity left is below this share of what
  /// full recovery would take from it until the end of the half.
  double capacity_share = 0.5;
};

/// The time and the team's budget at a moment where the server accepts a change.
struct SubstitutionMoment {
  /// 1-based normal half; 0 before the first kick-off, above the normal halves in extra time.
  int half = 0;
  int normal_halves = 2;
  int cycles_left_in_half = 0;
  int changes_made = 0;
  int subs_max = 3;
};

/// A player due for a change, with why.
struct TiredPlayer {
  PlayerCondition condition;
  Exhaustion reason = Exhaustion::None;
};

/// The team coach's rule for substituting tired players during a match: who is
/// exhausted, in which order, how many changes may be spent now, and which
/// changes the server already refused.
class SubstitutionPlanner {
public:
  explicit SubstitutionPlanner(const SubstitutionSettings &settings) : settings_(settings) {}

  /// How many changes may be spent at this moment: none in extra time or too
  /// close to the end of a half, the first-half ration before the last normal
  /// half, whatever is left in it.
  int changesAllowedNow(const SubstitutionMoment &moment) const;

  /// The exhausted among `players`, the most exhausted first.
  std::vector<TiredPlayer> tiredPlayers(const std::vector<PlayerCondition> &players,
                                        const SubstitutionMoment &moment) const;

  Exhaustion exhaustionOf(const PlayerCondition &player, const SubstitutionMoment &moment) const;

  void rememberRefusal(int unum, int type) { refused_.insert({unum, type}); }
  bool wasRefused(int unum, int type) const { return refused_.count({unum, type}) > 0; }

private:
  SubstitutionSettings settings_;
  std::set<std::pair<int, int>> refused_;
};

const char *exhaustionName(Exhaustion reason);

/// The server's limits on the types of a team's in-game changes.
struct TypeLimits {
  int pt_max = 3;
  bool allow_mult_default_type = false;
  /// Per type id: players of the type on the field, and changes to it so far.
  std::vector<int> on_field;
  std::vector<int> used_in_changes;
};

/// The type ids the server still lets a player now of `current_type` take: used
/// in fewer than pt_max changes (the default type exempt when it may be used
/// many times) and held by fewer than pt_max players on the field, the player
/// itself not counted.
std::vector<int> allowedTypes(const TypeLimits &limits, int current_type);

#endif
