#ifndef ZANTO_TESTS_STAMINA_GAME_AUDIT_H
#define ZANTO_TESTS_STAMINA_GAME_AUDIT_H

#include "stamina/stamina_replay.h"
#include "zanto/game/side.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace zanto {
namespace test {

/// One moment the opponent analysis went against the truth, or said it
/// started over: its cycle, the play mode the coach saw and what the server's
/// log tells of the player's step.
struct AuditedEvent {
  long cycle = 0;
  std::string play_mode;
  std::string what;
  int unum = 0;
  std::string cause;
};

/// Cycles in a row in which one value of a player's estimate was out of
/// its tolerance, with the server's collisions of the player in them.
struct Stretch {
  Side side = LEFT;
  int unum = 0;
  char value = 's'; ///< 's' stamina, 'r' recovery, 'c' capacity
  long from = 0;
  long to = 0;
  int collided_steps = 0;
};

/// The dash reader's errors over a kind of step: the power read less the
/// stamina the step cost, summed.
struct ReadingErrors {
  int steps = 0;
  double error = 0.0;
  double absolute = 0.0;
};

/// How the coach's world model followed a recorded game, judged against the
/// server's log of it: the stamina shares of both teams (field players,
/// stamina within 10% of stamina_max, recovery within 0.05, capacity within
/// 5% of stamina_capacity), the naming of the opponents' kick-off types, and
/// every restart, reopening and contradiction of an opponent's true type,
/// each with its cause as the log tells it.
struct GameAudit {
  std::array<Share, 2> stamina;
  std::array<Share, 2> recovery;
  std::array<Share, 2> capacity;
  int opponents = 0;     ///< field players whose type was hidden at kick-off
  int named = 0;         ///< of them, named by the end of the game
  int wrongly_named = 0; ///< of them, ever held with a type not their own
  std::vector<long> cycles_to_name;
  int restarts = 0;
  int reopenings = 0;
  std::vector<AuditedEvent> events;
  /// Causes of every move the analysis held against an opponent's true type.
  std::map<std::string, int> contradiction_causes;
  std::vector<Stretch> stretches;
  /// How the dash reader read the steps of play, by what the log says of the
  /// step and what the reader made of it.
  std::map<std::string, ReadingErrors> dash_readings;

  long medianCyclesToName() const;
  /// The figures in a few lines.
  std::string summary() const;
  /// Every event and stretch, one per line.
  std::string listing() const;
};

/// Replays the messages a coach of the left team received through the coach
/// agent, with motion analysis on or off, against the server's game log. The
/// recording's parameters replace the process-wide sets: call it in a child
/// process.
GameAudit auditGame(const std::string &coach_messages, const std::string &game_log,
                    bool motion_analysis);

} // namespace test
} // namespace zanto

#endif
