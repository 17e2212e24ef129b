#ifndef ZANTO_TELL_TELL_FACTS_H
#define ZANTO_TELL_TELL_FACTS_H

#include "zanto/formation/formation.h"
#include "zanto/game/side.h"
#include "zanto/stamina/stamina_estimate.h"
#include "zanto/tell/tell_decoder.h"

#include <optional>

namespace zanto {
namespace tell {

/// Turns what the coach knows into the values of the compact format: pitch
/// positions into whole metres of the listener's frame (the server's pitch
/// turned round for a team on the right, as its players see it), stamina
/// estimates into steps.
class Facts {
public:
  /// A team's formation; an unknown one has no lines and no roles.
  static FormationItem formation(const Formation &formation, Team team, Side our_side);
  /// The usual height of the team's defensive line, once it is known.
  static std::optional<DefensiveLineItem> defensiveLine(const Formation &formation, Team team,
                                                        Side our_side);
  /// A player's condition; recovery counts as fallen once it is a thousandth
  /// below its starting value.
  static PlayerCondition condition(const StaminaEstimate &estimate, double stamina_max,
                                   double recover_init);
  /// A pitch coordinate in whole metres of our frame.
  static int metres(double coordinate, Side our_side);
};

} // namespace tell
} // namespace zanto

#endif
