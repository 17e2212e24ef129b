#ifndef PRACTICE_RECORDING_REPLAY_PAGE_H
#define PRACTICE_RECORDING_REPLAY_PAGE_H

#include "practice/parameters/physics_params.h"
#include "practice/recording/coach_findings.h"
#include "practice/recording/match_history.h"
#include "practice/simulation/team_names.h"
#include "replay/match_record.h"
#include "replay/replay_page_writer.h"

#include <string>

namespace practice {

/// The practice match's replay page: the match as the replay writer's
/// record, so that a practice match and a real server's game log give the
/// same page (pitch, timeline and every player's stamina, effort, recovery
/// and capacity).
class ReplayPage {
public:
  /// Creates the file now, so that a path that cannot be written is known
  /// before the match; false (with a message) then.
  bool open(const std::string &path);
  bool isOpen() const { return writer_.isOpen(); }
  /// Writes the page and closes the file; false (with a message) on failure.
  bool write(const MatchHistory &history, const TeamNames &names, const PhysicsParams &field,
             const CoachFindings &findings);

  /// What the page shows. Each opponent type a coach named also tells when
  /// the coach found it (from its own output) and when it told its players.
  static replay::MatchRecord record(const MatchHistory &history, const TeamNames &names,
                                    const PhysicsParams &field, const CoachFindings &findings);

private:
  replay::ReplayPageWriter writer_;
};

} // namespace practice

#endif
