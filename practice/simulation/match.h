#ifndef PRACTICE_SIMULATION_MATCH_H
#define PRACTICE_SIMULATION_MATCH_H

#include "practice/parameters/parameter_sets.h"
#include "practice/parameters/scheduled_sub.h"
#include "practice/simulation/freeform_rules.h"
#include "practice/simulation/player_policy.h"
#include "practice/simulation/referee.h"
#include "practice/simulation/speech_generator.h"
#include "practice/simulation/styled_team_policy.h"
#include "practice/simulation/substitution.h"
#include "practice/simulation/substitution_ledger.h"
#include "practice/simulation/team_names.h"
#include "practice/simulation/type_change_rules.h"
#include "practice/simulation/world.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace practice {

/// A player's new type; the coach of that team hears the type, others only
/// that the player changed.
struct TypeChange {
  zanto::Side side = zanto::LEFT;
  int unum = 0;
  int type = 0;
};

/// What happened in one step, in the order the server tells it.
struct StepEvents {
  /// Types given at the first kick-off, told before the referee's texts.
  std::vector<TypeChange> type_changes;
  std::vector<std::string> referee_texts;
  std::vector<Speech> speech;
  /// The other team's substitutions, made after the step's movement: told
  /// after the step's view, so that the view still shows the old types at work.
  std::vector<TypeChange> substitutions;
  /// Scheduled substitutions the type rules refused, with the server's answer.
  std::vector<std::pair<ScheduledSub, std::string>> refused_substitutions;
  /// The players' commands of a step with a running clock (one per player, in
  /// player order) and the indexes of the players whose kick reached the ball.
  std::vector<Action> actions;
  std::vector<int> kickers;
};

struct MatchSettings {
  unsigned seed = 1;
  bool noise = true;
  bool speech = true;
  int goal_wait = 30;
  /// At the first kick-off every field player still of the default type gets
  /// a type its team does not use yet, as a real server does.
  bool kick_off_types = true;
  /// The players dash at full power whatever their stamina (PlayerPolicy).
  bool players_tire = false;
  /// How the left and the right team play.
  std::array<TeamStyle, 2> team_styles{TeamStyle::Spread, TeamStyle::Spread};
  zanto::Side substituting_side = zanto::RIGHT;
  /// Players per team, uniform numbers 1 to players.
  int players = World::TEAM_SIZE;
  std::vector<ScheduledSub> subs;
};

/// The match as the server runs it: the world, the referee, the simulated
/// players and the rules that judge the coaches' requests.
class Match {
public:
  Match(const ParameterSets &params, const MatchSettings &settings);

  /// Starts the countdown to the first kick-off.
  void begin() { referee_.begin(); }
  /// One step of the server: a cycle, or a step with the clock standing.
  StepEvents step();

  /// A coach's request to change a player of its team.
  TypeChangeRules::Verdict changePlayerType(zanto::Side side, int unum, int type);
  /// A coach's freeform text; sent counts the coach's accepted ones so far.
  FreeformRules::Verdict judgeFreeform(const std::string &text, int sent) const;

  const World &world() const { return world_; }
  const Referee &referee() const { return referee_; }
  /// Every change of a player's type after the first kick-off, in order.
  const std::vector<Substitution> &substitutions() const { return substitutions_; }
  const TeamNames &names() const { return names_; }
  void setTeamName(zanto::Side side, const std::string &name);

private:
  void assignKickOffTypes(StepEvents &events);
  void makeDueSubstitutions(StepEvents &events);

  World world_;
  Referee referee_;
  PlayerPolicy policy_;
  StyledTeamPolicy styled_policy_;
  SpeechGenerator speech_;
  TypeChangeRules type_rules_;
  SubstitutionLedger ledger_;
  std::vector<Substitution> substitutions_;
  FreeformRules freeform_rules_;
  TeamNames names_;
  MatchSettings settings_;
};

} // namespace practice

#endif
