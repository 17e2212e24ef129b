#ifndef ZANTO_WORLD_STAMINA_LOG_H
#define ZANTO_WORLD_STAMINA_LOG_H

#include "zanto/game/side.h"
#include "zanto/stamina/stamina_estimate.h"
#include "zanto/world/csv_file.h"

#include <string>

namespace zanto {

/// The CSV file of every stamina estimate: the header
/// "cycle,stopped,side,unum,type,stamina,effort,recovery,capacity", then one
/// row per player on the field per global view. Side is the server's 'l' or
/// 'r', type -1 while unknown.
class StaminaLog {
public:
  static constexpr const char *HEADER =
      "cycle,stopped,side,unum,type,stamina,effort,recovery,capacity";

  /// Starts the file at `path` with the header; false when it cannot be
  /// written (errno tells why), and the log stays closed.
  bool open(const std::string &path) { return file_.open(path, HEADER); }
  bool isOpen() const { return file_.isOpen(); }
  void close() { file_.close(); }

  void writeRow(long cycle, long stopped, Side side, int unum, int type,
                const StaminaEstimate &estimate);

private:
  CsvFile file_;
};

} // namespace zanto

#endif
