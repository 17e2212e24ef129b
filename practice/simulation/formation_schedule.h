#ifndef PRACTICE_SIMULATION_FORMATION_SCHEDULE_H
#define PRACTICE_SIMULATION_FORMATION_SCHEDULE_H

#include "practice/parameters/formation_book.h"
#include "practice/parameters/formation_change.h"
#include "practice/simulation/vec2.h"

#include <string>
#include <vector>

namespace practice {

/// Which formation each simulated team plays when: the one it starts with
/// and its changes. A team given none keeps the practice server's usual
/// spots.
class FormationSchedule {
public:
  /// How far the players' homes follow the ball, along and across the pitch.
  static constexpr double FOLLOW_X = 0.5;
  static constexpr double FOLLOW_Y = 0.2;

  /// `changes` at cycle 0 are the formations the teams start with; names
  /// the book does not know are left out.
  explicit FormationSchedule(std::vector<FormationChange> changes = {});

  /// Whether the team on `side` plays a formation of the book.
  bool plays(zanto::Side side) const;
  /// The formation of the team on `side` at `cycle`; null for none.
  const FormationSpots *at(zanto::Side side, long cycle) const;
  /// Where a field player of the team stands at `cycle` when not chasing,
  /// with the ball at `ball`, in pitch coordinates.
  Vec2 target(zanto::Side side, int unum, long cycle, const Vec2 &ball) const;

  /// The truth as CSV, with the header of the coach's formation log
  /// ("cycle,side,formation,unum,line,place,home_x,home_y"): the rows of
  /// each team's formation at the cycle it takes it up, homes in pitch
  /// coordinates.
  std::string truthCsv() const;
  /// The summary's lines: "Formations: l 4-4-2 from 0, 3-5-2 from 300; ...".
  std::string summaryLines() const;
  /// Writes truthCsv to `path`; nothing for an empty path. False, with one
  /// line on standard error, when it cannot be written.
  bool writeTruth(const std::string &path) const;

private:
  std::vector<FormationChange> changes_; ///< in order of cycle
};

} // namespace practice

#endif
