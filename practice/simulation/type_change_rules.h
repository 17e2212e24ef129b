#ifndef PRACTICE_SIMULATION_TYPE_CHANGE_RULES_H
#define PRACTICE_SIMULATION_TYPE_CHANGE_RULES_H

#include "practice/simulation/substitution_ledger.h"
#include "practice/simulation/world.h"

#include <string>
#include <vector>

namespace practice {

/// The limits on heterogeneous player types, from the player parameters.
struct TypeLimits {
  int player_types = 18;
  int pt_max = 1;
  bool allow_mult_default_type = true;
  int subs_max = 3;
};

/// Judges a change of a player's type as the real server does: never during
/// play on or once the game's time is up, only to an existing type, after the
/// first kick-off at most subs_max changes per team, each type given by at
/// most pt_max changes and held by at most pt_max players on the field (the
/// default type is exempt from both while allow_mult_default_type is on). A
/// player already of the type may be changed to it again.
class TypeChangeRules {
public:
  enum class Verdict {
    Accepted,
    IllegalForm,
    WhilePlayOn,
    /// The team does not field the number.
    NoSuchPlayer,
    OutOfRange,
    NoSubsLeft,
    NoneLeftOfType,
    MaxOfTypeOnField
  };

  /// Where the game stands when a change is asked for.
  struct Moment {
    bool play_on = false;
    bool kicked_off = false; // the first kick-off has been made
    bool time_up = false;    // normal and extra time are over
  };

  explicit TypeChangeRules(const TypeLimits &limits) : limits_(limits) {}

  Verdict judge(const World &world, const SubstitutionLedger &ledger, zanto::Side side, int unum,
                int type, const Moment &moment) const;
  /// The lowest heterogeneous type, other than the reserved ones, this team
  /// has neither used up nor filled on the field; -1 when there is none.
  int unusedType(const World &world, const SubstitutionLedger &ledger, zanto::Side side,
                 const std::vector<int> &reserved) const;

  /// The server's answer to a refused change (empty for an accepted one).
  static std::string refusal(Verdict verdict);

private:
  bool limited(int type) const;
  int othersOnField(const World &world, zanto::Side side, int unum, int type) const;

  TypeLimits limits_;
};

} // namespace practice

#endif
