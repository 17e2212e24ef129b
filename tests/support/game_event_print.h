#ifndef TESTS_SUPPORT_GAME_EVENT_PRINT_H
#define TESTS_SUPPORT_GAME_EVENT_PRINT_H

#include "zanto/world/game_event.h"

#include <ostream>

namespace zanto {

/// How a failing check shows an event.
inline void PrintTo(const GameEvent &event, std::ostream *os) {
  const char *kinds[] = {"opponent type determined",
                         "opponent type restarted",
                         "player type change",
                         "freeform",
                         "type changed",
                         "type change refused"};
  *os << kinds[static_cast<int>(event.kind)] << " at " << event.time << ": unum " << event.unum
      << " type " << event.type;
  if (event.kind == GameEvent::Kind::TypeChangeRefused) {
    *os << " reason \"" << event.message << "\"";
  }
  if (event.kind == GameEvent::Kind::Freeform) {
    *os << " message \"" << event.message << "\" " << (event.sent ? "sent" : "not sent");
  }
}

} // namespace zanto

#endif
