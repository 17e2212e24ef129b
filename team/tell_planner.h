#ifndef ZANTO_TEAM_TELL_PLANNER_H
#define ZANTO_TEAM_TELL_PLANNER_H

#include "zanto/tell/tell_decoder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// What the coach knows now, in the values of the compact format.
struct TellKnowledge {
  /// The opponents' types by uniform number (index 0 for 1); -1 unknown.
  std::array<int, zanto::tell::TEAM_SIZE> their_types;
  /// Their formation, once known.
  std::optional<zanto::tell::FormationItem> their_formation;
  std::optional<zanto::tell::DefensiveLineItem> their_line;
  zanto::tell::ConditionItem their_condition;
  zanto::tell::ConditionItem our_condition;

  TellKnowledge();
};

/// A message the planner chose: its text and, for the log, its items.
struct PlannedMessage {
  std::string text;
  /// The items' headers, with the team digit where an item has one,
  /// separated by blanks ("T C1 D1").
  std::string items;
};

/// Chooses what to tell the players next. It remembers what they were told
/// and when; each call compares that with what the coach knows now, values
/// every difference (a type before an exhausted opponent, before a formation,
/// before the defensive line, before our own exhausted player, before a change
/// of stamina steps, before a repeat of what was told long ago), and packs the
/// most valuable items into one message of at most the size limit, worth the
/// messages that may be spent.
class TellPlanner {
public:
  TellPlanner();

  /// Values of the items: a message goes when its best item is worth at least
  /// URGENT with one message to spend, IMPORTANT with two, SMALL with three,
  /// REPEAT with four, so that what matters most never waits for the rest.
  static constexpr int NEW_TYPE = 100;
  static constexpr int EXHAUSTED_OPPONENT = 90;
  static constexpr int URGENT = 90;
  static constexpr int FORMATION_CHANGED = 80;
  static constexpr int LINE_MOVED = 60;
  static constexpr int EXHAUSTED_TEAMMATE = 50;
  static constexpr int IMPORTANT = 50;
  static constexpr int THEIR_STEPS = 30;
  static constexpr int OUR_STEPS = 20;
  static constexpr int SMALL = 20;
  static constexpr int REPEAT = 10;
  /// Only rides along with a message worth sending.
  static constexpr int RIDER = 1;

  /// After this many cycles what was told is worth repeating; after
  /// SOON_REPEAT_AFTER already with PLENTY messages to spare.
  static constexpr long REPEAT_AFTER = 600;
  static constexpr long SOON_REPEAT_AFTER = 100;
  static constexpr int PLENTY = 8;
  /// After this many cycles what was told rides along with any message.
  static constexpr long RIDE_AFTER = 100;
  /// A home or a line that moved this many metres has changed.
  static constexpr int MOVED_METRES = 3;
  /// A player's stamina changed when its step moved this many steps.
  static constexpr int STEPS_CHANGED = 2;

  /// The message of at most `message_size` characters to send at `cycle`
  /// with `spendable` messages beyond the reserve, or none when nothing is
  /// worth it.
  std::optional<PlannedMessage> plan(const TellKnowledge &now, long cycle, int spendable,
                                     int message_size);
  /// The last planned message went out at `cycle`: its items count as told.
  void sent(long cycle);

private:
  enum Kind { TYPES, FORMATION, LINE, THEIR_CONDITION, OUR_CONDITION, KIND_COUNT };

  struct Candidate {
    Kind kind;
    int value;
    std::string text;
    std::string name;
    /// For a types item: the uniform numbers it carries.
    std::vector<int> unums;
  };

  std::vector<Candidate> candidates(const TellKnowledge &now, long cycle) const;
  void typeCandidates(const TellKnowledge &now, long cycle, std::vector<Candidate> &out) const;
  void formationCandidate(const TellKnowledge &now, long cycle, std::vector<Candidate> &out) const;
  void lineCandidate(const TellKnowledge &now, long cycle, std::vector<Candidate> &out) const;
  void conditionCandidate(const zanto::tell::ConditionItem &now,
                          const std::optional<zanto::tell::ConditionItem> &told, Kind kind,
                          long cycle, std::vector<Candidate> &out) const;
  /// The value of an item of `kind` that did not change since it was told.
  int unchangedValue(Kind kind, long cycle) const;
  static bool formationChanged(const zanto::tell::FormationItem &now,
                               const zanto::tell::FormationItem &told);

  std::array<int, zanto::tell::TEAM_SIZE> told_types_;
  std::optional<zanto::tell::FormationItem> told_formation_;
  std::optional<zanto::tell::DefensiveLineItem> told_line_;
  std::optional<zanto::tell::ConditionItem> told_their_condition_;
  std::optional<zanto::tell::ConditionItem> told_our_condition_;
  std::array<long, KIND_COUNT> told_at_;
  /// The messages to spare in the plan being made.
  int spendable_ = 0;
  /// What the last plan packed, from the knowledge it was made of.
  TellKnowledge planned_from_;
  std::vector<Candidate> planned_;
};

#endif
