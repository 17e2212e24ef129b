#ifndef ZANTO_TEAM_TELL_LOG_H
#define ZANTO_TEAM_TELL_LOG_H

#include <fstream>
#include <string>

/// The CSV of the compact messages sent: "cycle,items,chars,budget_left",
/// then one row per message.
class TellLog {
public:
  /// Opens the file and writes the header; false when it cannot be written.
  bool open(const std::string &path);
  bool isOpen() const { return out_.is_open(); }
  /// One message: its cycle, its items ("T C1"), its length and the messages
  /// left of the count after it (-1 without a limit).
  void row(long cycle, const std::string &items, std::size_t chars, int budget_left);

private:
  std::ofstream out_;
};

#endif
