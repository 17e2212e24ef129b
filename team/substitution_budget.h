#ifndef ZANTO_TEAM_SUBSTITUTION_BUDGET_H
#define ZANTO_TEAM_SUBSTITUTION_BUDGET_H

/// The time and the team's count of changes at a moment where the server accepts a change.
struct SubstitutionMoment {
  /// 1-based normal half; 0 before the first kick-off, above the normal halves in extra time.
  int half = 0;
  int normal_halves = 2;
  int cycles_left_in_half = 0;
  /// Changes accepted, and sent but not answered yet.
  int changes_made = 0;
  int subs_max = 3;
};

/// How the team spends its substitutions over a match, whichever rule asks
/// for them: a ration before the last normal half, since every player is
/// refreshed at each half's kick-off anyway; none close to the end of a half,
/// where the next refresh comes soon enough; none in extra time.
class SubstitutionBudget {
public:
  SubstitutionBudget(int first_half_changes, int min_cycles_left)
      : first_half_changes_(first_half_changes), min_cycles_left_(min_cycles_left) {}

  /// How many changes may be spent at this moment.
  int changesAllowedNow(const SubstitutionMoment &moment) const;

private:
  int first_half_changes_;
  int min_cycles_left_;
};

#endif
