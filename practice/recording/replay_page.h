#ifndef PRACTICE_RECORDING_REPLAY_PAGE_H
#define PRACTICE_RECORDING_REPLAY_PAGE_H

#include "practice/parameters/physics_params.h"
#include "practice/recording/match_history.h"
#include "practice/simulation/team_names.h"

#include <cstdio>
#include <string>

namespace practice {

/// A self-contained web page (styles, script and data inline, nothing
/// fetched) that plays the match back: the pitch, the ball and the 22
/// numbered players, play/pause and a step slider, and beside them the
/// timeline of type changes, named opponent types, freeform messages and
/// goals. "#step=N" in the address opens it at step N, "#play" starts playing.
class ReplayPage {
public:
  ReplayPage() = default;
  ~ReplayPage();
  ReplayPage(const ReplayPage &) = delete;
  ReplayPage &operator=(const ReplayPage &) = delete;

  /// Creates the file now, so that a path that cannot be written is known
  /// before the match; false (with a message) then.
  bool open(const std::string &path);
  bool isOpen() const { return file_ != nullptr; }
  /// Writes the page and closes the file; false (with a message) on failure.
  bool write(const MatchHistory &history, const TeamNames &names, const PhysicsParams &field);

  static std::string render(const MatchHistory &history, const TeamNames &names,
                            const PhysicsParams &field);
  /// A JSON string literal that is also safe inside a script element.
  static std::string jsonString(const std::string &text);

private:
  static std::string data(const MatchHistory &history, const TeamNames &names,
                          const PhysicsParams &field);

  std::FILE *file_ = nullptr;
  std::string path_;
};

} // namespace practice

#endif
