#ifndef ZANTO_WORLD_GAME_EVENT_H
#define ZANTO_WORLD_GAME_EVENT_H

#include "zanto/game/sim_time.h"

#include <functional>
#include <string>

namespace zanto {

/// Something the coach learnt or did in the game that its program may tell
/// about. The library keeps events as values and leaves their wording to the
/// program.
struct GameEvent {
  enum class Kind {
    /// The analyzer found the type of substituted opponent `unum`: `type`.
    OpponentTypeDetermined,
    /// Every type was ruled out for opponent `unum`; its analysis starts over.
    OpponentTypeRestarted,
    /// The coach asks the server to change its player `unum` to `type`; a
    /// change the guards refuse is reported apart.
    PlayerTypeChange,
    /// The coach tried to tell its players `message` in a freeform message;
    /// `sent` says whether it went out.
    Freeform,
    /// The server changed our player `unum` to `type`: a change the coach
    /// asked for, or one the server made itself at the first kick-off.
    TypeChanged,
    /// The server refused a change of type the coach asked for; `message`
    /// is its reason, such as "no_subs_left".
    TypeChangeRefused,
    /// Opponent `unum` kept moving unlike its known type `type`: its
    /// substitution notice was lost, and its analysis starts over.
    OpponentTypeReopened,
  };

  static GameEvent opponentTypeDetermined(const SimTime &time, int unum, int type);
  static GameEvent opponentTypeRestarted(const SimTime &time, int unum);
  static GameEvent playerTypeChange(const SimTime &time, int unum, int type);
  static GameEvent freeform(const SimTime &time, const std::string &message, bool sent);
  static GameEvent typeChanged(const SimTime &time, int unum, int type);
  static GameEvent typeChangeRefused(const SimTime &time, const std::string &reason);
  static GameEvent opponentTypeReopened(const SimTime &time, int unum, int type);

  Kind kind = Kind::OpponentTypeDetermined;
  /// The world model's time when it happened.
  SimTime time;
  int unum = 0;
  int type = -1;
  std::string message;
  bool sent = false;

private:
  /// An event of one player's type; most kinds are one.
  static GameEvent aboutPlayer(Kind kind, const SimTime &time, int unum, int type);
  /// An event with a text.
  static GameEvent withMessage(Kind kind, const SimTime &time, const std::string &message);
};

bool operator==(const GameEvent &a, const GameEvent &b);
bool operator!=(const GameEvent &a, const GameEvent &b);

/// Where the coach's parts hand each event, at the moment it happens.
using GameEventHandler = std::function<void(const GameEvent &event)>;

} // namespace zanto

#endif
