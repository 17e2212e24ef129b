/*
 * Decides which items of the coach's knowledge go into the next compact message. candidates values
 * each kind against what was last told, and plan packs the most valuable items that fit the size
 * and are worth the spendable count. plan keeps what it packed and the knowledge it came from.
 * sent commits those items as told, so it must follow the plan it confirms, and a new plan
 * discards an unsent one.
 */
#include "team/tell_planner.h"

#include "zanto/tell/tell_encoder.h"

#include <algorithm>
#include <cstdlib>

using namespace zanto::tell;

namespace {

/// A value no spendable count reaches: the message is not worth sending.
const int NEVER = 1 << 30;

/// The messages that must be spendable for a message whose best item is worth `value`.
int messagesNeeded(int value) {
  // Example: a best item worth 60 (LINE_MOVED) needs two spendable messages and one worth 10 needs
  // four; below REPEAT, such as RIDER, NEVER blocks the message.
  if (value >= TellPlanner::URGENT) {
    return 1;
  }
  if (value >= TellPlanner::IMPORTANT) {
    return 2;
  }
  if (value >= TellPlanner::SMALL) {
    return 3;
  }
  if (value >= TellPlanner::REPEAT) {
    return 4;
  }
  return NEVER;
}

std::string teamName(char header, Team team) {
  return std::string(1, header) + (team == Team::Ours ? "0" : "1");
}

} // namespace

TellKnowledge::TellKnowledge() {
  their_types.fill(-1);
  their_condition.team = Team::Theirs;
  our_condition.team = Team::Ours;
}

TellPlanner::TellPlanner() {
  told_types_.fill(-1);
  // Setting every kind as told REPEAT_AFTER cycles before cycle 0 makes a known but unchanged item
  // worth a repeat right away.
  told_at_.fill(-REPEAT_AFTER);
}

int TellPlanner::unchangedValue(Kind kind, long cycle) const {
  // Example: FORMATION told at cycle 100 and asked at 250 with 8 spendable gives since 150, past
  // SOON_REPEAT_AFTER with PLENTY, so the value is 10 + (5 - 1) = 14.
  const long since = cycle - told_at_[kind];
  if (since >= REPEAT_AFTER || (since >= SOON_REPEAT_AFTER && spendable_ >= PLENTY)) {
    return REPEAT + (KIND_COUNT - kind); // in the order of the kinds' worth
  }
  // With fewer than PLENTY to spare, an item between RIDE_AFTER and REPEAT_AFTER only rides along;
  // earlier it is worth 0 and is dropped.
  return since >= RIDE_AFTER ? RIDER : 0;
}

void TellPlanner::typeCandidates(const TellKnowledge &now, long cycle,
                                 std::vector<Candidate> &out) const {
  bool newly_known = false;
  bool any_known = false;
  TypesItem all;
  TypesItem changed;
  std::vector<int> all_unums;
  std::vector<int> changed_unums;
  for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
    const int type = now.their_types[static_cast<std::size_t>(unum - 1)];
    const int told = told_types_[static_cast<std::size_t>(unum - 1)];
    all.entries.push_back(TypeEntry{unum, type});
    all_unums.push_back(unum);
    any_known = any_known || type != -1;
    if (type != told) {
      changed.entries.push_back(TypeEntry{unum, type});
      changed_unums.push_back(unum);
      newly_known = newly_known || type != -1;
    }
  }
  // A type that became unknown is told, but starts no message by itself.
  const int value = newly_known              ? NEW_TYPE
                    : !changed_unums.empty() ? RIDER
                    : any_known              ? unchangedValue(TYPES, cycle)
                                             : 0;
  // With no type known and nothing changed, or an unchanged list told too recently, the value is 0
  // and no item is offered.
  if (value <= 0) {
    return;
  }
  // All eleven where they fit, since a lost message then costs nothing the
  // next one does not mend; only the changes where they do not.
  out.push_back(Candidate{TYPES, value, Encoder::item(all), "T", all_unums});
  // Both items share one kind, so plan takes at most one: the full list when it fits, otherwise
  // the changed-only list.
  if (!changed_unums.empty() && changed_unums.size() < all_unums.size()) {
    out.push_back(Candidate{TYPES, value, Encoder::item(changed), "T", changed_unums});
  }
}

bool TellPlanner::formationChanged(const FormationItem &now, const FormationItem &told) {
  if (now.lines != told.lines || now.roles.size() != told.roles.size()) {
    return true;
  }
  for (std::size_t i = 0; i < now.roles.size(); ++i) {
    const RoleEntry &a = now.roles[i];
    const RoleEntry &b = told.roles[i];
    if (a.unum != b.unum || a.line != b.line || a.place != b.place ||
        std::abs(a.x - b.x) >= MOVED_METRES || std::abs(a.y - b.y) >= MOVED_METRES) {
      return true;
    }
  }
  return false;
}

void TellPlanner::formationCandidate(const TellKnowledge &now, long cycle,
                                     std::vector<Candidate> &out) const {
  if (!now.their_formation || !now.their_formation->known()) {
    return;
  }
  const int value = !told_formation_ || formationChanged(*now.their_formation, *told_formation_)
                        ? FORMATION_CHANGED
                        : unchangedValue(FORMATION, cycle);
  if (value > 0) {
    out.push_back(Candidate{FORMATION,
                            value,
                            Encoder::item(*now.their_formation),
                            teamName(zanto::tell::FORMATION, now.their_formation->team),
                            {}});
  }
}

void TellPlanner::lineCandidate(const TellKnowledge &now, long cycle,
                                std::vector<Candidate> &out) const {
  if (!now.their_line) {
    return;
  }
  // Only the line's x is compared, and the first line ever seen is always LINE_MOVED.
  const int value = !told_line_ || std::abs(now.their_line->x - told_line_->x) >= MOVED_METRES
                        ? LINE_MOVED
                        : unchangedValue(LINE, cycle);
  if (value > 0) {
    out.push_back(Candidate{LINE,
                            value,
                            Encoder::item(*now.their_line),
                            teamName(DEFENSIVE_LINE, now.their_line->team),
                            {}});
  }
}

void TellPlanner::conditionCandidate(const ConditionItem &now,
                                     const std::optional<ConditionItem> &told, Kind kind,
                                     long cycle, std::vector<Candidate> &out) const {
  bool any_known = false;
  bool newly_fallen = false;
  bool steps_changed = false;
  for (std::size_t i = 0; i < now.players.size(); ++i) {
    const PlayerCondition &p = now.players[i];
    const PlayerCondition told_p = told ? told->players[i] : PlayerCondition{};
    any_known = any_known || p.known;
    // A player is newly fallen when known now with fallen recovery but not already told as known
    // and fallen; a player told fallen before adds nothing.
    newly_fallen =
        newly_fallen || (p.known && p.recovery_fallen && !(told_p.known && told_p.recovery_fallen));
    // A player becoming known or unknown counts as a change of steps, as does a step that moved by
    // STEPS_CHANGED or more, e.g. step 5 told as 3.
    steps_changed = steps_changed || p.known != told_p.known ||
                    (p.known && std::abs(p.stamina_step - told_p.stamina_step) >= STEPS_CHANGED);
  }
  if (!any_known) {
    return;
  }
  const bool theirs = kind == THEIR_CONDITION;
  // Stamina rises and falls all the time: a change of steps is worth a
  // message only now and then, and rides along otherwise.
  const bool steps_due = steps_changed && cycle - told_at_[kind] >= RIDE_AFTER;
  // Example: steps change 50 cycles after the last message of this kind. That is not yet due, and
  // unchangedValue gives 0 below RIDE_AFTER, so the item is worth max(RIDER, 0) = 1.
  const int value = newly_fallen ? (theirs ? EXHAUSTED_OPPONENT : EXHAUSTED_TEAMMATE)
                    : steps_due  ? (theirs ? THEIR_STEPS : OUR_STEPS)
                                 : std::max(steps_changed ? RIDER : 0, unchangedValue(kind, cycle));
  if (value > 0) {
    out.push_back(Candidate{kind, value, Encoder::item(now), teamName(CONDITION, now.team), {}});
  }
}

std::vector<TellPlanner::Candidate> TellPlanner::candidates(const TellKnowledge &now,
                                                            long cycle) const {
  std::vector<Candidate> out;
  typeCandidates(now, cycle, out);
  formationCandidate(now, cycle, out);
  lineCandidate(now, cycle, out);
  conditionCandidate(now.their_condition, told_their_condition_, THEIR_CONDITION, cycle, out);
  conditionCandidate(now.our_condition, told_our_condition_, OUR_CONDITION, cycle, out);
  // An item whose value lies outside its fields has no text and is never sent.
  out.erase(
      std::remove_if(out.begin(), out.end(), [](const Candidate &c) { return c.text.empty(); }),
      out.end());
  // The stable sort keeps the call order among equal values, so the full types list stays ahead of
  // the changed-only one.
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate &a, const Candidate &b) { return a.value > b.value; });
  return out;
}

std::optional<PlannedMessage> TellPlanner::plan(const TellKnowledge &now, long cycle, int spendable,
                                                int message_size) {
  // spendable_ is set before candidates runs because unchangedValue reads it.
  planned_.clear();
  spendable_ = spendable;
  const std::vector<Candidate> all = candidates(now, cycle);
  // The front candidate is the most valuable; if even it is not worth the spendable count, nothing
  // is packed.
  if (all.empty() || spendable < messagesNeeded(all.front().value)) {
    return std::nullopt;
  }
  // Whole items in order of value; one that does not fit waits for a later
  // message, and a smaller one behind it may still go.
  std::array<bool, KIND_COUNT> taken{};
  int length = Encoder::messageLength(0);
  int best = 0;
  std::vector<std::string> texts;
  PlannedMessage message;
  for (const Candidate &c : all) {
    const int with = length + static_cast<int>(c.text.size());
    // Skips a second item of a kind already taken and any item that would pass message_size.
    if (taken[c.kind] || with > message_size) {
      continue;
    }
    taken[c.kind] = true;
    length = with;
    best = std::max(best, c.value);
    texts.push_back(c.text);
    message.items += (message.items.empty() ? "" : " ") + c.name;
    planned_.push_back(c);
  }
  // Rechecked against the best item actually packed: if the front candidate did not fit, the
  // packed items may be worth too little.
  if (planned_.empty() || spendable < messagesNeeded(best)) {
    planned_.clear();
    return std::nullopt;
  }
  // Keeps the knowledge the plan was made from, so sent records exactly what went out, even if the
  // world has changed since.
  planned_from_ = now;
  message.text = Encoder::message(texts);
  return message;
}

void TellPlanner::sent(long cycle) {
  for (const Candidate &c : planned_) {
    // Stamping each packed kind with the send cycle restarts its repeat and ride clocks.
    told_at_[c.kind] = cycle;
    switch (c.kind) {
    case TYPES:
      // Only the uniform numbers the item carried are marked as told, so a changed-only item
      // leaves the others' told types as they were.
      for (const int unum : c.unums) {
        told_types_[static_cast<std::size_t>(unum - 1)] =
            planned_from_.their_types[static_cast<std::size_t>(unum - 1)];
      }
      break;
    case FORMATION:
      told_formation_ = planned_from_.their_formation;
      break;
    case LINE:
      told_line_ = planned_from_.their_line;
      break;
    case THEIR_CONDITION:
      told_their_condition_ = planned_from_.their_condition;
      break;
    case OUR_CONDITION:
      told_our_condition_ = planned_from_.our_condition;
      break;
    case KIND_COUNT:
      break;
    }
  }
  planned_.clear();
}
