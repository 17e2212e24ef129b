/*
 * Lets googletest print a GameEvent in failure messages. PrintTo writes the kind's label and time,
 * then std::visit dispatches the details variant to the printer overload for its alternative.
 */
#ifndef TESTS_SUPPORT_GAME_EVENT_PRINT_H
#define TESTS_SUPPORT_GAME_EVENT_PRINT_H

#include "zanto/world/game_event.h"

#include <ostream>
#include <variant>

namespace zanto {

/// How a failing check shows an event's fields.
struct GameEventFieldPrinter {
  std::ostream &os;

  // One template covers every kind whose details are a PlayerAndType, whatever the kind.
  template <GameEventKind kind> void operator()(const events::PlayerAndType<kind> &e) const {
    os << "unum " << e.unum << " type " << e.type;
  }
  void operator()(const events::OpponentTypeRestarted &e) const { os << "unum " << e.unum; }
  void operator()(const events::Freeform &e) const {
    os << "message \"" << e.message << "\" " << (e.sent ? "sent" : "not sent");
  }
  void operator()(const events::TypeChangeRefused &e) const {
    os << "unum " << e.unum << " type " << e.type << " reason \"" << e.reason << "\"";
  }
  void operator()(const events::Found &e) const { os << "finding " << e.finding.get(); }
  void operator()(const events::FormationChanged &e) const {
    os << "side " << e.side << " " << e.before << " to " << e.name;
  }
};

/// How a failing check shows an event.
inline void PrintTo(const GameEvent &event, std::ostream *os) {
  // Labels are indexed by the kind cast to int, so their order must follow GameEventKind's
  // enumerators, and each new kind needs a label here.
  const char *kinds[] = {"opponent type determined",
                         "opponent type restarted",
                         "player type change",
                         "freeform",
                         "type changed",
                         "type change refused",
                         "opponent type reopened",
                         "finding",
                         "formation changed"};
  *os << kinds[static_cast<int>(event.kind())] << " at " << event.time << ": ";
  // Every alternative of the details variant needs an operator() on the printer, or this call does
  // not compile.
  std::visit(GameEventFieldPrinter{*os}, event.details);
}

} // namespace zanto

#endif
