#ifndef ZANTO_WORLD_GAME_EVENT_H
#define ZANTO_WORLD_GAME_EVENT_H

#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/world/finding.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace zanto {

/// The kinds of GameEvent, in the order of the alternatives of its Details.
enum class GameEventKind {
  OpponentTypeDetermined,
  OpponentTypeRestarted,
  PlayerTypeChange,
  Freeform,
  TypeChanged,
  TypeChangeRefused,
  OpponentTypeReopened,
  Found,
  FormationChanged,
};

/// The fields of each kind of GameEvent, which names them as its own.
namespace events {

/// A player's number and type, which most kinds carry; each kind is a type
/// of its own.
template <GameEventKind kind> struct PlayerAndType {
  int unum = 0;
  int type = -1;
};

/// The analyzer found the type of substituted opponent `unum`.
using OpponentTypeDetermined = PlayerAndType<GameEventKind::OpponentTypeDetermined>;
/// Every type was ruled out for opponent `unum`; its analysis starts over.
struct OpponentTypeRestarted {
  int unum = 0;
};
/// The coach asks the server to change its player `unum` to `type`; a change
/// the guards refuse is reported apart.
using PlayerTypeChange = PlayerAndType<GameEventKind::PlayerTypeChange>;
/// The coach tried to tell its players `message` in a freeform message;
/// `sent` says whether it went out.
struct Freeform {
  std::string message;
  bool sent = false;
};
/// The server changed our player `unum` to `type`: a change the coach asked
/// for, or one the server made itself at the first kick-off.
using TypeChanged = PlayerAndType<GameEventKind::TypeChanged>;
/// The server refused the coach's change of player `unum` to `type` for
/// `reason`, such as "no_subs_left". Unum 0 and type -1 when no change of the
/// coach was waiting for an answer.
struct TypeChangeRefused {
  int unum = 0;
  int type = -1;
  std::string reason;
};
/// Opponent `unum` kept moving unlike its known type `type`: its substitution
/// notice was lost, and its analysis starts over.
using OpponentTypeReopened = PlayerAndType<GameEventKind::OpponentTypeReopened>;
/// What an analysis of the program's own found out.
struct Found {
  std::shared_ptr<const Finding> finding;
};
/// The coach sees a new plan of the team on `side`: its formation is now
/// `name` ("unknown" when it no longer sees one), and was `before`. The same
/// name twice tells of players who swapped roles.
struct FormationChanged {
  Side side = NEUTRAL;
  std::string name;
  std::string before;
};

template <GameEventKind kind>
bool operator==(const PlayerAndType<kind> &a, const PlayerAndType<kind> &b) {
  return a.unum == b.unum && a.type == b.type;
}
bool operator==(const OpponentTypeRestarted &a, const OpponentTypeRestarted &b);
bool operator==(const Freeform &a, const Freeform &b);
bool operator==(const TypeChangeRefused &a, const TypeChangeRefused &b);
/// The same finding object.
bool operator==(const Found &a, const Found &b);
bool operator==(const FormationChanged &a, const FormationChanged &b);

} // namespace events

/// Something the coach learnt or did in the game that its program may tell
/// about. Each kind carries its own fields; the library keeps events as
/// values and leaves their wording to the program.
struct GameEvent {
  using Kind = GameEventKind;
  using OpponentTypeDetermined = events::OpponentTypeDetermined;
  using OpponentTypeRestarted = events::OpponentTypeRestarted;
  using PlayerTypeChange = events::PlayerTypeChange;
  using Freeform = events::Freeform;
  using TypeChanged = events::TypeChanged;
  using TypeChangeRefused = events::TypeChangeRefused;
  using OpponentTypeReopened = events::OpponentTypeReopened;
  using Found = events::Found;
  using FormationChanged = events::FormationChanged;

  using Details =
      std::variant<OpponentTypeDetermined, OpponentTypeRestarted, PlayerTypeChange, Freeform,
                   TypeChanged, TypeChangeRefused, OpponentTypeReopened, Found, FormationChanged>;

  static GameEvent opponentTypeDetermined(const SimTime &time, int unum, int type);
  static GameEvent opponentTypeRestarted(const SimTime &time, int unum);
  static GameEvent playerTypeChange(const SimTime &time, int unum, int type);
  static GameEvent freeform(const SimTime &time, const std::string &message, bool sent);
  static GameEvent typeChanged(const SimTime &time, int unum, int type);
  static GameEvent typeChangeRefused(const SimTime &time, int unum, int type,
                                     const std::string &reason);
  static GameEvent opponentTypeReopened(const SimTime &time, int unum, int type);
  static GameEvent found(const SimTime &time, std::shared_ptr<const Finding> finding);
  static GameEvent formationChanged(const SimTime &time, Side side, const std::string &name,
                                    const std::string &before);

  Kind kind() const { return static_cast<Kind>(details.index()); }
  /// The fields of kind T, or null when the event is of another kind.
  template <typename T> const T *get() const { return std::get_if<T>(&details); }
  /// A program's own finding of class F, or null when the event holds none.
  template <typename F> const F *finding() const {
    const Found *held = get<Found>();
    return held != nullptr ? dynamic_cast<const F *>(held->finding.get()) : nullptr;
  }

  /// The world model's time when it happened.
  SimTime time;
  Details details;
};

bool operator==(const GameEvent &a, const GameEvent &b);
bool operator!=(const GameEvent &a, const GameEvent &b);

/// Where the coach's parts hand each event, at the moment it happens.
using GameEventHandler = std::function<void(const GameEvent &event)>;

} // namespace zanto

#endif
