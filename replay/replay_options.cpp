#include "replay/replay_options.h"

#include <charconv>

namespace replay {

namespace {

bool endsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Up to a mebibyte of mebibytes: more than any machine this runs on holds.
constexpr std::size_t MAX_INPUT_MB = std::size_t{1} << 20;

bool readMegabytes(const std::string &text, std::size_t &out) {
  std::size_t value = 0;
  const char *last = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), last, value);
  if (read.ec != std::errc() || read.ptr != last || value < 1 || value > MAX_INPUT_MB) {
    return false;
  }
  out = value;
  return true;
}

} // namespace

ReplayOptions ReplayOptions::parse(const std::vector<std::string> &args) {
  ReplayOptions options;
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string &arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "-o" || arg == "--output" || arg == "--stamina_log") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = arg + " needs a file name";
      } else {
        (arg == "--stamina_log" ? options.stamina_log : options.output) = args[++i];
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
  if (options.error.empty() && !options.help && options.game_log.empty()) {
    options.error = "no game log given";
  }
  if (options.output.empty() && !options.game_log.empty()) {
    options.output = defaultOutput(options.game_log);
  }
  return options;
}

std::string ReplayOptions::defaultOutput(const std::string &game_log) {
  std::string stem = endsWith(game_log, ".gz") ? game_log.substr(0, game_log.size() - 3) : game_log;
  stem = endsWith(stem, ".rcg") ? stem.substr(0, stem.size() - 4) : stem;
  return stem + ".html";
}

const char *ReplayOptions::usage() {
  return "Usage: zanto_replay GAME.rcg[.gz] [--stamina_log FILE] [--max-input-mb N]\n"
         "                   [-o PAGE.html]\n"
         "Writes one self-contained web page that plays a match back from the simulator's\n"
         "text game log (ULG4 to ULG6, as rcssserver writes it, plain or gzip-compressed):\n"
         "the pitch with the ball and the 22 players, the timeline of play modes, goals,\n"
         "type changes and messages, the teams' logos, and every player's stamina, effort,\n"
         "recovery and capacity over the match.\n"
         "Options:\n"
         "  -o, --output FILE     the page to write (default: the log's name with .html\n"
         "                        in place of .rcg or .rcg.gz)\n"
         "  --stamina_log FILE    a coach's stamina estimates (the CSV tarvo_coach writes\n"
         "                        with --stamina_log), drawn over the log's truth; the page\n"
         "                        and this program print how often they were within 10%\n"
         "                        of stamina_max\n"
         "  --max-input-mb N      the most the logs may take in reading them, in MiB of\n"
         "                        text inflated and of match data held (default 1024);\n"
         "                        a log past it is refused\n"
         "  -h, --help            print this help\n"
         "In the page's address, #step=N opens it at step N, #player=r4 or #team=l\n"
         "chooses the stamina panel's view, and #play starts playing. A message longer\n"
         "than 4096 bytes is cut on the page with a mark \"\xe2\x80\xa6 [cut: N bytes]\".\n";
}

} // namespace replay
