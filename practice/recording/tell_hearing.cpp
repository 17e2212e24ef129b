/*
 * Measures how long facts about each side's opponents take to reach that side's players. `heard`
 * decodes a coach's accepted text into what the players hold, then `markHeard` stamps any open
 * fact whose value they now hold. `step`, called after each world step, opens and closes type and
 * fallen-recovery facts through `follow`. `summaryLines` turns the facts that `counts` accepts
 * into delay statistics.
 */
#include "practice/recording/tell_hearing.h"

#include <algorithm>
#include <sstream>
#include <variant>

namespace practice {

namespace {

/// The delays the summary reports, a fact's goal among them.
const long WITHIN = TellHearing::WITHIN;

/// The open fact of a player, if any: the last one of its number.
TellHearing::Fact *openFact(std::vector<TellHearing::Fact> &facts, zanto::Side listener, int unum) {
  // Scans from the back to find the player's latest fact. It is open unless closed, and `follow`
  // keeps at most one open fact per player.
  for (auto it = facts.rbegin(); it != facts.rend(); ++it) {
    if (it->listener == listener && it->unum == unum) {
      return it->closed ? nullptr : &*it;
    }
  }
  return nullptr;
}

// The delays are taken by value, so sorting here leaves the caller's vector as it was.
std::string delayText(std::vector<long> delays, std::size_t never) {
  std::ostringstream out;
  out << delays.size() << " heard";
  // The figures are printed only when some fact was heard. Otherwise only the counts are.
  if (!delays.empty()) {
    std::sort(delays.begin(), delays.end());
    const long within =
        std::count_if(delays.begin(), delays.end(), [](long d) { return d <= WITHIN; });
    // The median is the lower middle. For example, delays {2,5,9,400} with 1 never heard give
    // median 5, max 400, and 3*100/5 = 60% within 300.
    out << ", cycles median " << delays[(delays.size() - 1) / 2] << " max " << delays.back() << ", "
        << (100 * within) / static_cast<long>(delays.size() + never) << "% within " << WITHIN;
  }
  out << ", " << never << " not heard";
  return out.str();
}

} // namespace

void TellHearing::heard(zanto::Side side, long cycle, const std::string &text) {
  Held &held = held_[index(side)];
  const zanto::tell::Decoded decoded = zanto::tell::decode(text);
  // Text that does not decode only counts as malformed. It changes nothing held and marks nothing
  // heard.
  if (!decoded) {
    ++held.malformed;
    return;
  }
  ++held.messages;
  for (const zanto::tell::Item &item : decoded.message->items) {
    take(held, item);
  }
  // Facts are marked only after every item is taken, so the whole message counts at this cycle.
  markHeard(side, cycle);
}

void TellHearing::take(Held &held, const zanto::tell::Item &item) {
  using namespace zanto::tell;
  if (const auto *types = std::get_if<TypesItem>(&item)) {
    for (const TypeEntry &entry : types->entries) {
      // Unums are 1-based, so unum 4 writes index 3.
      held.their_types[static_cast<std::size_t>(entry.unum - 1)] = entry.type;
    }
  } else if (const auto *formation = std::get_if<FormationItem>(&item)) {
    // Items about the coach's own team are ignored.
    if (formation->team == Team::Theirs) {
      held.their_formation = *formation;
      ++held.formations;
    }
  } else if (const auto *line = std::get_if<DefensiveLineItem>(&item)) {
    if (line->team == Team::Theirs) {
      held.their_line = line->x;
      ++held.lines;
    }
  } else if (const auto *condition = std::get_if<ConditionItem>(&item)) {
    if (condition->team == Team::Theirs) {
      for (std::size_t i = 0; i < condition->players.size(); ++i) {
        // A condition item replaces each listed flag. A player not known is set to not fallen.
        held.their_fallen[i] = condition->players[i].known && condition->players[i].recovery_fallen;
      }
      ++held.conditions;
    }
  }
}

void TellHearing::markHeard(zanto::Side listener, long cycle) {
  const Held &held = held_[index(listener)];
  for (Fact &fact : type_facts_) {
    // The `heard < 0` check keeps the first cycle at which the players held the value.
    if (fact.listener == listener && !fact.closed && fact.heard < 0 &&
        held.their_types[static_cast<std::size_t>(fact.unum - 1)] == fact.value) {
      fact.heard = cycle;
    }
  }
  for (Fact &fact : fallen_facts_) {
    if (fact.listener == listener && !fact.closed && fact.heard < 0 &&
        held.their_fallen[static_cast<std::size_t>(fact.unum - 1)]) {
      fact.heard = cycle;
    }
  }
}

void TellHearing::follow(std::vector<Fact> &facts, zanto::Side listener, int unum, int value,
                         bool is_fact, long cycle, int held_value) const {
  Fact *open = openFact(facts, listener, unum);
  // The same value still true keeps the open fact.
  if (open != nullptr && is_fact && open->value == value) {
    return;
  }
  if (open != nullptr) {
    // A fact closed before it was heard is marked replaced.
    open->closed = true;
    open->replaced = open->heard < 0;
  }
  if (is_fact) {
    // When the players already hold the value, the fact is heard at once, with delay 0.
    Fact fact{listener, unum, value, cycle, held_value == value ? cycle : -1};
    // Facts opened at the first step are initial.
    fact.initial = !stepped_;
    facts.push_back(fact);
  }
}

void TellHearing::step(const World &world, long cycle) {
  last_cycle_ = cycle;
  // Recovery more than 1e-9 below `recover_init` counts as fallen. A recovered player passes
  // false, which closes any open fallen fact.
  const double recover_init = world.physics().recover_init;
  for (const zanto::Side listener : {zanto::LEFT, zanto::RIGHT}) {
    const Held &held = held_[index(listener)];
    const zanto::Side theirs = zanto::oppositeSide(listener);
    for (int unum = 1; unum <= world.playersPerTeam(); ++unum) {
      const PlayerState &player = world.player(theirs, unum);
      const std::size_t i = static_cast<std::size_t>(unum - 1);
      follow(type_facts_, listener, unum, player.type, true, cycle, held.their_types[i]);
      follow(fallen_facts_, listener, unum, 1, player.recovery < recover_init - 1e-9, cycle,
             held.their_fallen[i] ? 1 : 0);
    }
  }
  stepped_ = true;
}

// A fact of before the game, one that changed before it could be heard, or
// one that came true too near the end to be heard in time, says nothing of
// the coach.
bool TellHearing::counts(const Fact &fact) const {
  if (fact.initial) {
    return false;
  }
  // An unheard fact counts only after being open more than `WITHIN` cycles. For example, since
  // 5699 with a last cycle of 6000 counts, and since 5700 does not.
  return fact.heard >= 0 || (!fact.replaced && (fact.closed || last_cycle_ - fact.since > WITHIN));
}

std::string TellHearing::summaryLines(const TeamNames &names, const CoachFindings &findings) const {
  std::ostringstream out;
  for (const zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    const Held &held = held_[index(side)];
    // A side with no decoded message gets no lines.
    if (held.messages == 0) {
      continue;
    }
    std::vector<long> type_delays;
    std::vector<long> fallen_delays;
    std::size_t types_never = 0;
    std::size_t fallen_never = 0;
    bool from_findings = false;
    for (const Fact &fact : type_facts_) {
      if (fact.listener != side || !counts(fact)) {
        continue;
      }
      if (fact.heard < 0) {
        ++types_never;
        continue;
      }
      // The delay runs from the later of the change and the finding. For example, since 1000,
      // found 1150 and heard 1200 give 50. A found cycle of -1 falls back to the change.
      const long found = findings.foundCycle(names.of(side), fact.unum, fact.value, fact.heard);
      from_findings = from_findings || found >= 0;
      type_delays.push_back(fact.heard - std::max(fact.since, found));
    }
    for (const Fact &fact : fallen_facts_) {
      if (fact.listener != side || !counts(fact)) {
        continue;
      }
      if (fact.heard < 0) {
        ++fallen_never;
      } else {
        fallen_delays.push_back(fact.heard - fact.since);
      }
    }
    out << "  the players of " << names.of(side) << " (" << (side == zanto::LEFT ? 'l' : 'r')
        << ") decoded " << held.messages << " compact messages (" << held.malformed
        << " other freeform texts):\n";
    out << "    types: " << delayText(type_delays, types_never) << " (from "
        << (from_findings ? "the coach's finding" : "the change") << ")\n";
    out << "    recovery fallen: " << delayText(fallen_delays, fallen_never)
        << " (from the fall)\n";
    out << "    formation: " << held.formations << " heard"
        << (held.their_formation ? ", holding " + held.their_formation->name() : std::string())
        << "; defensive line: " << held.lines << " heard; condition: " << held.conditions
        << " heard\n";
  }
  return out.str();
}

} // namespace practice
