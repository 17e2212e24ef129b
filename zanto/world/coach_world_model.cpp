#include "zanto/world/coach_world_model.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace zanto {

namespace {

const char *const SOURCE = "global_world_model";

bool isUnum(int unum) {
  return 1 <= unum && unum <= 11;
}

int playerTypeCount() {
  return std::max(0, PlayerParam::instance().player_types());
}

/// A sum of two counts the server sets, kept within int whatever they are.
int sumWithinInt(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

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
  if (seen.pointing_count > 0) {
    ++kept.pointing_count;
    kept.pointing_dir = seen.pointing_dir;
  } else {
    kept.pointing_count = 0;
  }
  kept.tackle_count = seen.tackle_count > 0 ? kept.tackle_count + 1 : 0;
}

/// A start of play on known only within a range longer than this cannot
/// open a freeform window that holds for every start in it.
const long LONGEST_START_RANGE = 1000;

} // namespace

CoachWorldModel::CoachWorldModel()
    : time_(-1, 0), see_time_(-1, 0), our_side_(NEUTRAL), left_type_changes_(0),
      right_type_changes_(0), left_types_(), right_types_(), left_type_counts_(1, 11),
      right_type_counts_(1, 11), play_on_start_(0),
      freeform_allowance_(ServerParam::instance().say_coach_cnt_max()), freeform_sent_(0) {
  left_players_.reserve(22);
  right_players_.reserve(22);
  analyzer_.useParameters(&parameters_);
}

void CoachWorldModel::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  clock_.setReporter(reporter);
  analyzer_.setReporter(reporter);
  stamina_.setReporter(reporter);
}

void CoachWorldModel::attachAudioMemory(const boost::shared_ptr<AudioMemory> &memory) {
  audio_memory_ = memory;
}

void CoachWorldModel::assignOurSide(Side side) {
  our_side_ = side;
}

void CoachWorldModel::storeTeamName(Side side, const std::string &name) {
  if (name.empty()) {
    reporter_.error(SOURCE, __LINE__) << " *** ERROR *** Empty team name ";
  }
  if (side == LEFT) {
    left_team_name_ = name;
  } else if (side == RIGHT) {
    right_team_name_ = name;
  } else {
    reporter_.error(SOURCE, __LINE__) << " *** ERROR *** Invalid side = " << static_cast<int>(side);
  }
}

const std::string &CoachWorldModel::ourTeamName() const {
  return our_side_ == LEFT ? left_team_name_ : right_team_name_;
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
  if (type != -1 && (type < 0 || type >= playerTypeCount())) {
    reporter_.error(SOURCE, __LINE__) << " ***ERROR*** Illegal player type id " << type;
    return false;
  }

  // Types set before kick-off are the initial line-up, not substitutions.
  const int change = time_.cycle > 0 ? 1 : 0;
  if (side == LEFT) {
    left_types_[unum - 1] = type;
    left_type_changes_ += change;
    recountTypes(left_types_, left_type_counts_);
  } else {
    right_types_[unum - 1] = type;
    right_type_changes_ += change;
    recountTypes(right_types_, right_type_counts_);
  }

  if (side != our_side_ && type == -1) {
    analyzer_.restart(unum);
  }
  stamina_.substituted(side, unum, type);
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
  return side == LEFT ? left_types_[unum - 1] : right_types_[unum - 1];
}

void CoachWorldModel::applyPlayMode(const PlayModeState &mode, const SimTime &time) {
  // A call held back on the way behind a later one is already superseded.
  const SimTime &word = inference_.refereeMode().time();
  if (time.cycle < word.cycle) {
    std::ostringstream line;
    line << "referee's call of " << time << " came after the one of " << word << ": ignored";
    debug_logger.logText(DebugLogger::WORLD, "%s", line.str().c_str());
    return;
  }
  inference_.heardReferee(mode);
  takePlayMode(mode, time);
}

void CoachWorldModel::takePlayMode(const PlayModeState &mode, const SimTime &time) {
  stamina_.playModeChanged(play_mode_.kind(), mode.kind(), time.cycle);
  time_ = time;
  play_mode_ = mode;

  if (mode.kind() == BeforeKickOff) {
    left_type_changes_ = 0;
    right_type_changes_ = 0;
    const ServerParam &sp = ServerParam::instance();
    // Each new pair of halves brings a fresh freeform allowance. A zero
    // game length has no such pairs.
    const long game_length = static_cast<long>(sp.nr_normal_halfs()) * sp.half_time();
    if (time.cycle > 0 && game_length > 0 && time.cycle % game_length == 0) {
      reporter_.error() << "coach: " << time << " add new freeform allowed";
      freeform_allowance_ = sumWithinInt(freeform_allowance_, sp.say_coach_cnt_max());
    }
  } else if (mode.kind() == PlayOn) {
    play_on_start_ = static_cast<int>(time.cycle);
    play_on_earliest_start_ = play_on_start_;
  }
}

void CoachWorldModel::correctPlayMode(const PlayModeInference::Correction &correction) {
  std::ostringstream what;
  PlayModeState mode = play_mode_;
  switch (correction.guess) {
  case PlayModeInference::Guess::PlayOn:
    mode.update("play_on", time_);
    takePlayMode(mode, time_);
    play_on_start_ = static_cast<int>(correction.play_on_latest);
    play_on_earliest_start_ = static_cast<int>(correction.play_on_earliest);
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

void CoachWorldModel::resetFreeformAllowance() {
  freeform_allowance_ = ServerParam::instance().say_coach_cnt_max();
}

bool CoachWorldModel::freeformAllowedNow() const {
  // Before the server has taken the coach, nothing may be said.
  if (our_side_ == NEUTRAL) {
    return false;
  }
  if (freeform_allowance_ >= 0 && freeform_sent_ >= freeform_allowance_) {
    return false;
  }
  // A stop that only the views showed may be wrong; the server refuses a
  // freeform message in play on outside its window.
  const bool may_be_play_on =
      play_mode_.kind() == PlayOn || (inference_.guess() != PlayModeInference::Guess::None &&
                                      inference_.refereeMode().kind() == PlayOn);
  return !may_be_play_on || playOnWindowOpen();
}

// Open when it is open for every cycle at which play on may have begun.
bool CoachWorldModel::playOnWindowOpen() const {
  if (play_on_start_ - play_on_earliest_start_ > LONGEST_START_RANGE) {
    return false;
  }
  for (long start = play_on_earliest_start_; start <= play_on_start_; ++start) {
    if (!playOnWindowOpenSince(start)) {
      return false;
    }
  }
  return true;
}

bool CoachWorldModel::playOnWindowOpenSince(long start) const {
  const ServerParam &sp = ServerParam::instance();
  const long waited = time_.cycle - start;
  if (waited <= sp.freeform_wait_period()) {
    return false;
  }
  // Without a wait period there is no send window to repeat: once play has
  // gone on for a cycle, sending is always allowed.
  if (sp.freeform_wait_period() == 0) {
    return true;
  }
  return waited % sp.freeform_wait_period() < sp.freeform_send_period();
}

void CoachWorldModel::countFreeformSent() {
  ++freeform_sent_;
}

void CoachWorldModel::advanceClock(long cycle, bool by_see_global) {
  clock_.advance(cycle, by_see_global, clockStandsStill());
}

bool CoachWorldModel::clockMovesOn(long cycle, bool by_see_global) const {
  return clock_.movesOn(cycle, by_see_global, clockStandsStill());
}

bool CoachWorldModel::clockStandsStill() const {
  return play_mode_.isCycleStoppedMode() || inference_.clockStands();
}

CoachWorldModel::Events CoachWorldModel::absorbVisual(const CoachVisualSensor &sensor,
                                                      const SimTime &given) {
  SimTime current = given;
  const ViewFilter::Verdict verdict =
      view_filter_.sort(current, see_time_, sensor, ball_, players_);
  if (verdict == ViewFilter::Verdict::Older || verdict == ViewFilter::Verdict::Repeated) {
    if (verdict == ViewFilter::Verdict::Repeated) {
      time_ = current;
    }
    view_filter_.passOver(verdict, current, see_time_);
    return Events();
  }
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
  reportMissedView(current);
  // Every view is a step of the players, a repeated time as well.
  followStamina(sensor.players(), current);

  time_ = current;
  if (current == see_time_) {
    return Events();
  }
  see_time_ = current;

  if (!sensor.leftTeamName().empty()) {
    left_team_name_ = sensor.leftTeamName();
  }
  if (!sensor.rightTeamName().empty()) {
    right_team_name_ = sensor.rightTeamName();
  }
  ball_ = sensor.ball();

  mergePlayers(sensor.players());
  splitBySide();

  if (current.cycle > 0 && !parameters_reported_) {
    reportMissingParameters();
  }
  if (const std::optional<PlayModeInference::Correction> correction =
          inference_.observe(current, ball_, play_mode_)) {
    correctPlayMode(*correction);
  }

  if (!type_analysis_) {
    return Events();
  }
  Events events = analyzer_.update(analyzedView());
  copyOpponentTypes();
  return events;
}

AnalyzedView CoachWorldModel::analyzedView() const {
  const bool left = our_side_ == LEFT;
  return AnalyzedView{time_,
                      our_side_,
                      play_mode_,
                      ball_,
                      left ? left_players_ : right_players_,
                      left ? right_players_ : left_players_};
}

void CoachWorldModel::passOverOlderView(const SimTime &time) {
  view_filter_.passOver(ViewFilter::Verdict::Older, time, see_time_);
}

// Once the game runs, the parameters the server sends after registration
// have come or never will.
void CoachWorldModel::reportMissingParameters() {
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
  if (next_cycle || next_stop || clock_restarted) {
    return;
  }
  reporter_.error(SOURCE, __LINE__)
      << " missed cycles? last updated time = " << last << " current = " << current;
}

void CoachWorldModel::followStamina(const std::vector<SeenPlayer> &seen, const SimTime &current) {
  const PlayerTypeAnalyzer::Evidence *candidates =
      type_analysis_ ? &analyzer_.opponents() : nullptr;
  stamina_.followTypes(LEFT, left_types_, our_side_ == RIGHT ? candidates : nullptr);
  stamina_.followTypes(RIGHT, right_types_, our_side_ == LEFT ? candidates : nullptr);
  stamina_.observe(current, seen);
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
  if (audio_memory_) {
    stamina_.hear(*audio_memory_, our_side_);
  }
}

void CoachWorldModel::refreshChangedPlayer(int unum, int type) {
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
    if (kept == players_.end()) {
      merged.push_back(player);
      continue;
    }
    updateRecord(*kept, player);
    merged.splice(merged.end(), players_, kept);
  }
  players_.swap(merged);
}

void CoachWorldModel::splitBySide() {
  left_players_.clear();
  right_players_.clear();
  for (const SeenPlayer &player : players_) {
    (player.side == LEFT ? left_players_ : right_players_).push_back(&player);
  }
}

void CoachWorldModel::copyOpponentTypes() {
  // The analyzer may also turn a known type unknown again, when the motion
  // contradicts it: a substitution whose notice was lost.
  TypeArray &types = our_side_ == LEFT ? right_types_ : left_types_;
  for (int unum = 1; unum <= 11; ++unum) {
    types[unum - 1] = analyzer_.opponentType(unum);
  }
  if (our_side_ == RIGHT) {
    recountTypes(left_types_, left_type_counts_);
  } else {
    recountTypes(right_types_, right_type_counts_);
  }
}

void CoachWorldModel::recountTypes(const TypeArray &types, std::vector<int> &counts) {
  counts.assign(playerTypeCount(), 0);
  for (const int type : types) {
    // A type recorded under a larger set of types than the current one has
    // no slot to count in.
    if (type >= 0 && type < static_cast<int>(counts.size())) {
      ++counts[type];
    }
  }
}

std::ostream &CoachWorldModel::print(std::ostream &os) const {
  os << "coach world " << time_ << '\n';
  os << "Ball: " << ball_.pos << ' ' << ball_.vel << '\n';
  for (const SeenPlayer &player : players_) {
    os << player << '\n';
  }
  return os << std::flush;
}

std::ostream &operator<<(std::ostream &os, const CoachWorldModel &world) {
  return world.print(os);
}

} // namespace zanto
