#ifndef ZANTO_TEAM_TYPE_CANDIDATES_H
#define ZANTO_TEAM_TYPE_CANDIDATES_H

#include "zanto/rules/player_type.h"

#include <cstddef>
#include <vector>

namespace zanto {
class ServerParam;
}

/// The player types still on offer for the coach's own players, one entry
/// per player that may take the type, and the rule that picks the best one:
/// the fastest, and among nearly as fast ones the quickest to reach top speed,
/// then the cheapest to keep there.
class TypeCandidates {
public:
  explicit TypeCandidates(const zanto::ServerParam &sp);

  /// Offers `type` to `count` more players.
  void add(const zanto::PlayerType &type, int count);

  bool empty() const { return candidates_.empty(); }
  std::size_t size() const { return candidates_.size(); }

  /// Takes one entry of the best type out of the list and returns its id;
  /// -1 when the list is empty.
  int takeBest();

  /// Stamina a player of `type` loses per cycle while holding top speed.
  static double staminaUse(const zanto::PlayerType &type, const zanto::ServerParam &sp);

private:
  std::size_t bestIndex() const;

  const zanto::ServerParam &sp_;
  std::vector<zanto::PlayerType> candidates_;
};

#endif
