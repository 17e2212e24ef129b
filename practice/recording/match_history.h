#ifndef PRACTICE_RECORDING_MATCH_HISTORY_H
#define PRACTICE_RECORDING_MATCH_HISTORY_H

#include "practice/protocol/command_handler.h"
#include "practice/simulation/match.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace practice {

/// The pitch after one step, as the replay draws it.
struct ReplayFrame {
  long cycle = 0;
  std::string play_mode;
  int score_left = 0;
  int score_right = 0;
  float ball_x = 0.0f;
  float ball_y = 0.0f;
  /// Per player in message order: x, y and body direction.
  std::array<float, 3 * World::PLAYER_COUNT> players{};
  /// Per player in message order: stamina, effort, recovery and capacity.
  std::array<float, 4 * World::PLAYER_COUNT> condition{};
  std::array<int, World::PLAYER_COUNT> types{};
};

/// Something the replay's timeline shows beside the pitch.
struct TimelineEvent {
  enum class Kind { KickOffRule, Substitution, CoachTypeChange, NamedType, Freeform, Goal };
  Kind kind = Kind::Goal;
  std::size_t frame = 0; // the frame on the pitch when it happened
  long cycle = 0;
  zanto::Side side = zanto::NEUTRAL; // the team it concerns or that did it
  std::string text;
  /// Of a NamedType event: the opponent's uniform number and the type named.
  int unum = 0;
  int type = -1;

  static const char *kindName(Kind kind);
};

/// What the replay page and the summary tell about the match: the pitch
/// after every step (when frames are kept), the type changes of the kick-off
/// rule, the substitutions, the coaches' accepted type changes and freeform
/// messages, and each opponent type a coach named in its "(player_types ...)"
/// messages.
class MatchHistory {
public:
  explicit MatchHistory(bool keep_frames) : keep_frames_(keep_frames) {}

  /// After a step; play_mode is the log's name of the mode after it.
  void recordStep(const Match &match, const StepEvents &events, const std::string &play_mode);
  /// After a coach's command has been judged.
  void recordCommand(const ClientSession &coach, const std::string &text,
                     const CommandResult &result, const Match &match);

  const std::vector<ReplayFrame> &frames() const { return frames_; }
  const std::vector<TimelineEvent> &timeline() const { return timeline_; }
  const std::vector<TypeChange> &kickOffChanges() const { return kick_off_changes_; }

  /// The text of an accepted say command: '(say (freeform "TEXT"))', or the
  /// bare '(say TEXT)' of old protocol versions.
  static std::string freeformText(const std::string &command);
  /// The (uniform number, type) items of a "(player_types (U T)...)" message
  /// or of the types items of a compact one; empty for any other text.
  static std::vector<std::pair<int, int>> namedTypes(const std::string &message);

private:
  void add(TimelineEvent::Kind kind, long cycle, zanto::Side side, const std::string &text);
  void recordNamedTypes(const ClientSession &coach, const std::string &message, const Match &match);
  std::size_t currentFrame() const;
  ReplayFrame frameOf(const Match &match, const std::string &play_mode) const;

  bool keep_frames_;
  std::size_t steps_ = 0;
  std::vector<ReplayFrame> frames_;
  std::vector<TimelineEvent> timeline_;
  std::vector<TypeChange> kick_off_changes_;
  /// Per side (left, right) the opponent types that side's coach last named.
  std::array<std::array<int, World::TEAM_SIZE + 1>, 2> named_{};
};

} // namespace practice

#endif
