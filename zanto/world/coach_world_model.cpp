/*
 * Keeps the coach's model of the match current from referee calls, clock messages and global
 * views, and hands each new view to an ordered list of analyses. In absorbVisual the view filter
 * first sorts a view against see_time_, and a same-time view may be taken as a further stopped
 * step. The kept player records are then merged and split into the two TeamStates, the play mode
 * is mended by the inference, and analyze runs every analysis on one AnalyzedView. Play mode
 * changes from the referee and from the views both pass through takePlayMode, so the analyses and
 * the freeform window see them alike. The teams hold pointers into players_, so the split must
 * follow every merge.
 */
#include "zanto/world/coach_world_model.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/game/uniform_number.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/internal/player_type_count.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace zanto {

namespace {

const char *const SOURCE = "global_world_model";

/// Copies a player seen again into its kept record. The type stays as the
/// model knows it; pointing and tackling count the consecutive cycles.
void updateRecord(SeenPlayer &kept, const SeenPlayer &seen) {
  kept.side = seen.side;
  kept.unum = seen.unum;
  kept.goalie = seen.goalie;
  kept.pos = seen.pos;
  kept.vel = seen.vel;
  kept.body = seen.body;
  kept.face = seen.face;
  // A pointing flag in the view raises the kept count by one per view: pointing in three views in
  // a row gives 3, and one view without it drops it to 0.
  if (seen.pointing_count > 0) {
    ++kept.pointing_count;
    kept.pointing_dir = seen.pointing_dir;
  } else {
    kept.pointing_count = 0;
  }
  // Tackles are counted the same way as pointing.
  kept.tackle_count = seen.tackle_count > 0 ? kept.tackle_count + 1 : 0;
}

} // namespace

// The three built-in analyses come first in analyses_. The analyzer and the stamina tracker are
// given pointers to members, so those pointers live as long as this object does.
CoachWorldModel::CoachWorldModel()
    : time_(-1, 0), see_time_(-1, 0),
      our_side_(NEUTRAL), analyses_{&analyzer_, &stamina_, &formation_} {
  analyzer_.useParameters(&parameters_);
  stamina_.followAnalysis(&analyzer_);
}

void CoachWorldModel::addAnalysis(std::shared_ptr<ViewAnalysis> analysis) {
  // A null analysis is ignored.
  if (!analysis) {
    return;
  }
  analyses_.push_back(analysis.get());
  // added_analyses_ owns the analysis, which keeps the raw pointer in analyses_ valid.
  added_analyses_.push_back(std::move(analysis));
}

void CoachWorldModel::setReporter(const Reporter &reporter) {
  // The reporter is copied to the clock and to each built-in analysis; analyses added through
  // addAnalysis are not given it here.
  reporter_ = reporter;
  clock_.setReporter(reporter);
  analyzer_.setReporter(reporter);
  stamina_.setReporter(reporter);
  formation_.setReporter(reporter);
}

void CoachWorldModel::attachAudioMemory(const boost::shared_ptr<AudioMemory> &memory) {
  audio_memory_ = memory;
}

void CoachWorldModel::assignOurSide(Side side) {
  our_side_ = side;
}

void CoachWorldModel::storeTeamName(Side side, const std::string &name) {
  // An empty name is reported but is still stored when the side is valid.
  if (name.empty()) {
    reporter_.error(SOURCE, __LINE__) << " *** ERROR *** Empty team name ";
  }
  if (side == LEFT || side == RIGHT) {
    teamOn(side).setName(name);
  } else {
    reporter_.error(SOURCE, __LINE__) << " *** ERROR *** Invalid side = " << static_cast<int>(side);
  }
}

bool CoachWorldModel::recordPlayerType(Side side, int unum, int type) {
  if (side == NEUTRAL) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Illegal side = " << 0;
    return false;
  }
  if (!isUnum(unum)) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Illegal unum " << unum;
    return false;
  }
  // -1 is let through as "unknown after a substitution"; any other id must lie in [0,
  // playerTypeCount()).
  if (type != -1 && (type < 0 || type >= playerTypeCount())) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Illegal player type id " << type;
    return false;
  }

  // Types set before kick-off are the initial line-up, not substitutions.
  teamOn(side).recordType(unum, type, time_.cycle > 0);
  // Every analysis, built-in or added, is told of the type after the team has stored it.
  for (ViewAnalysis *analysis : analyses_) {
    analysis->typeRecorded(side, unum, type, our_side_);
  }
  return true;
}

int CoachWorldModel::playerTypeOf(Side side, int unum) const {
  if (side == NEUTRAL) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Invalid side = " << 0;
    return -1;
  }
  if (!isUnum(unum)) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Invalid unum = " << unum;
    return -1;
  }
  // Numbers start at 1, so player 1 is at index 0; the isUnum check above keeps the index in
  // range.
  return team(side).types()[unum - 1];
}

void CoachWorldModel::applyPlayMode(const PlayModeState &mode, const SimTime &time) {
  // A call held back on the way behind a later one is already superseded.
  const SimTime &word = inference_.refereeMode().time();
  // Only cycles are compared, so a call of the same cycle as the last one is still taken whatever
  // its stopped count.
  if (time.cycle < word.cycle) {
    std::ostringstream line;
    line << "referee's call of " << time << " came after the one of " << word << ": ignored";
    debug_logger.logText(DebugLogger::WORLD, "%s", line.str().c_str());
    return;
  }
  // The inference is told first, because the check above reads its referee time on the next call.
  inference_.heardReferee(mode);
  takePlayMode(mode, time);
}

void CoachWorldModel::takePlayMode(const PlayModeState &mode, const SimTime &time) {
  for (ViewAnalysis *analysis : analyses_) {
    // Analyses get both the old kind and the new one, so this loop must run before play_mode_ is
    // overwritten.
    analysis->playModeChanged(play_mode_.kind(), mode.kind(), time.cycle);
  }
  time_ = time;
  play_mode_ = mode;

  // At before-kick-off both teams' type-change counts restart and the freeform window is renewed;
  // a renewal is reported on the error stream.
  if (mode.kind() == BeforeKickOff) {
    left_.resetTypeChanges();
    right_.resetTypeChanges();
    if (freeform_.renewBeforeKickOff(time.cycle)) {
      reporter_.error() << "coach: " << time << " add new freeform allowed";
    }
  } else if (mode.kind() == PlayOn) {
    // In play on, the freeform window counts from this cycle.
    freeform_.playOnFrom(time.cycle);
  }
}

void CoachWorldModel::correctPlayMode(const PlayModeInference::Correction &correction) {
  std::ostringstream what;
  PlayModeState mode = play_mode_;
  // Each guess replaces the mode at time_ through takePlayMode, so it reaches the analyses as a
  // change. None changes nothing and reports nothing.
  switch (correction.guess) {
  case PlayModeInference::Guess::PlayOn:
    mode.update("play_on", time_);
    takePlayMode(mode, time_);
    // The views only bound when play on began. For example, earliest 40 and latest 42 report
    // "play_on since cycle 42 or earlier, not before 40".
    freeform_.playOnWithin(correction.play_on_earliest, correction.play_on_latest);
    what << "play_on since cycle " << correction.play_on_latest;
    if (correction.play_on_earliest != correction.play_on_latest) {
      what << " or earlier, not before " << correction.play_on_earliest;
    }
    what << " (the ball moves freely)";
    break;
  case PlayModeInference::Guess::SetPlay:
    mode.markUntold(time_);
    takePlayMode(mode, time_);
    what << "a set play (the ball was stopped dead)";
    break;
  case PlayModeInference::Guess::Stopped:
    mode.markUntold(time_);
    takePlayMode(mode, time_);
    what << "a stop of play (the clock stands at cycle " << time_.cycle << ")";
    break;
  case PlayModeInference::Guess::None:
    return;
  }
  const std::string text = what.str();
  reporter_.warning() << "coach: " << time_ << " play mode from the view: " << text;
  debug_logger.logText(DebugLogger::WORLD, "play mode from the view: %s", text.c_str());
}

bool CoachWorldModel::freeformAllowedNow() const {
  // Before the server has taken the coach, nothing may be said.
  if (our_side_ == NEUTRAL) {
    return false;
  }
  // A stop that only the views showed may be wrong; the server refuses a
  // freeform message in play on outside its window.
  const bool may_be_play_on =
      play_mode_.kind() == PlayOn || (inference_.guess() != PlayModeInference::Guess::None &&
                                      inference_.refereeMode().kind() == PlayOn);
  // may_be_play_on also holds when the model shows a guessed stop but the referee last said play
  // on, so the stricter play-on window still applies.
  return freeform_.allowsAt(time_.cycle, may_be_play_on);
}

void CoachWorldModel::advanceClock(long cycle, bool by_see_global) {
  // clockMovesOn passes the clock the same still flag as this call does.
  clock_.advance(cycle, by_see_global, clockStandsStill());
}

bool CoachWorldModel::clockMovesOn(long cycle, bool by_see_global) const {
  return clock_.movesOn(cycle, by_see_global, clockStandsStill());
}

bool CoachWorldModel::clockStandsStill() const {
  // The clock stands when the mode stops it or when the inference holds that it stands.
  return play_mode_.isCycleStoppedMode() || inference_.clockStands();
}

CoachWorldModel::Events CoachWorldModel::absorbVisual(const CoachVisualSensor &sensor,
                                                      const SimTime &given) {
  // A copy is made because a same-time view may be moved to a later stopped count below.
  SimTime current = given;
  const ViewFilter::Verdict verdict =
      view_filter_.sort(current, see_time_, sensor, ball_, players_);
  // Older and repeated views change no records; a repeated one only moves time_, and the filter
  // counts both.
  if (verdict == ViewFilter::Verdict::Older || verdict == ViewFilter::Verdict::Repeated) {
    if (verdict == ViewFilter::Verdict::Repeated) {
      time_ = current;
    }
    view_filter_.passOver(verdict, current, see_time_);
    return Events();
  }
  // A different view of the same time that the inference takes as an untold stop becomes the next
  // stopped count after see_time_. For example, see_time_ (100, 2) gives (100, 3).
  if (verdict == ViewFilter::Verdict::SameTime) {
    const std::optional<PlayModeInference::Correction> stop =
        inference_.sawStandingClock(play_mode_);
    if (stop) {
      // The server stepped without moving its clock on.
      current = SimTime(current.cycle, see_time_.stopped + 1);
      clock_.countStandingStep(current);
      time_ = current;
      correctPlayMode(*stop);
    }
  }
  // This is checked against see_time_ before see_time_ is updated below.
  reportMissedView(current);
  // Every view is a step of the players, a repeated time as well.
  const SeenStep step{current, sensor.players(), our_side_, left_, right_};
  for (ViewAnalysis *analysis : analyses_) {
    analysis->stepSeen(step);
  }

  time_ = current;
  // If the time is still see_time_, the ball, players, names and mode are not renewed and no
  // analysis judges the view; only the step above was taken.
  if (current == see_time_) {
    return Events();
  }
  see_time_ = current;

  // An empty name in the view keeps the known one.
  if (!sensor.leftTeamName().empty()) {
    left_.setName(sensor.leftTeamName());
  }
  if (!sensor.rightTeamName().empty()) {
    right_.setName(sensor.rightTeamName());
  }
  ball_ = sensor.ball();

  // The merge must come before the split, because the teams get pointers into the merged list.
  mergePlayers(sensor.players());
  splitBySide();

  // The check runs once, on the first new view past cycle 0.
  if (current.cycle > 0 && !parameters_reported_) {
    reportMissingParameters();
  }
  // The play mode is mended before analyze, so the analyses judge the mended mode.
  if (const std::optional<PlayModeInference::Correction> correction =
          inference_.observe(current, ball_, play_mode_)) {
    correctPlayMode(*correction);
  }

  return analyze();
}

// The types the analyzer found are recorded once every analysis has judged
// the view: each judges the same picture.
CoachWorldModel::Events CoachWorldModel::analyze() {
  Events events;
  const AnalyzedView view = analyzedView();
  for (ViewAnalysis *analysis : analyses_) {
    analysis->analyze(view, events);
  }
  if (analyzer_.enabled()) {
    copyOpponentTypes();
  }
  return events;
}

AnalyzedView CoachWorldModel::analyzedView() const {
  return AnalyzedView{time_, our_side_,           play_mode_,
                      ball_, ourTeam().players(), theirTeam().players()};
}

void CoachWorldModel::passOverOlderView(const SimTime &time) {
  view_filter_.passOver(ViewFilter::Verdict::Older, time, see_time_);
}

// Once the game runs, the parameters the server sends after registration
// have come or never will.
void CoachWorldModel::reportMissingParameters() {
  // The flag is set first, so the check runs only once even when nothing is missing.
  parameters_reported_ = true;
  const std::string report = parameters_.missingReport();
  if (!report.empty()) {
    reporter_.warning() << "coach: " << time_ << " ***WARNING*** " << report;
    debug_logger.logText(DebugLogger::WORLD, "%s", report.c_str());
  }
}

void CoachWorldModel::reportMissedView(const SimTime &current) const {
  const SimTime &last = see_time_;
  const bool next_cycle = current.cycle == last.cycle + 1;
  const bool next_stop = current.stopped == last.stopped + 1;
  const bool clock_restarted =
      current.cycle == last.cycle && last.stopped > 0 && current.stopped == 0;
  // A view is expected one cycle on, one stopped step on, or back at stopped count 0 in the same
  // cycle after a stop. For example, last (50, 3) with current (50, 0) passes, but (52, 0) is
  // reported.
  if (next_cycle || next_stop || clock_restarted) {
    return;
  }
  reporter_.error(SOURCE, __LINE__)
      << " missed cycles? last updated time = " << last << " current = " << current;
}

void CoachWorldModel::useServerStaminaRules() {
  stamina_.useRules(ServerParam::instance());
}

bool CoachWorldModel::openStaminaLog(const std::string &path) {
  return stamina_.openLog(path);
}

void CoachWorldModel::closeStaminaLog() {
  stamina_.closeLog();
}

void CoachWorldModel::takeHeardStamina() {
  // With no audio memory attached, nothing is heard.
  if (audio_memory_) {
    stamina_.hear(*audio_memory_, our_side_);
  }
}

void CoachWorldModel::refreshChangedPlayer(int unum, int type) {
  type_change_requests_.accepted(unum, type);
  // The request is answered for any type, but stamina is reset only for a valid type id.
  if (type >= 0 && type < playerTypeCount()) {
    stamina_.substituted(our_side_, unum, type);
  }
}

void CoachWorldModel::mergePlayers(const std::vector<SeenPlayer> &seen) {
  // Records of players seen again are moved, not copied, into the new list,
  // so a full view of known players costs no allocation.
  PlayerList merged;
  for (const SeenPlayer &player : seen) {
    const auto kept = std::find_if(players_.begin(), players_.end(), [&](const SeenPlayer &p) {
      return p.side == player.side && p.unum == player.unum;
    });
    // A player not kept before enters exactly as the view shows it, with its counts as seen.
    if (kept == players_.end()) {
      merged.push_back(player);
      continue;
    }
    updateRecord(*kept, player);
    // splice moves the node itself, so the record's address is kept. Records still in players_
    // belong to players missing from this view and are dropped by the swap.
    merged.splice(merged.end(), players_, kept);
  }
  players_.swap(merged);
}

void CoachWorldModel::splitBySide() {
  // Both teams' pointers are rebuilt, because the merge destroyed the records of players no longer
  // seen.
  left_.clearPlayers();
  right_.clearPlayers();
  for (const SeenPlayer &player : players_) {
    teamOn(player.side).addPlayer(&player);
  }
}

void CoachWorldModel::copyOpponentTypes() {
  // The analyzer may also turn a known type unknown again, when the motion
  // contradicts it: a substitution whose notice was lost.
  TeamState::TypeArray types;
  for (int unum = 1; unum <= PLAYERS_PER_TEAM; ++unum) {
    // Index unum - 1 holds player unum, for 1 to PLAYERS_PER_TEAM.
    types[unum - 1] = analyzer_.opponentType(unum);
  }
  theirs().takeTypes(types);
}

std::ostream &CoachWorldModel::print(std::ostream &os) const {
  os << "coach world " << time_ << '\n';
  os << "Ball: " << ball_.pos << ' ' << ball_.vel << '\n';
  // Players are printed in the order of the last view, which the merge keeps.
  for (const SeenPlayer &player : players_) {
    os << player << '\n';
  }
  return os << std::flush;
}

std::ostream &operator<<(std::ostream &os, const CoachWorldModel &world) {
  return world.print(os);
}

} // namespace zanto
