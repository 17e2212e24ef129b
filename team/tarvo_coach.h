#ifndef ZANTO_TEAM_TARVO_COACH_H
#define ZANTO_TEAM_TARVO_COACH_H

#include "team/substitution_policy.h"
#include "team/team_options.h"
#include "team/tell_log.h"
#include "team/tell_planner.h"
#include "zanto/coach/coach_agent.h"
#include "zanto/formation/formation.h"
#include "zanto/graphic/team_graphic.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TypeCandidates;

/// The team's coach. Before kick-off it sends the team logo and gives its
/// ten field players the fastest heterogeneous types; throughout the game it
/// tells its players the opponents' types as soon as it learns a new one
/// (with tell_players compact, also formations, the defensive line and the
/// players' condition, as the budget allows), and, with substitute_tired on,
/// substitutes exhausted players at stops.
class TarvoCoach : public zanto::CoachAgent {
public:
  TarvoCoach();

  /// The team's own options, beside the library's config().
  const TeamOptions &teamOptions() const { return team_options_; }

protected:
  bool configure(zanto::CmdLineParser &cmd_parser) override;
  void decide() override;
  void registerProgramOptions(zanto::ParamMap &coach_options) override;
  zanto::OptionHelp optionHelp() const override { return zanto::OptionHelp::Described; }
  std::string usageLine() const override;
  /// Prints what the coach learnt and did, on standard output.
  void onGameEvent(const zanto::GameEvent &event) override;

private:
  typedef std::vector<std::pair<int, int>> TypeChanges;

  void loadTeamGraphic();
  void sendTeamGraphicTiles();

  void assignPlayerTypes();
  /// Our players that the current view shows on the field.
  std::vector<int> playersOnTheField() const;
  void offerTypes(TypeCandidates &candidates);
  void changePlayerType(int unum, int type);
  void changePlayerTypes(const TypeChanges &changes);
  bool isAvailable(int type) const;
  void takeAvailable(int type);
  void printRefusedChange(int unum, int type) const;

  void substituteTiredPlayers();
  void printSubstitution(const PlannedSubstitution &change) const;
  void printRefusedSubstitution(const PlannedSubstitution &change, const std::string &reason) const;

  void announceOpponentTypes();
  bool storeOpponentTypes();
  std::string opponentTypesMessage() const;

  void tellPlayers();
  /// The opponents' formation as the coach sees it; null before it can.
  const zanto::Formation *theirFormation() const;

  std::vector<int> available_types_;
  std::array<int, 11> announced_types_;
  zanto::TeamGraphic team_graphic_;
  bool assignment_done_;
  TeamOptions team_options_;
  std::unique_ptr<SubstitutionPolicy> substitution_;
  /// A substitution is being sent: its own line tells of it.
  bool sending_substitution_ = false;

  bool tell_compact_ = false;
  TellPlanner tell_planner_;
  TellLog tell_log_;
  /// Compact messages tried, refused ones included.
  int tell_sent_ = 0;
  long tell_sent_cycle_ = -1;
  long tell_refused_cycle_ = -1;
};

#endif
