#ifndef REPLAY_MATCH_RECORD_H
#define REPLAY_MATCH_RECORD_H

#include "replay/estimate_overlay.h"
#include "replay/step_store.h"
#include "replay/team_logo.h"

#include <cstddef>
#include <string>
#include <vector>

namespace replay {

/// The most of a timeline text the page shows: a longer one is cut there,
/// with a mark that says how much was left out.
constexpr std::size_t MAX_ENTRY_TEXT = 4096;

/// Something the timeline beside the pitch shows. kind is a lower-case word
/// with underscores ("play_mode", "goal", "type_change", "message", "logo", or
/// any other a producer needs); the page colours the kinds it knows and
/// names the others after their word.
struct TimelineEntry {
  std::size_t step = 0; // the step on the pitch when it happened
  long cycle = 0;
  char side = '-'; // 'l' or 'r' for the team it concerns, '-' for neither
  std::string kind;
  std::string text;
  std::size_t cut = 0; // bytes its producer left out after text
};

/// The size of the pitch in metres.
struct FieldSize {
  double half_length = 52.5;
  double half_width = 34.0;
  double goal_width = 14.02;
};

/// One field player's place in a formation, as a coach saw it or as it was
/// played: its line (1 nearest its own goal, 0 when not known), its place in
/// the line and its home in the pitch's coordinates.
struct FormationHome {
  int unum = 0;
  int line = 0;
  int place = 0;
  double x = 0.0;
  double y = 0.0;
};

/// A side's formation from a cycle on, until the side's next.
struct FormationSnapshot {
  long cycle = 0;
  char side = 'l';
  std::string name; // "4-4-2", "unknown", ...
  std::vector<FormationHome> homes;
};

/// Everything the replay page shows about one match: the page is written
/// from this alone, so any source (a game log, a practice match) that fills
/// it gets the same page.
struct MatchRecord {
  std::string title = "Match replay";
  std::string left_name;
  std::string right_name;
  FieldSize field;
  /// For the stamina plots' scale and the estimates' tolerance.
  double stamina_max = 8000.0;
  /// Whether the steps carry stamina, effort, recovery and capacity.
  bool has_stamina = false;
  StepStore steps;
  std::vector<TimelineEntry> timeline;
  TeamLogo left_logo;
  TeamLogo right_logo;
  /// A coach's estimates drawn over the truth; empty when none were given.
  EstimateOverlay estimates;
  /// The formations a coach saw and those played, in order of their cycles.
  std::vector<FormationSnapshot> formations;
  std::vector<FormationSnapshot> true_formations;
};

} // namespace replay

#endif
