/*
 * Turns command-line arguments into ServerOptions and supplies the usage text. read walks the
 * arguments left to right and splits each into a name and a value. It checks the name with
 * isKnown, takes the value from the next argument when the option needs one and none came after
 * '=', and hands the pair to apply. apply checks the value and stores it. The first failure stops
 * the walk with an error message, and options applied before it stay set.
 */
#include "practice/parameters/option_reader.h"

#include "practice/parameters/number_text.h"

#include <optional>
#include <sstream>

namespace practice {

namespace {

// Both bounds are inclusive: readInt("65535", 0, 65535, n) succeeds, while "65536" or "-1" fails.
// out is written only on success.
bool readInt(const std::string &text, long lo, long hi, long &out) {
  long value = 0;
  if (!parseInteger(text, value) || value < lo || value > hi) {
    return false;
  }
  out = value;
  return true;
}

// "CYCLE,UNUM,TYPE"
bool readSub(const std::string &text, ScheduledSub &sub) {
  // Splits at commas, so "120,7,3" gives cycle 120, uniform number 7 and type 3.
  std::stringstream in(text);
  std::string cycle, unum, type, rest;
  long c = 0, u = 0, t = 0;
  // The fourth getline must fail, so a fourth field as in "120,7,3,4" is refused. Each field is
  // then range-checked: cycle 0 to 10^9, number 1 to 11, type 0 to 1000.
  if (!std::getline(in, cycle, ',') || !std::getline(in, unum, ',') ||
      !std::getline(in, type, ',') || std::getline(in, rest) ||
      !readInt(cycle, 0, 1000000000L, c) || !readInt(unum, 1, 11, u) ||
      !readInt(type, 0, 1000, t)) {
    return false;
  }
  // The number and type bounds fit in an int, so the casts keep the values.
  sub = ScheduledSub{c, static_cast<int>(u), static_cast<int>(t)};
  return true;
}

} // namespace

std::string OptionReader::helpText() {
  // Adjacent string literals join into one text. This option list is kept by hand, apart from
  // isKnown and apply, so a new option must be added in all three places.
  return "Usage: practice_server [options]\n"
         "A stand-in for the soccer simulator server: it speaks the server's side of the online\n"
         "coach protocol over UDP and plays a simple match between two simulated teams.\n"
         "Options:\n"
         "  --port N                coach port, 0 for one the system picks (default 6002)\n"
         "  --side l|r              side of the first coach's team (default l)\n"
         "  --opponent NAME         name of the simulated other team (default Opponents)\n"
         "  --synch                 synchronous mode: (think) after every step, the next step\n"
         "                          as soon as every coach answered (done)\n"
         "  --synch_timeout MSEC    longest wait for (done) in synchronous mode (default 2000)\n"
         "  --param NAME=VALUE      set a server or player parameter, e.g. half_time=15\n"
         "                          (seconds per half, ten cycles each), simulator_step=100\n"
         "                          (milliseconds per step), kick_off_wait=50 (steps),\n"
         "                          player_types=18, pt_max=1, freeform_wait_period=600\n"
         "  --sub CYCLE,UNUM,TYPE   substitute a player of the other team from that cycle on,\n"
         "                          at the first stop of play (may be repeated)\n"
         "  --kick_off_types on|off at the first kick-off give every field player still of the\n"
         "                          default type an unused type (default on)\n"
         "  --players_tire on|off   the simulated players dash at full power whatever their\n"
         "                          stamina, so that the busiest ones tire (default off: they\n"
         "                          spare themselves below 35% of stamina_max)\n"
         "  --team_style_l STYLE    how the left team plays: spread (default; the players keep\n"
         "                          their places, the nearest chase the ball), swarm (every\n"
         "                          player turns to the ball and dashes at full power every\n"
         "                          cycle, and kicks hard when it can) or backward (the players\n"
         "                          turn round now and then and run backwards and sideways as\n"
         "                          much as forwards, at full power)\n"
         "  --team_style_r STYLE    how the right team plays (as --team_style_l)\n"
         "  --seed N                seed of the player types, the players and the noise (default "
         "1)\n"
         "  --noise on|off          player_rand and ball_rand noise (default on)\n"
         "  --speech on|off         players say team messages (default on)\n"
         "  --goal_wait N           steps the clock stands after a goal (default 30)\n"
         "  --players N             players per team, uniform numbers 1 to N (default 11)\n"
         "  --transcript FILE       write every datagram with its step and direction to FILE\n"
         "  --game_log FILE         write the match to FILE as the simulator's text game log\n"
         "                          (ULG6), for the field's log players and monitors\n"
         "  --replay FILE           write a web page that plays the match back to FILE\n"
         "  --coach_output FILE     the coach's standard output, read at the end: its\n"
         "                          \"determined opponent\" lines tell the replay page when\n"
         "                          the coach found each type it named\n"
         "  --result FILE           write the outcome to FILE as one JSON line: whether the game\n"
         "                          ran to time_over, the last cycle, and per side the team's\n"
         "                          name, score and whether a coach registered for it\n"
         "  --silent_at CYCLE       go silent and stop at this cycle (to try a coach's time-out)\n"
         "  --connect_wait SECONDS  give up when no coach registered in time, 0 waits for ever\n"
         "                          (default 30)\n"
         "  --players_after MSEC    the teams' players connect only this long after the start;\n"
         "                          a coach before them is refused with (error no_such_team)\n"
         "  --net_loss P            lose each datagram to the coach with probability P\n"
         "  --net_duplicate P       send each datagram to the coach twice with probability P\n"
         "  --net_reorder P         hold each datagram to the coach back behind the next one\n"
         "                          with probability P (the faults follow --seed; each is\n"
         "                          counted in the summary; the answer to the init is spared)\n"
         "  --net_faults_to coach|all  disturb what goes to the coach of --side, or to every\n"
         "                          coach (default coach)\n"
         "  --net_spare_params on|off  let the parameter messages after the init pass\n"
         "                          undisturbed (default off)\n"
         "  --verbose               print every referee decision and every refused command\n"
         "  --help                  print this help\n";
}

bool OptionReader::takesValue(const std::string &name) {
  // Every other known option takes a value; only these three are switches.
  return name != "synch" && name != "verbose" && name != "help";
}

bool OptionReader::isKnown(const std::string &name) {
  // Each name accepted here needs a matching branch in apply.
  static const char *const NAMES[] = {
      "help",          "synch",         "verbose",        "port",
      "side",          "opponent",      "synch_timeout",  "seed",
      "noise",         "speech",        "kick_off_types", "goal_wait",
      "sub",           "param",         "transcript",     "silent_at",
      "connect_wait",  "players_after", "players_tire",   "net_loss",
      "net_duplicate", "net_reorder",   "net_faults_to",  "net_spare_params"};
  // These seven names are accepted in addition to NAMES; a name in either place counts as known.
  if (name == "players" || name == "game_log" || name == "replay" || name == "coach_output" ||
      name == "result" || name == "team_style_l" || name == "team_style_r") {
    return true;
  }
  for (const char *known : NAMES) {
    if (name == known) {
      return true;
    }
  }
  return false;
}

bool OptionReader::read(int argc, const char *const argv[], ServerOptions &options,
                        std::string &error) {
  // Index 0 is the program's own name.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A bare word lands here, for example the "1" in "--synch 1", since --synch takes no value.
    if (arg.compare(0, 2, "--") != 0) {
      error = "unexpected argument " + arg;
      return false;
    }
    std::string name = arg.substr(2);
    std::string value;
    // Only the first '=' splits, so "--param=half_time=15" gives name "param" and value
    // "half_time=15".
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (!isKnown(name)) {
      // Reported before any value check, so a misspelt switch is named as such.
      error = "unknown option --" + name;
      return false;
    }
    // The next argument becomes the value as it stands, even if it starts with "--". ++i keeps it
    // from being read again as an option.
    if (equals == std::string::npos && takesValue(name)) {
      if (i + 1 >= argc) {
        error = "--" + name + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    // Stops at the first bad value; options applied earlier stay in options.
    if (!apply(name, value, options, error)) {
      return false;
    }
  }
  return true;
}

bool OptionReader::apply(const std::string &name, const std::string &value, ServerOptions &options,
                         std::string &error) {
  long number = 0;
  bool flag = false;
  bool ok = true;
  // Each branch sets ok and writes its field, and the shared check at the end turns a false ok
  // into one error message.
  if (name == "help" || name == "synch" || name == "verbose") {
    // A switch takes no value: '--synch=0' must not quietly turn it on.
    ok = value.empty();
    (name == "help" ? options.help : name == "synch" ? options.synch : options.verbose) = ok;
  } else if (name == "port") {
    // 0 is in range and, per the help, lets the system pick the port.
    ok = readInt(value, 0, 65535, number);
    options.port = static_cast<int>(number);
  } else if (name == "side") {
    // Any value but "r" maps to LEFT, and ok alone decides whether the value counts.
    ok = value == "l" || value == "r";
    options.side = value == "r" ? zanto::RIGHT : zanto::LEFT;
  } else if (name == "opponent") {
    // Only letters, digits, '_' and '-' are allowed, with at least one character: "Opponents"
    // passes, while "My Team" fails at the space.
    ok = !value.empty() &&
         value.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") == std::string::npos;
    options.opponent = value;
  } else if (name == "synch_timeout") {
    // The timeout must be between 1 millisecond and one hour.
    ok = readInt(value, 1, 3600000, number);
    options.synch_timeout_msec = static_cast<int>(number);
  } else if (name == "seed") {
    // The seed goes up to 2^31 - 1, so the cast to unsigned keeps the value.
    ok = readInt(value, 0, 2147483647L, number);
    options.seed = static_cast<unsigned>(number);
  } else if (name == "net_loss" || name == "net_duplicate" || name == "net_reorder") {
    double rate = 0.0;
    // parseReal already refuses nan and inf, so the bounds compare real numbers. "1.5" and "-0.1"
    // fail, while "0" and "1" pass.
    ok = parseReal(value, rate) && rate >= 0.0 && rate <= 1.0;
    (name == "net_loss"        ? options.net_faults.loss
     : name == "net_duplicate" ? options.net_faults.duplicate
                               : options.net_faults.reorder) = rate;
  } else if (name == "net_faults_to") {
    ok = value == "coach" || value == "all";
    // Any value other than "all" clears the flag.
    options.net_faults_to_all = value == "all";
  } else if (name == "noise" || name == "speech" || name == "kick_off_types" ||
             name == "players_tire" || name == "net_spare_params") {
    // parseFlag matches case-sensitively, so "On" fails.
    ok = parseFlag(value, flag);
    (name == "noise"            ? options.noise
     : name == "speech"         ? options.speech
     : name == "kick_off_types" ? options.kick_off_types
     : name == "players_tire"   ? options.players_tire
                                : options.net_spare_params) = flag;
  } else if (name == "goal_wait") {
    // At least one step is required.
    ok = readInt(value, 1, 100000, number);
    options.goal_wait = static_cast<int>(number);
  } else if (name == "team_style_l" || name == "team_style_r") {
    const std::optional<TeamStyle> style = teamStyleNamed(value);
    ok = style.has_value();
    // Index 0 is the left team and 1 the right. An unknown style name fails, and Spread is stored
    // in its place.
    options.team_styles[name == "team_style_l" ? 0 : 1] = style.value_or(TeamStyle::Spread);
  } else if (name == "players") {
    // Accepts 1 to 11 players per team.
    ok = readInt(value, 1, 11, number);
    options.players = static_cast<int>(number);
  } else if (name == "sub") {
    ScheduledSub sub;
    ok = readSub(value, sub);
    // Repeated --sub options add up in the order given; every other option except --param keeps
    // its last value.
    options.subs.push_back(sub);
  } else if (name == "param") {
    const std::size_t equals = value.find('=');
    // The parameter name must not be empty, so "=15" fails, while "half_time=" passes with an
    // empty value. The name and value are not checked against any parameter table here.
    ok = equals != std::string::npos && equals > 0;
    if (ok) {
      // Like --sub, repeated --param options accumulate in order.
      options.params.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
  } else if (name == "transcript") {
    ok = !value.empty();
    options.transcript = value;
  } else if (name == "game_log" || name == "replay" || name == "coach_output" || name == "result") {
    // These four options need only a non-empty file name.
    ok = !value.empty();
    (name == "game_log"       ? options.game_log
     : name == "replay"       ? options.replay
     : name == "coach_output" ? options.coach_output
                              : options.result) = value;
  } else if (name == "silent_at") {
    // silent_at is stored as a long, so no cast is needed.
    ok = readInt(value, 0, 1000000000L, number);
    options.silent_at = number;
  } else if (name == "connect_wait") {
    // Seconds, up to one day; per the help, 0 means wait for ever.
    ok = readInt(value, 0, 86400, number);
    options.connect_wait = static_cast<int>(number);
  } else if (name == "players_after") {
    // Milliseconds, up to one hour.
    ok = readInt(value, 0, 3600000, number);
    options.players_after_msec = static_cast<int>(number);
  } else {
    // Every name isKnown accepts has a branch above, so this is reached only if the two lists fall
    // out of step.
    error = "unknown option --" + name;
    return false;
  }
  if (!ok) {
    // For example, "--port 70000" gives "invalid value [70000] for --port".
    error = "invalid value [" + value + "] for --" + name;
  }
  return ok;
}

} // namespace practice
