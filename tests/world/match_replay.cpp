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

bool startsWith(const std::string &text, const char *prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

MatchReplay::MatchReplay(double version, bool motion_analysis) : version_(version) {
  world_.assignOurSide(LEFT);
  world_.useMotionAnalysis(motion_analysis);
}

void MatchReplay::feed(const std::string &line) {
  const char *text = line.c_str();
  if (startsWith(line, "(server_param ")) {
    ServerParam::instance().parse(text, version_);
    PlayerTypeSet::instance().rebuildDefaultType(ServerParam::instance());
    world_.resetFreeformAllowance();
  } else if (startsWith(line, "(player_param ")) {
    PlayerParam::instance().readParamMessage(text, version_);
  } else if (startsWith(line, "(player_type ")) {
    PlayerTypeSet::instance().addType(PlayerType(ServerParam::instance(), text, version_));
  } else if (startsWith(line, "(see_global ")) {
    seeGlobal(text);
  } else if (startsWith(line, "(hear ")) {
    hear(text);
  } else if (startsWith(line, "(change_player_type ")) {
    int unum = 0;
    int type = 0;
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
  now_ = (stopped_ && cycle == now_.cycle) ? SimTime(cycle, now_.stopped + 1) : SimTime(cycle, 0);
  sensor_.parse(text, version_, now_);
  for (const GameEvent &event : world_.absorbVisual(sensor_, now_)) {
    std::ostringstream line;
    line << event.time;
    if (event.kind == GameEvent::Kind::OpponentTypeDetermined) {
      line << " determined opponent " << event.unum << " type = " << event.type;
    } else {
      line << " no player type for opponent " << event.unum;
    }
    announced_ += line.str() + '\n';
  }
}

void MatchReplay::hear(const char *text) {
  long cycle = 0;
  char sender[128];
  char words[128];
  const int read = std::sscanf(text, "(hear %ld %127s %127[^)]", &cycle, sender, words);
  if (read >= 1 && cycle != now_.cycle) {
    now_ = SimTime(cycle, 0);
  }
  if (read == 3 && std::strcmp(sender, "referee") == 0 && mode_.update(words, now_)) {
    stopped_ = mode_.isCycleStoppedMode();
    world_.applyPlayMode(mode_, now_);
  }
}

} // namespace test
} // namespace zanto
