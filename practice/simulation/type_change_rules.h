#ifndef PRACTICE_SIMULATION_TYPE_CHANGE_RULES_H
#define PRACTICE_SIMULATION_TYPE_CHANGE_RULES_H

#include "practice/simulation/world.h"

#include <string>
#include <vector>

namespace practice {

/// The limits on heterogeneous player types, from the player parameters.
struct TypeLimits {
  int player_types = 18;
  int pt_max = 1;
  bool allow_mult_default_type = true;
};

/// Judges a change of a player's type: never during play on, only to an
/// existing type, and never beyond pt_max players of one type in a team (the
/// default type is exempt while allow_mult_default_type is on).
class TypeChangeRules {
public:
  enum class Verdict { Accepted, IllegalForm, WhilePlayOn, OutOfRange, NoneLeftOfType };

  explicit TypeChangeRules(const TypeLimits &limits) : limits_(limits) {}

  Verdict judge(const World &world, zanto::Side side, int unum, int type, bool play_on) const;
  /// The lowest heterogeneous type, other than the reserved ones, this team
  /// may still give one more player; -1 when there is none.
  int unusedType(const World &world, zanto::Side side, const std::vector<int> &reserved) const;

  /// The server's answer to a refused change (empty for an accepted one).
  static std::string refusal(Verdict verdict);

private:
  bool roomFor(const World &world, zanto::Side side, int unum, int type) const;

  TypeLimits limits_;
};

} // namespace practice

#endif
