#ifndef ZANTO_WORLD_TEAM_STATE_H
#define ZANTO_WORLD_TEAM_STATE_H

#include "zanto/game/uniform_number.h"
#include "zanto/visual/seen_player.h"

#include <array>
#include <string>
#include <vector>

namespace zanto {

/// What the coach knows of one team: its name, its players in the last
/// global view, every player's type with the count of players per type, and
/// the type changes since the kick-off. The world model keeps one per side.
class TeamState {
public:
  using PlayerRefs = std::vector<const SeenPlayer *>;
  using TypeArray = std::array<int, PLAYERS_PER_TEAM>;

  /// No name, no player seen, everyone of the default type 0.
  TeamState();

  const std::string &name() const { return name_; }
  /// The team's players of the last view, in its order; they point into the
  /// world model's player list.
  const PlayerRefs &players() const { return players_; }
  /// Player type id of each uniform number (index unum - 1); -1 while not
  /// identified.
  const TypeArray &types() const { return types_; }
  /// How many of the team's players have each type id.
  const std::vector<int> &typeCounts() const { return type_counts_; }
  /// Type changes recorded after the kick-off.
  int typeChanges() const { return type_changes_; }

  void setName(const std::string &name) { name_ = name; }
  void clearPlayers() { players_.clear(); }
  void addPlayer(const SeenPlayer *player) { players_.push_back(player); }
  /// Player `unum` (1 to 11) is of `type` now; a change made after the
  /// kick-off is counted as a substitution.
  void recordType(int unum, int type, bool after_kick_off);
  /// Every player's type at once, as the opponent analysis knows them.
  void takeTypes(const TypeArray &types);
  void resetTypeChanges() { type_changes_ = 0; }

private:
  void recountTypes();

  std::string name_;
  PlayerRefs players_;
  TypeArray types_{};
  std::vector<int> type_counts_;
  int type_changes_ = 0;
};

} // namespace zanto

#endif
