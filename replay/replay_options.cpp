/*
 * Reads the command line into ReplayOptions in one pass that stops at the first error, then checks
 * the combinations and fills the defaults: the command log found beside the game log and the page
 * named after it. The flags that name a file share one path through fileOption, which returns the
 * field the flag sets. Numbers are read with std::from_chars over the whole argument, so trailing
 * text, spaces and a '+' are refused.
 */
#include "replay/replay_options.h"

#include <charconv>
#include <cstdio>

namespace replay {

namespace {

bool endsWith(const std::string &text, const std::string &end) {
  // The size check comes first so that the compare's offset cannot wrap.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Up to a mebibyte of mebibytes: more than any machine this runs on holds.
constexpr std::size_t MAX_INPUT_MB = std::size_t{1} << 20;

bool readMegabytes(const std::string &text, std::size_t &out) {
  std::size_t value = 0;
  const char *last = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), last, value);
  // ptr must reach the end, so "12MB" and "" fail, and reading into an unsigned type refuses a
  // minus sign. "0" and "1048577" are refused; "1024" is taken.
  if (read.ec != std::errc() || read.ptr != last || value < 1 || value > MAX_INPUT_MB) {
    return false;
  }
  out = value;
  return true;
}

bool readPort(const std::string &text, int &out) {
  int value = 0;
  const char *last = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), last, value);
  // 0 is allowed: it asks the system to pick the port.
  if (read.ec != std::errc() || read.ptr != last || value < 0 || value > 65535) {
    return false;
  }
  out = value;
  return true;
}

// The option's file, for the options that name one.
std::string *fileOption(ReplayOptions &options, const std::string &arg) {
  // nullptr tells parse that the flag names no file, so parse goes on to test the other flags.
  if (arg == "-o" || arg == "--output") {
    return &options.output;
  }
  if (arg == "--stamina_log") {
    return &options.stamina_log;
  }
  if (arg == "--rcl") {
    return &options.command_log;
  }
  if (arg == "--formation_log") {
    return &options.formation_log;
  }
  if (arg == "--formation_truth") {
    return &options.formation_truth;
  }
  return arg == "--tell_log" ? &options.tell_log : nullptr;
}

} // namespace

ReplayOptions ReplayOptions::parse(const std::vector<std::string> &args) {
  ReplayOptions options;
  // The loop ends at the first error, so the first problem is the one reported and the arguments
  // after it are not read.
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string &arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (std::string *file = fileOption(options, arg)) {
      // An empty next argument is refused rather than taken as a file name; on success the name is
      // consumed by advancing i.
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = arg + " needs a file name";
      } else {
        *file = args[++i];
      }
    } else if (arg == "--live") {
      options.live = true;
    } else if (arg == "--serve") {
      // i is advanced even when the port is refused; the error ends the loop anyway.
      if (i + 1 == args.size() || !readPort(args[i + 1], options.port)) {
        options.error = arg + " needs a port from 0 (one the system picks) to 65535";
      }
      ++i;
    } else if (arg == "--address") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = arg + " needs an address to listen on";
      } else {
        options.address = args[++i];
      }
    } else if (arg == "--max-input-mb") {
      if (i + 1 == args.size() || !readMegabytes(args[i + 1], options.max_input_mb)) {
        options.error =
            arg + " needs a whole number of MiB from 1 to " + std::to_string(MAX_INPUT_MB);
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      options.error = "unknown option " + arg;
    } else if (!options.game_log.empty()) {
      options.error = "one game log at a time (" + options.game_log + " and " + arg + ")";
    } else {
      options.game_log = arg;
    }
  }
  // help skips the missing-log and live checks, so "--help" alone parses without an error.
  if (options.error.empty() && !options.help && options.game_log.empty()) {
    options.error = "no game log given";
  }
  // live and a read port must come together: --live without --serve, or --serve without --live, is
  // refused, since port stays -1 until --serve reads one.
  if (options.error.empty() && !options.help && options.live != (options.port >= 0)) {
    options.error = "--live and --serve PORT go together";
  }
  // The command log is looked for only after a clean parse, since the search opens files.
  if (options.error.empty() && options.command_log.empty() && !options.game_log.empty()) {
    options.command_log = commandLogBeside(options.game_log);
  }
  if (options.output.empty() && !options.game_log.empty()) {
    options.output = defaultOutput(options.game_log);
  }
  return options;
}

std::string ReplayOptions::defaultOutput(const std::string &game_log) {
  // "match.rcg.gz" becomes "match.rcg" and then "match.html"; "notes.txt" becomes
  // "notes.txt.html".
  std::string stem = endsWith(game_log, ".gz") ? game_log.substr(0, game_log.size() - 3) : game_log;
  stem = endsWith(stem, ".rcg") ? stem.substr(0, stem.size() - 4) : stem;
  return stem + ".html";
}

std::string ReplayOptions::commandLogBeside(const std::string &game_log) {
  std::string stem = endsWith(game_log, ".gz") ? game_log.substr(0, game_log.size() - 3) : game_log;
  if (!endsWith(stem, ".rcg")) {
    return std::string();
  }
  stem = stem.substr(0, stem.size() - 4);
  // The plain .rcl is tried first. Whether a file can be opened for reading is the only test, so
  // one that cannot be opened is passed over.
  for (const char *end : {".rcl", ".rcl.gz"}) {
    const std::string path = stem + end;
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
      std::fclose(file);
      return path;
    }
  }
  return std::string();
}

// The help printed for --help; it lists each flag parse accepts.
const char *ReplayOptions::usage() {
  return "Usage: zanto_replay GAME.rcg[.gz] [--rcl FILE] [--stamina_log FILE]\n"
         "                   [--formation_log FILE] [--formation_truth FILE] [--tell_log FILE]\n"
         "                   [--max-input-mb N] [-o PAGE.html]\n"
         "       zanto_replay --live GAME.rcg [the same logs] --serve PORT [--address IP]\n"
         "Writes one self-contained web page that plays a match back from the simulator's\n"
         "game log (JSON, or text of format ULG4 to ULG6, as rcssserver writes them, plain\n"
         "or gzip-compressed): the pitch with the ball and the 22 players, the timeline of\n"
         "play modes, goals, type changes and messages, the teams' logos, and every\n"
         "player's stamina, effort, recovery and capacity over the match.\n"
         "Options:\n"
         "  -o, --output FILE     the page to write (default: the log's name with .html\n"
         "                        in place of .rcg or .rcg.gz)\n"
         "  --rcl FILE            the server's command log: the players' team messages,\n"
         "                        the coaches' freeform messages and substitutions on the\n"
         "                        timeline (default: the .rcl or .rcl.gz beside the log)\n"
         "  --formation_log FILE  the formations a coach saw (CSV cycle,side,formation,\n"
         "                        unum,line,place,home_x,home_y): homes, lines and names\n"
         "  --formation_truth FILE  the formations played, in the same CSV, drawn beside\n"
         "  --tell_log FILE       the messages a coach sent (CSV cycle,items,chars,\n"
         "                        budget_left), marked on the timeline\n"
         "  --stamina_log FILE    a coach's stamina estimates (the CSV tarvo_coach writes\n"
         "                        with --stamina_log), drawn over the log's truth; the page\n"
         "                        and this program print how often they were within 10%\n"
         "                        of stamina_max\n"
         "  --max-input-mb N      the most the logs may take in reading them, in MiB of\n"
         "                        text inflated and of match data held (default 1024);\n"
         "                        a log past it is refused\n"
         "  --live                follow the logs as they are written and serve the page\n"
         "                        to browsers, which follow the play as it comes\n"
         "  --serve PORT          the port to serve the live page on (0: one the\n"
         "                        system picks, printed)\n"
         "  --address IP          the address to listen on (default 127.0.0.1)\n"
         "  -h, --help            print this help\n"
         "In the page's address, #step=N opens it at step N, #player=r4 or #team=l\n"
         "chooses the stamina panel's view, and #play starts playing. A message longer\n"
         "than 4096 bytes is cut on the page with a mark \"\xe2\x80\xa6 [cut: N bytes]\".\n";
}

} // namespace replay
