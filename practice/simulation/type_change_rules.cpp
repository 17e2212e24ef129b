#include "practice/simulation/type_change_rules.h"

#include <algorithm>

namespace practice {

TypeChangeRules::Verdict TypeChangeRules::judge(const World &world, zanto::Side side, int unum,
                                                int type, bool play_on) const {
  if (unum < 1 || unum > World::kTeamSize) {
    return Verdict::IllegalForm;
  }
  if (play_on) {
    return Verdict::WhilePlayOn;
  }
  if (type < 0 || type >= limits_.player_types) {
    return Verdict::OutOfRange;
  }
  if (!roomFor(world, side, unum, type)) {
    return Verdict::NoneLeftOfType;
  }
  return Verdict::Accepted;
}

bool TypeChangeRules::roomFor(const World &world, zanto::Side side, int unum, int type) const {
  if (type == 0 && limits_.allow_mult_default_type) {
    return true;
  }
  int others = 0;
  for (int u = 1; u <= World::kTeamSize; ++u) {
    if (u != unum && world.player(side, u).type == type) {
      ++others;
    }
  }
  return others < limits_.pt_max;
}

int TypeChangeRules::unusedType(const World &world, zanto::Side side,
                                const std::vector<int> &reserved) const {
  for (int type = 1; type < limits_.player_types; ++type) {
    const bool is_reserved = std::find(reserved.begin(), reserved.end(), type) != reserved.end();
    if (!is_reserved && roomFor(world, side, 0, type)) {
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
  case Verdict::OutOfRange:
    return "(error out_of_range_player_type)";
  case Verdict::NoneLeftOfType:
    return "(warning no_left_of_that_type)";
  case Verdict::Accepted:
    break;
  }
  return std::string();
}

} // namespace practice
