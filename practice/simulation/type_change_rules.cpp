/*
 * Decides whether a team's request to change a player's type is allowed, returning the first
 * failing check as a Verdict that refusal turns into the server's reply text. unusedType looks for
 * a heterogeneous type that would still pass the per-type limits.
 */
#include "practice/simulation/type_change_rules.h"

#include <algorithm>

namespace practice {

TypeChangeRules::Verdict TypeChangeRules::judge(const World &world,
                                                const SubstitutionLedger &ledger, zanto::Side side,
                                                int unum, int type, const Moment &moment) const {
  // Checked first because world.player indexes the player array with this number and does no range
  // check of its own.
  if (unum < 1 || unum > World::TEAM_SIZE) {
    return Verdict::IllegalForm;
  }
  // The real server answers a change after the end of the game as one during play.
  if (moment.play_on || moment.time_up) {
    return Verdict::WhilePlayOn;
  }
  if (!world.isOnField(world.player(side, unum))) {
    return Verdict::NoSuchPlayer;
  }
  if (type < 0 || type >= limits_.player_types) {
    return Verdict::OutOfRange;
  }
  // Before the first kick-off, changes do not count against subs_max.
  if (moment.kicked_off && ledger.substitutions(side) >= limits_.subs_max) {
    return Verdict::NoSubsLeft;
  }
  // A change to the player's own type adds nobody of that type.
  if (!limited(type) || world.player(side, unum).type == type) {
    return Verdict::Accepted;
  }
  if (ledger.uses(side, type) >= limits_.pt_max) {
    return Verdict::NoneLeftOfType;
  }
  // Counts the side's other numbers holding the type: with pt_max 1 and one teammate already of
  // that type, the change is refused.
  if (othersOnField(world, side, unum, type) >= limits_.pt_max) {
    return Verdict::MaxOfTypeOnField;
  }
  return Verdict::Accepted;
}

// True when the per-type limits apply: to every type but 0, and to type 0 as well once
// allow_mult_default_type is off.
bool TypeChangeRules::limited(int type) const {
  return type != 0 || !limits_.allow_mult_default_type;
}

// Loops over all 11 numbers of the side and skips only unum, so passing 0 skips nobody.
int TypeChangeRules::othersOnField(const World &world, zanto::Side side, int unum, int type) const {
  int others = 0;
  for (int u = 1; u <= World::TEAM_SIZE; ++u) {
    if (u != unum && world.player(side, u).type == type) {
      ++others;
    }
  }
  return others;
}

int TypeChangeRules::unusedType(const World &world, const SubstitutionLedger &ledger,
                                zanto::Side side, const std::vector<int> &reserved) const {
  // Starts at 1, so type 0 is never returned.
  for (int type = 1; type < limits_.player_types; ++type) {
    const bool is_reserved = std::find(reserved.begin(), reserved.end(), type) != reserved.end();
    if (!is_reserved && ledger.uses(side, type) < limits_.pt_max &&
        othersOnField(world, side, 0, type) < limits_.pt_max) {
      return type;
    }
  }
  return -1;
}

std::string TypeChangeRules::refusal(Verdict verdict) {
  switch (verdict) {
  case Verdict::IllegalForm:
    return "(error illegal_command_form)";
  case Verdict::WhilePlayOn:
    return "(warning cannot_sub_while_playon)";
  case Verdict::NoSuchPlayer:
    return "(warning no_such_player)";
  case Verdict::OutOfRange:
    return "(error out_of_range_player_type)";
  case Verdict::NoSubsLeft:
    return "(warning no_subs_left)";
  case Verdict::NoneLeftOfType:
    return "(warning no_left_of_that_type)";
  case Verdict::MaxOfTypeOnField:
    return "(warning max_of_that_type_on_field)";
  case Verdict::Accepted:
    break;
  }
  return std::string();
}

} // namespace practice
