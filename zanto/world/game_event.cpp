#include "zanto/world/game_event.h"

namespace zanto {

GameEvent GameEvent::aboutPlayer(Kind kind, const SimTime &time, int unum, int type) {
  GameEvent event;
  event.kind = kind;
  event.time = time;
  event.unum = unum;
  event.type = type;
  return event;
}

GameEvent GameEvent::withMessage(Kind kind, const SimTime &time, const std::string &message) {
  GameEvent event;
  event.kind = kind;
  event.time = time;
  event.message = message;
  return event;
}

GameEvent GameEvent::opponentTypeDetermined(const SimTime &time, int unum, int type) {
  return aboutPlayer(Kind::OpponentTypeDetermined, time, unum, type);
}

GameEvent GameEvent::opponentTypeRestarted(const SimTime &time, int unum) {
  return aboutPlayer(Kind::OpponentTypeRestarted, time, unum, -1);
}

GameEvent GameEvent::playerTypeChange(const SimTime &time, int unum, int type) {
  return aboutPlayer(Kind::PlayerTypeChange, time, unum, type);
}

GameEvent GameEvent::freeform(const SimTime &time, const std::string &message, bool sent) {
  GameEvent event = withMessage(Kind::Freeform, time, message);
  event.sent = sent;
  return event;
}

GameEvent GameEvent::typeChanged(const SimTime &time, int unum, int type) {
  return aboutPlayer(Kind::TypeChanged, time, unum, type);
}

GameEvent GameEvent::opponentTypeReopened(const SimTime &time, int unum, int type) {
  return aboutPlayer(Kind::OpponentTypeReopened, time, unum, type);
}

GameEvent GameEvent::typeChangeRefused(const SimTime &time, const std::string &reason) {
  return withMessage(Kind::TypeChangeRefused, time, reason);
}

bool operator==(const GameEvent &a, const GameEvent &b) {
  return a.kind == b.kind && a.time == b.time && a.unum == b.unum && a.type == b.type &&
         a.message == b.message && a.sent == b.sent;
}

bool operator!=(const GameEvent &a, const GameEvent &b) {
  return !(a == b);
}

} // namespace zanto
