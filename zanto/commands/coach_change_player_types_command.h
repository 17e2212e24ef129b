#ifndef ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPES_COMMAND_H
#define ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPES_COMMAND_H

#include "zanto/commands/coach_command.h"
#include "zanto/diagnostics/reporter.h"

#include <utility>
#include <vector>

namespace zanto {

/// Gives several players player types in one command. Each player appears at
/// most once; a later pair for the same player replaces its type.
class CoachChangePlayerTypesCommand : public CoachCommand {
public:
  typedef std::vector<std::pair<int, int>> PairList;

  CoachChangePlayerTypesCommand(int number, int type);
  explicit CoachChangePlayerTypesCommand(const PairList &pairs);
  /// The same, reporting to `reporter` from the first pair on.
  CoachChangePlayerTypesCommand(int number, int type, const Reporter &reporter);
  CoachChangePlayerTypesCommand(const PairList &pairs, const Reporter &reporter);

  /// Adds a (player number, type id) pair; an invalid pair is reported and
  /// dropped.
  void add(int number, int type);

  const PairList &pairs() const { return pairs_; }

  Kind kind() const override { return ChangePlayerTypes; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "change_player_types"; }

  /// Where dropped and replaced pairs and an empty command are reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  PairList pairs_;
  Reporter reporter_;
};

} // namespace zanto

#endif
