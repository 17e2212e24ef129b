/*
 * Holds the teams' formation changes, keeps only names the formation book knows, and orders them
 * by cycle. From them it answers which formation a side plays at a cycle and where each field
 * player's home lies given the ball. The right side's homes are the book's homes mirrored through
 * the centre spot. truthCsv and summaryLines render the same changes as a CSV log and as readable
 * lines, and writeTruth saves the CSV.
 */
#include "practice/simulation/formation_schedule.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace practice {

FormationSchedule::FormationSchedule(std::vector<FormationChange> changes) {
  for (FormationChange &change : changes) {
    if (FormationBook::find(change.name) != nullptr) {
      changes_.push_back(std::move(change));
    }
  }
  // A stable sort keeps changes of equal cycle in the order given, so at() picks the one listed
  // last among them.
  std::stable_sort(
      changes_.begin(), changes_.end(),
      [](const FormationChange &a, const FormationChange &b) { return a.cycle < b.cycle; });
}

bool FormationSchedule::plays(zanto::Side side) const {
  return std::any_of(changes_.begin(), changes_.end(),
                     [side](const FormationChange &change) { return change.side == side; });
}

const FormationSpots *FormationSchedule::at(zanto::Side side, long cycle) const {
  const FormationSpots *spots = nullptr;
  for (const FormationChange &change : changes_) {
    // The latest change at or before cycle wins, but a side whose first change comes later still
    // gets that first one, so a side with any change never gets null. With 4-4-2 at 0 and 3-5-2 at
    // 300, cycle 299 gives 4-4-2 and cycle 300 gives 3-5-2.
    if (change.side == side && (change.cycle <= cycle || spots == nullptr)) {
      spots = FormationBook::find(change.name);
    }
  }
  return spots;
}

Vec2 FormationSchedule::target(zanto::Side side, int unum, long cycle, const Vec2 &ball) const {
  const FormationSpots *spots = at(side, cycle);
  const double sign = side == zanto::LEFT ? 1.0 : -1.0;
  // An unknown formation or a unum outside 1 to 11 falls back to (-50, 0) before mirroring and
  // ball following.
  const Vec2 home =
      spots != nullptr && unum >= 1 && unum <= 11 ? spots->homes[unum - 1] : Vec2(-50.0, 0.0);
  // Example: home (-20, 10) with the ball at (10, -5) gives left (-15, 9) and, mirrored, right
  // (25, -11), then clamped to the pitch.
  const double x = sign * home.x + FOLLOW_X * ball.x;
  const double y = sign * home.y + FOLLOW_Y * ball.y;
  return Vec2(std::clamp(x, -48.0, 48.0), std::clamp(y, -30.0, 30.0));
}

std::string FormationSchedule::truthCsv() const {
  std::string text = "cycle,side,formation,unum,line,place,home_x,home_y\n";
  for (const FormationChange &change : changes_) {
    // Not null, since the constructor kept only names the book finds.
    const FormationSpots *spots = FormationBook::find(change.name);
    const double sign = change.side == zanto::LEFT ? 1.0 : -1.0;
    // The goalie, number 1, gets no row.
    for (int unum = 2; unum <= 11; ++unum) {
      char row[160];
      std::snprintf(row, sizeof(row), "%ld,%c,%s,%d,%d,%d,%.2f,%.2f\n", change.cycle,
                    change.side == zanto::LEFT ? 'l' : 'r', spots->name.c_str(), unum,
                    spots->line[unum - 1], spots->place[unum - 1],
                    sign * spots->homes[unum - 1].x + 0.0, sign * spots->homes[unum - 1].y + 0.0);
      text += row;
    }
  }
  return text;
}

std::string FormationSchedule::summaryLines() const {
  std::string text;
  for (const zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    std::string line;
    for (const FormationChange &change : changes_) {
      if (change.side == side) {
        line += (line.empty() ? "" : ", ") + change.name + " from " + std::to_string(change.cycle);
      }
    }
    if (!line.empty()) {
      text += std::string("Formation ") + (side == zanto::LEFT ? "l" : "r") + ": " + line + "\n";
    }
  }
  for (const FormationChange &change : changes_) {
    const FormationSpots *spots = FormationBook::find(change.name);
    const double sign = change.side == zanto::LEFT ? 1.0 : -1.0;
    std::string homes;
    for (int unum = 2; unum <= 11; ++unum) {
      char home[48];
      std::snprintf(home, sizeof(home), " %d (%.1f, %.1f)", unum,
                    sign * spots->homes[unum - 1].x + 0.0, sign * spots->homes[unum - 1].y + 0.0);
      homes += home;
    }
    text += std::string("  homes ") + (change.side == zanto::LEFT ? "l " : "r ") + change.name +
            " from " + std::to_string(change.cycle) + ":" + homes + "\n";
  }
  return text;
}

bool FormationSchedule::writeTruth(const std::string &path) const {
  if (path.empty()) {
    return true;
  }
  std::ofstream file(path);
  file << truthCsv();
  file.close();
  // The stream is tested after close, so a file that could not be opened and a failed write are
  // both reported.
  if (!file) {
    std::cerr << "practice_server: cannot write the formation truth to " << path << std::endl;
    return false;
  }
  return true;
}

} // namespace practice
