/*
 * Collects (player number, type id) pairs and writes them as one type change for several players.
 * add checks each pair against players 1..11 and the current number of types, drops an invalid
 * pair with a report, and overwrites a repeated player. toStr checks every pair again.
 */
#include "zanto/commands/coach_change_player_types_command.h"

#include "zanto/rules/player_param.h"

#include <ostream>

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

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(int number, int type)
    : CoachChangePlayerTypesCommand(number, type, Reporter()) {}

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(const PairList &pairs)
    : CoachChangePlayerTypesCommand(pairs, Reporter()) {}

// The reporter is set in the initializer, so add can already report on the first pair.
CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(int number, int type,
                                                             const Reporter &reporter)
    : reporter_(reporter) {
  add(number, type);
}

CoachChangePlayerTypesCommand::CoachChangePlayerTypesCommand(const PairList &pairs,
                                                             const Reporter &reporter)
    : reporter_(reporter) {
  pairs_.reserve(pairs.size());
  for (const PairList::value_type &pair : pairs) {
    add(pair.first, pair.second);
  }
}

void CoachChangePlayerTypesCommand::add(int number, int type) {
  if (!isPlayerNumber(number)) {
    reporter_.error() << "CoachChangePlayerTypesCommand::add() Illegal player number " << number;
    return;
  }
  if (!isTypeId(type)) {
    reporter_.error() << "CoachChangePlayerTypesCommand::add() Illegal player type id " << type;
    return;
  }
  // Only valid, distinct numbers 1..11 are stored, so this scan covers at most 11 pairs.
  for (PairList::value_type &pair : pairs_) {
    if (pair.first == number) {
      reporter_.error() << "CoachChangePlayerTypesCommand::add() unum " << number
                        << " is already registered. overwritten.";
      pair.second = type;
      return;
    }
  }
  pairs_.push_back(std::make_pair(number, type));
}

// The number of types may have changed since a pair was added, so every pair
// is checked again here.
std::ostream &CoachChangePlayerTypesCommand::toStr(std::ostream &os) const {
  // An empty command writes nothing, so nothing is sent.
  if (pairs_.empty()) {
    reporter_.error() << "CoachChangePlayerTypesCommand::toStr()  Empty data!";
    return os;
  }
  os << "(change_player_types ";
  for (const PairList::value_type &pair : pairs_) {
    // A pair whose type id is no longer below the number of types is skipped here. If every pair
    // is skipped, the text is just "(change_player_types )".
    if (isPlayerNumber(pair.first) && isTypeId(pair.second)) {
      os << '(' << pair.first << ' ' << pair.second << ')';
    }
  }
  return os << ')';
}

} // namespace zanto
