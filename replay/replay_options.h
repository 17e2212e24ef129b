#ifndef REPLAY_REPLAY_OPTIONS_H
#define REPLAY_REPLAY_OPTIONS_H

#include "replay/input_budget.h"

#include <cstddef>
#include <string>
#include <vector>

namespace replay {

/// What zanto_replay was asked to do.
struct ReplayOptions {
  std::string game_log;
  std::string stamina_log; // empty: none
  /// The command log; empty: the .rcl or .rcl.gz beside the game log, when there is one.
  std::string command_log;
  std::string formation_log;   // empty: none
  std::string formation_truth; // empty: none
  std::string tell_log;        // empty: none
  std::string output;
  /// Follow the logs as they are written and serve the page on this port
  /// of the loopback address (or of `address`), instead of writing a page.
  bool live = false;
  int port = -1; // 0: one the system picks
  std::string address = "127.0.0.1";
  /// The most the logs may take in reading them, inflated and held.
  std::size_t max_input_mb = InputBudget::DEFAULT_MEBIBYTES;
  bool help = false;
  std::string error; // empty when the command line was understood

  /// From the arguments after the program name.
  static ReplayOptions parse(const std::vector<std::string> &args);
  /// The page beside the log: its name with ".html" in place of ".rcg" or ".rcg.gz".
  static std::string defaultOutput(const std::string &game_log);
  /// The command log beside the game log: its name with ".rcl" or ".rcl.gz"
  /// in place of ".rcg" or ".rcg.gz", whichever exists; empty when neither does.
  static std::string commandLogBeside(const std::string &game_log);
  static const char *usage();
};

} // namespace replay

#endif
