#ifndef PRACTICE_SIMULATION_SUBSTITUTION_LEDGER_H
#define PRACTICE_SIMULATION_SUBSTITUTION_LEDGER_H

#include "zanto/game/side.h"

#include <array>
#include <map>

namespace practice {

/// What each team has used of its type changes: how many accepted changes
/// gave each type (the kick-off rule's included), and how many of them, made
/// after the first kick-off, counted as substitutions.
class SubstitutionLedger {
public:
  /// An accepted change of one of the team's players to the type.
  void record(zanto::Side side, int type, bool substitution);

  int uses(zanto::Side side, int type) const;
  int substitutions(zanto::Side side) const { return of(side).substitutions; }

private:
  struct Team {
    std::map<int, int> uses;
    int substitutions = 0;
  };
  const Team &of(zanto::Side side) const { return teams_[side == zanto::LEFT ? 0 : 1]; }
  Team &of(zanto::Side side) { return teams_[side == zanto::LEFT ? 0 : 1]; }

  std::array<Team, 2> teams_;
};

} // namespace practice

#endif
