#ifndef ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPES_COMMAND_H
#define ZANTO_COMMANDS_COACH_CHANGE_PLAYER_TYPES_COMMAND_H

#include "zanto/commands/coach_command.h"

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

  /// Adds a (player number, type id) pair; an invalid pair is reported and
  /// dropped.
  void add(int number, int type);

  const PairList &pairs() const { return pairs_; }

  Kind kind() const override { return ChangePlayerTypes; }
  std::ostream &toStr(std::ostream &os) const override;
  std::string commandName() const override { return "change_player_types"; }

private:
  PairList pairs_;
};

} // namespace zanto

#endif
