/*
 * Sends each recorded line, by its opening tag, either to the process-wide parameter sets or to
 * the coach world model, and turns what the model makes of each global view into the announced
 * text. Parameter messages overwrite the global ServerParam, PlayerParam and PlayerTypeSet, and
 * the model is then told which of them arrived. Views and referee messages first move the model's
 * clock to their cycle. Each analyzer event from a view becomes one line of announced_, starting
 * with the event time. Lines with any other tag are ignored.
 */
#include "world/match_replay.h"

#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace zanto {
namespace test {

namespace {

// Only the first strlen(prefix) characters are compared, so a line shorter than the prefix does
// not match.
bool startsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

MatchReplay::MatchReplay(double version, bool motion_analysis) : version_(version) {
  world_.assignOurSide(LEFT);
  world_.useMotionAnalysis(motion_analysis);
  // Done before any line is fed, so the model awaits the parameter messages from the first line
  // on.
  world_.parameters().expectFromServer();
}

void MatchReplay::feed(const std::string &line) {
  const char *text = line.c_str();
  if (startsWith(line, "(server_param ")) {
    // The default type is rebuilt and the freeform allowance reset even when parsing fails; only a
    // successful parse is noted as received.
    if (ServerParam::instance().parse(text, version_)) {
      world_.parameters().noteServerParam();
    }
    PlayerTypeSet::instance().rebuildDefaultType(ServerParam::instance());
    world_.resetFreeformAllowance();
  } else if (startsWith(line, "(player_param ")) {
    if (PlayerParam::instance().readParamMessage(text, version_)) {
      world_.parameters().notePlayerParam(PlayerParam::instance().player_types());
    }
  } else if (startsWith(line, "(player_type ")) {
    // The type goes to addType whatever isValid says, but only a valid one is noted as received.
    const PlayerType type(ServerParam::instance(), text, version_);
    PlayerTypeSet::instance().addType(type);
    if (type.isValid()) {
      world_.parameters().noteType(type.id());
    }
  } else if (startsWith(line, "(see_global ")) {
    seeGlobal(text);
  } else if (startsWith(line, "(hear ")) {
    hear(text);
  } else if (startsWith(line, "(change_player_type ")) {
    int unum = 0;
    int type = 0;
    // Two numbers mean our own left player changed to a known type. One number, as in
    // "(change_player_type 9)", means an opponent was substituted with an unseen type, recorded as
    // -1. A line with no number is dropped.
    const int read = std::sscanf(text, "(change_player_type %d %d", &unum, &type);
    if (read == 2) {
      world_.recordPlayerType(LEFT, unum, type);
    } else if (read == 1) {
      world_.recordPlayerType(RIGHT, unum, -1);
    }
  }
}

void MatchReplay::seeGlobal(const char *text) {
  long cycle = 0;
  std::sscanf(text, "(see_global %ld", &cycle);
  // A view older than the last one, as a held-back datagram would be, is handed to the model
  // unparsed and the clock is not moved back.
  if (cycle < world_.seeTime().cycle) {
    world_.passOverOlderView(SimTime(cycle, 0));
    return;
  }
  world_.advanceClock(cycle, true);
  const SimTime now = world_.clock().now();
  sensor_.parse(text, version_, now);
  // Each event line starts with its time; an event of no listed kind still adds a line with only
  // that time.
  for (const GameEvent &event : world_.absorbVisual(sensor_, now)) {
    std::ostringstream line;
    line << event.time;
    if (const auto *found = event.get<GameEvent::OpponentTypeDetermined>()) {
      line << " determined opponent " << found->unum << " type = " << found->type;
    } else if (const auto *reopened = event.get<GameEvent::OpponentTypeReopened>()) {
      line << " opponent " << reopened->unum << " moves unlike type " << reopened->type;
    } else if (const auto *restarted = event.get<GameEvent::OpponentTypeRestarted>()) {
      line << " no player type for opponent " << restarted->unum;
    }
    announced_ += line.str() + '\n';
  }
}

void MatchReplay::hear(const char *text) {
  long cycle = 0;
  char sender[128];
  char words[128];
  // The widths keep each field within its 128-byte buffer, and words stops at ')'. For example,
  // "(hear 4 referee play_on)" gives 4, "referee" and "play_on". A line with only the cycle still
  // moves the clock.
  const int read = std::sscanf(text, "(hear %ld %127s %127[^)]", &cycle, sender, words);
  if (read < 1) {
    return;
  }
  world_.advanceClock(cycle, false);
  const SimTime now = world_.clock().now();
  // The mode is changed on a copy and handed to the model only when update returns true.
  PlayModeState mode = world_.playMode();
  if (read == 3 && std::strcmp(sender, "referee") == 0 && mode.update(words, now)) {
    world_.applyPlayMode(mode, now);
  }
}

} // namespace test
} // namespace zanto
