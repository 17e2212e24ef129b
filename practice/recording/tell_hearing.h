#ifndef PRACTICE_RECORDING_TELL_HEARING_H
#define PRACTICE_RECORDING_TELL_HEARING_H

#include "practice/recording/coach_findings.h"
#include "practice/simulation/team_names.h"
#include "practice/simulation/world.h"
#include "zanto/tell/tell_decoder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace practice {

/// What the simulated players of each team make of their coach's freeform
/// messages: they decode the compact ones (zanto/tell/tell_decoder.h) and
/// hold what they were told. Beside them it follows the facts of the world
/// the messages tell of (each opponent's true type, each opponent whose
/// recovery has fallen) and measures, per kind, how long each fact took to
/// reach the players.
class TellHearing {
public:
  /// A freeform text the server accepted from the coach of `side` at `cycle`.
  void heard(zanto::Side side, long cycle, const std::string &text);
  /// After each step: the facts as the world holds them now.
  void step(const World &world, long cycle);

  /// When a fact came true, when the players of `listener` held it (-1:
  /// never), and whether it stopped being true before they did.
  struct Fact {
    zanto::Side listener = zanto::LEFT;
    int unum = 0;
    int value = 0; ///< the type; 1 for a fallen recovery
    long since = 0;
    long heard = -1;
    /// No longer true; `replaced` before the players held it.
    bool closed = false;
    bool replaced = false;
    /// True before the game began (everybody's type before the kick-off
    /// rule): nothing a coach had to find out.
    bool initial = false;
  };
  /// The goal's delay: a fact should reach the players within this many cycles.
  static constexpr long WITHIN = 300;
  const std::vector<Fact> &typeFacts() const { return type_facts_; }
  const std::vector<Fact> &fallenFacts() const { return fallen_facts_; }

  /// What the players of a side hold.
  struct Held {
    int messages = 0;
    int malformed = 0;
    std::array<int, zanto::tell::TEAM_SIZE> their_types;
    std::array<bool, zanto::tell::TEAM_SIZE> their_fallen{};
    std::optional<zanto::tell::FormationItem> their_formation;
    std::optional<int> their_line;
    int formations = 0;
    int lines = 0;
    int conditions = 0;
    Held() { their_types.fill(-1); }
  };
  const Held &held(zanto::Side side) const { return held_[index(side)]; }

  /// The summary's lines, per team whose coach spoke in the compact format;
  /// a type's delay counts from the coach's finding where its output has it.
  std::string summaryLines(const TeamNames &names, const CoachFindings &findings) const;

private:
  static std::size_t index(zanto::Side side) { return side == zanto::LEFT ? 0 : 1; }
  void take(Held &held, const zanto::tell::Item &item);
  /// Follows one kind of fact of one listener's opponents: a new value opens
  /// a fact, and the fact is heard once the players hold its value.
  void follow(std::vector<Fact> &facts, zanto::Side listener, int unum, int value, bool is_fact,
              long cycle, int held_value) const;
  void markHeard(zanto::Side listener, long cycle);
  bool counts(const Fact &fact) const;

  std::array<Held, 2> held_;
  std::vector<Fact> type_facts_;
  std::vector<Fact> fallen_facts_;
  long last_cycle_ = 0;
  bool stepped_ = false;
};

} // namespace practice

#endif
