#ifndef ZANTO_WORLD_FORMATION_TRACKER_H
#define ZANTO_WORLD_FORMATION_TRACKER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/formation/formation.h"
#include "zanto/formation/formation_analysis.h"
#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/world/formation_log.h"
#include "zanto/world/view_analysis.h"

#include <array>
#include <string>

namespace zanto {

/// Follows both teams' plans (FormationAnalysis) through the views of play:
/// play on, each view exactly one step after the last one taken, so that
/// neither a set play's positions nor a stop the views only suggested enter
/// the homes. Each change of a team's plan is a FormationChanged finding;
/// every update of the plan is a WORLD record of the debug log and, when
/// asked, rows of a CSV file. Off by default.
class FormationTracker : public ViewAnalysis {
public:
  FormationTracker();

  void analyze(const AnalyzedView &view, Findings &findings) override;

  void enable(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

  /// Writes every update of the plans to the CSV file at `path` from now
  /// on. A file that cannot be written is reported in one line; the game
  /// goes on without it.
  bool openLog(const std::string &path);
  bool logOpen() const { return log_.isOpen(); }
  void closeLog() { log_.close(); }

  /// The plan of the team on `side` (the left one for any other value).
  const Formation &formationOf(Side side) const { return team(side).formation(); }

private:
  FormationAnalysis &team(Side side) { return side == RIGHT ? right_ : left_; }
  const FormationAnalysis &team(Side side) const { return side == RIGHT ? right_ : left_; }
  void observe(Side side, const AnalyzedView &view, Findings &findings);
  void record(Side side, const Formation &formation) const;
  void writeRows(Side side, const Formation &formation);

  Reporter reporter_;
  FormationAnalysis left_;
  FormationAnalysis right_;
  std::array<std::string, 2> names_{"unknown", "unknown"};
  FormationLog log_;
  SimTime last_time_{-1, 0};
  bool enabled_ = false;
};

} // namespace zanto

#endif
