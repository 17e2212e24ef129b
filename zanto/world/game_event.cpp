#include "zanto/world/game_event.h"

namespace zanto {

GameEvent GameEvent::opponentTypeDetermined(const SimTime &time, int unum, int type) {
  GameEvent event;
  event.kind = Kind::OpponentTypeDetermined;
  event.time = time;
  event.unum = unum;
  event.type = type;
  return event;
}

GameEvent GameEvent::opponentTypeRestarted(const SimTime &time, int unum) {
  GameEvent event;
  event.kind = Kind::OpponentTypeRestarted;
  event.time = time;
  event.unum = unum;
  return event;
}

GameEvent GameEvent::playerTypeChange(const SimTime &time, int unum, int type) {
  GameEvent event;
  event.kind = Kind::PlayerTypeChange;
  event.time = time;
  event.unum = unum;
  event.type = type;
  return event;
}

GameEvent GameEvent::freeform(const SimTime &time, const std::string &message, bool sent) {
  GameEvent event;
  event.kind = Kind::Freeform;
  event.time = time;
  event.message = message;
  event.sent = sent;
  return event;
}

GameEvent GameEvent::typeChanged(const SimTime &time, int unum, int type) {
  GameEvent event;
  event.kind = Kind::TypeChanged;
  event.time = time;
  event.unum = unum;
  event.type = type;
  return event;
}

GameEvent GameEvent::typeChangeRefused(const SimTime &time, const std::string &reason) {
  GameEvent event;
  event.kind = Kind::TypeChangeRefused;
  event.time = time;
  event.message = reason;
  return event;
}

bool operator==(const GameEvent &a, const GameEvent &b) {
  return a.kind == b.kind && a.time == b.time && a.unum == b.unum && a.type == b.type &&
         a.message == b.message && a.sent == b.sent;
}

bool operator!=(const GameEvent &a, const GameEvent &b) {
  return !(a == b);
}

} // namespace zanto
