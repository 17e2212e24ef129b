#ifndef REPLAY_MATCH_BUILDER_H
#define REPLAY_MATCH_BUILDER_H

#include "replay/match_record.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

/// Builds a match record from what a game log says in order, whatever its
/// format: the play mode and score carried to the next step, a step per
/// show, the timeline of play modes, goals, messages and the type changes
/// the steps reveal, the logos from the team_graphic tiles.
class MatchBuilder {
public:
  /// Bounds far outside any match, inside which every value fits its column.
  static constexpr double MAX_POSITION = 1000.0;
  static constexpr double MAX_STAMINA = 1e7;
  static constexpr long MAX_CYCLE = 1L << 30;
  static constexpr long MAX_TYPE = 999;
  static constexpr long MAX_SCORE = 9999;
  static constexpr std::size_t MAX_TEAM_NAME = 15;
  static constexpr std::size_t MAX_MODE_NAME = 40;

  /// Names of teams and play modes: letters, digits, '_' and '-'.
  static bool isName(std::string_view name, std::size_t max);

  /// A step at this cycle with the play mode and score so far and every
  /// player off the field until the show lists it.
  Step startStep(long cycle) const;
  /// listed: the players the show listed (the others keep their last values).
  void addStep(const Step &step, const std::array<bool, PLAYER_COUNT> &listed);
  void playMode(long cycle, std::string_view mode);
  /// A side's name empty: not known yet.
  void teams(long cycle, std::string_view left, std::string_view right, long score_left,
             long score_right);
  /// A message the server recorded; what is wrong with it when it is a
  /// malformed logo tile.
  std::string message(long cycle, std::string_view text);
  void noteStamina() { match_.has_stamina = true; }
  FieldSize &field() { return match_.field; }
  double &staminaMax() { return match_.stamina_max; }

  const MatchRecord &match() const { return match_; }
  /// What the match takes in memory so far, near enough to bound it.
  std::size_t heldBytes() const;
  /// The match as the page shows it (names filled in, every entry on a
  /// step), taken out of the builder.
  MatchRecord finish();

private:
  void noteTypeChanges(const Step &step, const std::array<bool, PLAYER_COUNT> &listed);
  void addEntry(long cycle, char side, const char *kind, std::string_view text);
  std::string teamName(char side) const;

  MatchRecord match_;
  Step current_; // the play mode and score the next step gets
  std::array<bool, PLAYER_COUNT> typed_{};
  std::array<std::size_t, 2> logo_entries_{};
  std::size_t timeline_bytes_ = 0;
};

} // namespace replay

#endif
