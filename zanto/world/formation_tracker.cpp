/*
 * Feeds both teams' FormationAnalysis from the views of play, and reports what each update of a
 * plan brings. analyze keeps the time of the last view and passes a view on only when it is play
 * on and exactly one step after that time. observe then builds one snapshot per side from the
 * field players in the view and hands it to that side's analysis. When the analysis reports an
 * update, observe emits a FormationChanged finding if the plan changed, writes a WORLD debug
 * record if that level is on, and writes CSV rows if the log is open. names_ holds each side's
 * last reported name, which becomes the `before` of the next change.
 */
#include "zanto/world/formation_tracker.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/game/uniform_number.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace zanto {

namespace {

// Either the next cycle with the clock running, or a further stopped step of the same cycle: after
// (10,0), (11,0) qualifies, and so does (10,1); (11,1) and (12,0) do not.
bool isNextStep(const SimTime &last, const SimTime &now) {
  return (now.cycle == last.cycle + 1 && now.stopped == 0) ||
         (now.cycle == last.cycle && now.stopped == last.stopped + 1);
}

char sideLetter(Side side) {
  return side == LEFT ? 'l' : 'r';
}

} // namespace

FormationTracker::FormationTracker() : left_(LEFT), right_(RIGHT) {}

bool FormationTracker::openLog(const std::string &path) {
  if (log_.open(path)) {
    return true;
  }
  // Saved first, because the calls that build the report may change errno before strerror reads
  // it.
  const int error = errno;
  reporter_.error() << "coach: ***WARNING*** cannot write the formation log " << path << ": "
                    << std::strerror(error) << "; the coach goes on without it.";
  return false;
}

void FormationTracker::analyze(const AnalyzedView &view, Findings &findings) {
  if (!enabled_) {
    return;
  }
  // The time is taken before the checks, so a view that is skipped still serves as the step the
  // next view is measured against.
  const SimTime last = last_time_;
  last_time_ = view.time;
  if (!isNextStep(last, view.time) || view.play_mode.kind() != PlayOn) {
    return;
  }
  observe(LEFT, view, findings);
  observe(RIGHT, view, findings);
}

void FormationTracker::observe(Side side, const AnalyzedView &view, Findings &findings) {
  TeamSnapshot snapshot;
  snapshot.cycle = view.time.cycle;
  snapshot.ball = view.ball.pos;
  // The view holds players by our side and theirs, so the side asked for picks one of the two
  // lists; each player's own side is checked again below.
  const AnalyzedView::PlayerRefs &players = side == view.our_side ? view.ours : view.theirs;
  for (const SeenPlayer *player : players) {
    if (player != nullptr && player->side == side && isUnum(player->unum) && !player->goalie) {
      // Slot unum-1 holds player unum; goalies and players without a valid number are left out of
      // the snapshot.
      snapshot.players[player->unum - 1] = player->pos;
      snapshot.velocities[player->unum - 1] = player->vel;
    }
  }
  FormationAnalysis &analysis = team(side);
  // False means this snapshot brought no update of the plan, so nothing is reported.
  if (!analysis.observe(snapshot)) {
    return;
  }
  const Formation &formation = analysis.formation();
  std::string &name = names_[side == LEFT ? 0 : 1];
  // The stored name is read as `before` and only then replaced, so a finding tells both names; it
  // starts as "unknown".
  if (analysis.changedAtLastUpdate()) {
    findings.push_back(GameEvent::formationChanged(view.time, side, formation.name, name));
    name = formation.name;
  }
  if (debug_logger.isEnabled(DebugLogger::WORLD)) {
    record(side, formation);
  }
  if (log_.isOpen()) {
    writeRows(side, formation);
  }
}

void FormationTracker::record(Side side, const Formation &formation) const {
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(1);
  line << "formation " << sideLetter(side) << ' ' << formation.name;
  if (formation.known) {
    line << " since " << formation.changed_at << ':';
    for (const FormationRole &role : formation.roles) {
      line << ' ' << role.unum << " line " << role.line << " place " << role.place << " ("
           << role.home.x << ", " << role.home.y << ')';
    }
  }
  line << "; follows the ball by (" << formation.follow.x << ", " << formation.follow.y << ')';
  if (formation.defensive_line_known) {
    line << "; defensive line " << formation.defensive_line_x << " usually "
         << formation.usual_defensive_line_x;
  }
  debug_logger.logText(DebugLogger::WORLD, "%s", line.str().c_str());
}

void FormationTracker::writeRows(Side side, const Formation &formation) {
  if (formation.known) {
    for (const FormationRole &role : formation.roles) {
      // Rows carry the cycle of the plan's update, not the cycle of the view.
      log_.writeRow(formation.updated_at, side, formation.name, role.unum, role.line, role.place,
                    role.home);
    }
    return;
  }
  const FormationAnalysis &analysis = team(side);
  // Without a known plan, each field player whose home is valid gets a row with line and place 0.
  for (int unum = 1; unum <= PLAYERS_PER_TEAM; ++unum) {
    const Vec2D home = analysis.homeOf(unum);
    if (home.isValid()) {
      log_.writeRow(formation.updated_at, side, formation.name, unum, 0, 0, home);
    }
  }
}

} // namespace zanto
