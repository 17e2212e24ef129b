#include "zanto/commands/coach_change_player_types_command.h"

#include "zanto/rules/player_param.h"

#include <iostream>

namespace zanto {

namespace {

const int MIN_PLAYER_NUMBER = 1;
const int MAX_PLAYER_NUMBER = 11;

bool isPlayerNumber(int number) {
  return MIN_PLAYER_NUMBER <= number && number <= MAX_PLAYER_NUMBER;
}

bool isTypeId(int type) {
  return 0 <= type && type < PlayerParam::instance().player_types();
}

} // namespace

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(int number, int type) {
  add(number, type);
}

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(const PairList &pairs) {
  pairs_.reserve(pairs.size());
  for (const PairList::value_type &pair : pairs) {
    add(pair.first, pair.second);
  }
}

void CoachChangePlayerTypesCommand::add(int number, int type) {
  if (!isPlayerNumber(number)) {
    std::cerr << "CoachChangePlayerTypesCommand::add() Illegal player number " << number
              << std::endl;
    return;
  }
  if (!isTypeId(type)) {
    std::cerr << "CoachChangePlayerTypesCommand::add() Illegal player type id " << type
              << std::endl;
    return;
  }
  for (PairList::value_type &pair : pairs_) {
    if (pair.first == number) {
      std::cerr << "CoachChangePlayerTypesCommand::add() unum " << number
                << " is already registered. overwritten." << std::endl;
      pair.second = type;
      return;
    }
  }
  pairs_.push_back(std::make_pair(number, type));
}

// The number of types may have changed since a pair was added, so every pair
// is checked again here.
std::ostream &CoachChangePlayerTypesCommand::toStr(std::ostream &os) const {
  if (pairs_.empty()) {
    std::cerr << "CoachChangePlayerTypesCommand::toStr()  Empty data!" << std::endl;
    return os;
  }
  os << "(change_player_types ";
  for (const PairList::value_type &pair : pairs_) {
    if (isPlayerNumber(pair.first) && isTypeId(pair.second)) {
      os << '(' << pair.first << ' ' << pair.second << ')';
    }
  }
  return os << ')';
}

} // namespace zanto
