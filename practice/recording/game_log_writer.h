#ifndef PRACTICE_RECORDING_GAME_LOG_WRITER_H
#define PRACTICE_RECORDING_GAME_LOG_WRITER_H

#include "practice/parameters/parameter_sets.h"
#include "practice/recording/game_log_format.h"
#include "practice/simulation/match.h"

#include <array>
#include <cstdio>
#include <string>

namespace practice {

/// Writes the match as the simulator's text game log, one show line per
/// step, so that the log players and monitors of the field can replay it.
class GameLogWriter {
public:
  /// The protocol version whose parameter names the log carries.
  static constexpr double PARAMETER_VERSION = 19.0;

  GameLogWriter() = default;
  ~GameLogWriter();
  GameLogWriter(const GameLogWriter &) = delete;
  GameLogWriter &operator=(const GameLogWriter &) = delete;

  /// Creates the file and writes the version, parameter and player type
  /// lines; false (with a message) when the file cannot be written.
  bool open(const std::string &path, const ParameterSets &params, const World &world);
  bool isOpen() const { return file_ != nullptr; }

  /// After a step of the match: its play mode changes, the team names and
  /// score when they changed, and the show line.
  void writeStep(const Match &match, const StepEvents &events);

  /// false (with a message) when some of the log could not be written.
  bool close();

private:
  void writeLine(const std::string &line);
  void countCommands(const StepEvents &events);

  std::FILE *file_ = nullptr;
  std::string path_;
  std::string mode_;
  std::string team_;
  std::array<LoggedPlayer, World::PLAYER_COUNT> players_{};
};

} // namespace practice

#endif
