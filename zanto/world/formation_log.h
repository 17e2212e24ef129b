#ifndef ZANTO_WORLD_FORMATION_LOG_H
#define ZANTO_WORLD_FORMATION_LOG_H

#include "zanto/formation/formation.h"
#include "zanto/game/side.h"
#include "zanto/world/csv_file.h"

#include <string>

namespace zanto {

/// The CSV file of the teams' plans: the header
/// "cycle,side,formation,unum,line,place,home_x,home_y", then at every update
/// of a team's plan one row per field player placed in it. While the plan
/// is not known the formation is "unknown", and a row with line and place 0
/// gives each field player's home as far as it is seen yet.
class FormationLog {
public:
  static constexpr const char *HEADER = "cycle,side,formation,unum,line,place,home_x,home_y";

  /// Starts the file at `path` with the header; false when it cannot be
  /// written (errno tells why), and the log stays closed.
  bool open(const std::string &path) { return file_.open(path, HEADER); }
  bool isOpen() const { return file_.isOpen(); }
  void close() { file_.close(); }

  void writeRow(long cycle, Side side, const std::string &formation, int unum, int line, int place,
                const Vec2D &home);

private:
  CsvFile file_;
};

} // namespace zanto

#endif
