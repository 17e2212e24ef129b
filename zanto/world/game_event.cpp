/*
 * Builds GameEvents and compares them. Every factory passes its kind's fields to at(), which
 * stamps the time and stores the fields as the matching alternative of Details. kind() reads the
 * variant's index as the enum value, so the enum order and the order of the Details alternatives
 * must match; a static_assert stops the build otherwise. Equality of events compares the time and
 * then the details, using the per-kind operators defined here. The PlayerAndType kinds use the
 * template operator from the header.
 */
#include "zanto/world/game_event.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zanto {

namespace {

// True when the alternative at the kind's position is T: Kind::Freeform has value 3, so
// alternative 3 of Details must be Freeform.
template <GameEvent::Kind kind, typename T> constexpr bool holds() {
  return std::is_same_v<
      std::variant_alternative_t<static_cast<std::size_t>(kind), GameEvent::Details>, T>;
}

// kind() reads the alternative's index as the kind.
static_assert(
    holds<GameEvent::Kind::OpponentTypeDetermined, GameEvent::OpponentTypeDetermined>() &&
        holds<GameEvent::Kind::OpponentTypeRestarted, GameEvent::OpponentTypeRestarted>() &&
        holds<GameEvent::Kind::PlayerTypeChange, GameEvent::PlayerTypeChange>() &&
        holds<GameEvent::Kind::Freeform, GameEvent::Freeform>() &&
        holds<GameEvent::Kind::TypeChanged, GameEvent::TypeChanged>() &&
        holds<GameEvent::Kind::TypeChangeRefused, GameEvent::TypeChangeRefused>() &&
        holds<GameEvent::Kind::OpponentTypeReopened, GameEvent::OpponentTypeReopened>() &&
        holds<GameEvent::Kind::Found, GameEvent::Found>() &&
        holds<GameEvent::Kind::FormationChanged, GameEvent::FormationChanged>() &&
        std::variant_size_v<GameEvent::Details> ==
            static_cast<std::size_t>(GameEvent::Kind::FormationChanged) + 1,
    "every kind names the alternative at its index");

// The details are moved into the event, so a Freeform message or a finding pointer is not copied a
// second time.
GameEvent at(const SimTime &time, GameEvent::Details details) {
  GameEvent event;
  event.time = time;
  event.details = std::move(details);
  return event;
}

} // namespace

GameEvent GameEvent::opponentTypeDetermined(const SimTime &time, int unum, int type) {
  return at(time, OpponentTypeDetermined{unum, type});
}

GameEvent GameEvent::opponentTypeRestarted(const SimTime &time, int unum) {
  return at(time, OpponentTypeRestarted{unum});
}

GameEvent GameEvent::playerTypeChange(const SimTime &time, int unum, int type) {
  return at(time, PlayerTypeChange{unum, type});
}

GameEvent GameEvent::freeform(const SimTime &time, const std::string &message, bool sent) {
  return at(time, Freeform{message, sent});
}

GameEvent GameEvent::typeChanged(const SimTime &time, int unum, int type) {
  return at(time, TypeChanged{unum, type});
}

GameEvent GameEvent::typeChangeRefused(const SimTime &time, int unum, int type,
                                       const std::string &reason) {
  return at(time, TypeChangeRefused{unum, type, reason});
}

GameEvent GameEvent::opponentTypeReopened(const SimTime &time, int unum, int type) {
  return at(time, OpponentTypeReopened{unum, type});
}

// The event shares ownership of the finding, which stays alive while any copy of the event is
// held.
GameEvent GameEvent::found(const SimTime &time, std::shared_ptr<const Finding> finding) {
  return at(time, Found{std::move(finding)});
}

GameEvent GameEvent::formationChanged(const SimTime &time, Side side, const std::string &name,
                                      const std::string &before) {
  return at(time, FormationChanged{side, name, before});
}

namespace events {

// The only field, so two restarts of the same opponent compare equal whatever their times.
bool operator==(const OpponentTypeRestarted &a, const OpponentTypeRestarted &b) {
  return a.unum == b.unum;
}

bool operator==(const Freeform &a, const Freeform &b) {
  return std::tie(a.message, a.sent) == std::tie(b.message, b.sent);
}

bool operator==(const TypeChangeRefused &a, const TypeChangeRefused &b) {
  return std::tie(a.unum, a.type, a.reason) == std::tie(b.unum, b.type, b.reason);
}

// Compares the pointers: two separate findings with equal contents still differ, and two empty
// pointers are equal.
bool operator==(const Found &a, const Found &b) {
  return a.finding == b.finding;
}

bool operator==(const FormationChanged &a, const FormationChanged &b) {
  return std::tie(a.side, a.name, a.before) == std::tie(b.side, b.name, b.before);
}

} // namespace events

// The variant's equality first requires the same alternative index, then applies that kind's
// operator== from namespace events.
bool operator==(const GameEvent &a, const GameEvent &b) {
  return a.time == b.time && a.details == b.details;
}

bool operator!=(const GameEvent &a, const GameEvent &b) {
  return !(a == b);
}

} // namespace zanto
