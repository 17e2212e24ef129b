/*
 * Feeds a stamina model from the world model's steps. At each seen step, both teams' types go in
 * first: a known id, or, for an unnamed opponent, the candidates the analyzer has not ruled out.
 * Then the players go in, usually kept until something asks. Most entry points call catchUp first,
 * so a kept view is followed under the model, types and log in force when it came, before anything
 * replaces them. Half kick-offs and substitutions refresh the model, and heard reports are taken
 * once each, counted per report time.
 */
#include "zanto/world/stamina_tracker.h"

#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/visual/seen_player.h"
#include "zanto/world/player_type_analyzer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace zanto {

namespace {

// The stamina rules pass through sanitized before the model gets them; the type rules go in as the
// parameters give them.
std::unique_ptr<StaminaModel> modelFor(const ServerParam &sp) {
  return std::make_unique<StaminaModel>(StaminaRules::fromServerParam(sp).sanitized(),
                                        TypeRules::fromServerParam(sp));
}

} // namespace

StaminaTracker::StaminaTracker()
    : model_(modelFor(ServerParam::instance())),
      periods_(MatchPeriods::fromServerParam(ServerParam::instance())) {}

// Follows a still-kept view before the members are destroyed, so its rows reach the log.
StaminaTracker::~StaminaTracker() {
  catchUp();
}

void StaminaTracker::useRules(const ServerParam &sp) {
  // The kept view is followed under the old model before it is replaced.
  catchUp();
  model_ = modelFor(sp);
  periods_ = MatchPeriods::fromServerParam(sp);
  // Forgets what the old model was told of each player's type.
  for (auto &team : applied_) {
    team.fill(AppliedType());
  }
}

bool StaminaTracker::openLog(const std::string &path) {
  // A view kept before opening is followed first, so it writes no rows into the new file.
  catchUp();
  if (log_.open(path)) {
    return true;
  }
  // errno is copied at once, since writing the report may change it.
  const int error = errno;
  reporter_.error() << "coach: ***WARNING*** cannot write the stamina log " << path << ": "
                    << std::strerror(error) << "; the coach goes on without it.";
  return false;
}

void StaminaTracker::closeLog() {
  catchUp();
  log_.close();
}

const StaminaModel &StaminaTracker::model() const {
  catchUp();
  return *model_;
}

// ---------------------------------------------------------------------------
// The world model's analysis

void StaminaTracker::stepSeen(const SeenStep &step) {
  // The analyzer judges opponents only, so its evidence goes just to the side that is not ours,
  // and only while it is enabled.
  const Evidence *candidates =
      analyzer_ != nullptr && analyzer_->enabled() ? &analyzer_->opponents() : nullptr;
  followTypes(LEFT, step.left.types(), step.our_side == RIGHT ? candidates : nullptr);
  followTypes(RIGHT, step.right.types(), step.our_side == LEFT ? candidates : nullptr);
  // Types go in before the players, so this step is followed under its own types.
  observe(step.time, step.players);
}

void StaminaTracker::typeRecorded(Side side, int unum, int type, Side /*our_side*/) {
  substituted(side, unum, type);
}

// What the views tell of stamina is followed step by step, not per merged view.
void StaminaTracker::analyze(const AnalyzedView & /*view*/, Findings & /*findings*/) {}

// ---------------------------------------------------------------------------
// Types

void StaminaTracker::followTypes(Side side, const TypeArray &types, const Evidence *evidence) {
  catchUp();
  if (side != LEFT && side != RIGHT) {
    return;
  }
  for (int unum = 1; unum <= PLAYERS_PER_TEAM; ++unum) {
    const int type = types[unum - 1];
    const TypeEvidence *of_player = evidence != nullptr ? &(*evidence)[unum - 1] : nullptr;
    // A known type already applied is skipped; -1 always goes on, and applyCandidates makes its
    // own check for a change.
    if (type >= 0 && applied_[sideIndex(side)][unum - 1].id == type) {
      continue;
    }
    applyType(side, unum, type, of_player);
  }
}

void StaminaTracker::applyType(Side side, int unum, int type, const TypeEvidence *evidence) {
  if (type < 0) {
    applyCandidates(side, unum, evidence);
    return;
  }
  // A type the server never described is a case the model handles (the
  // default type stands in), not an error to report.
  model_->setType(side, unum, PlayerTypeSet::instance().describedType(type));
  AppliedType &applied = applied_[sideIndex(side)][unum - 1];
  applied.id = type;
  // An empty ruled_out lets a later fall back to -1 compare against no earlier evidence.
  applied.ruled_out.clear();
}

void StaminaTracker::applyCandidates(Side side, int unum, const TypeEvidence *evidence) {
  static const std::vector<int> NONE_RULED_OUT;
  const std::vector<int> &ruled_out = evidence != nullptr ? evidence->ruled_out : NONE_RULED_OUT;
  AppliedType &applied = applied_[sideIndex(side)][unum - 1];
  // Unchanged candidates skip the rebuild. For example, id -1 with ruled_out {0,1,0} met again
  // with {0,1,0} returns here.
  if (applied.id == -1 && applied.ruled_out == ruled_out) {
    return;
  }
  candidates_.clear();
  for (const auto &entry : PlayerTypeSet::instance().types()) {
    const int id = entry.first;
    // Ids outside ruled_out stay candidates. With ruled_out sized 3, type 5 is kept.
    const bool out = id >= 0 && id < static_cast<int>(ruled_out.size()) && ruled_out[id] != 0;
    if (!out) {
      candidates_.push_back(&entry.second);
    }
  }
  // Every type ruled out: the analysis starts over, and so do the candidates.
  model_->setCandidates(side, unum, candidates_);
  applied.id = -1;
  // Stored for the comparison at the next step.
  applied.ruled_out = ruled_out;
}

void StaminaTracker::substituted(Side side, int unum, int type) {
  catchUp();
  if (!isPlayer(side, unum)) {
    return;
  }
  // Null evidence with type -1 makes every described type a candidate.
  applyType(side, unum, type, nullptr);
  model_->refreshPlayer(side, unum);
}

// No catchUp here: applied_ changes only through calls that catch up themselves.
int StaminaTracker::typeOf(Side side, int unum) const {
  return isPlayer(side, unum) ? applied_[sideIndex(side)][unum - 1].id : -1;
}

// ---------------------------------------------------------------------------
// Views and play modes

void StaminaTracker::observe(const SimTime &time, const std::vector<SeenPlayer> &players) {
  catchUp();
  // While the debug log takes world records, the view is followed now, so its lines keep their
  // place; otherwise the players are copied, because the step's references last one call.
  if (debug_logger.isEnabled(DebugLogger::WORLD)) {
    follow(time, players, true);
    return;
  }
  kept_time_ = time;
  kept_players_ = players;
  view_kept_ = true;
}

void StaminaTracker::catchUp() const {
  if (!view_kept_) {
    return;
  }
  // Cleared before following, so a view is followed at most once.
  view_kept_ = false;
  // The debug log did not take world records when the view came.
  follow(kept_time_, kept_players_, false);
}

void StaminaTracker::follow(const SimTime &time, const std::vector<SeenPlayer> &players,
                            bool debug_records) const {
  model_->observe(time, players);
  record(time, players, debug_records);
}

// The stopped count of a row is the number of views of its cycle before it:
// the server's step within the cycle, whether or not the coach's clock
// counted the stop.
void StaminaTracker::record(const SimTime &time, const std::vector<SeenPlayer> &players,
                            bool debug_records) const {
  // The count runs even with no log open, so a log opened in mid-cycle still numbers right. Three
  // views at cycle 100 get stopped counts 0, 1 and 2; a view at 101 gets 0 again.
  if (time.cycle == view_cycle_) {
    ++views_in_cycle_;
  } else {
    view_cycle_ = time.cycle;
    views_in_cycle_ = 0;
  }
  if (!debug_records && !log_.isOpen()) {
    return;
  }
  for (const SeenPlayer &player : players) {
    if (!isPlayer(player.side, player.unum)) {
      continue;
    }
    const StaminaEstimate &estimate = model_->estimate(player.side, player.unum);
    const int type = typeOf(player.side, player.unum);
    if (debug_records) {
      debug_logger.logText(DebugLogger::WORLD,
                           "stamina %c %d type %d: stamina %.1f effort %.3f recovery %.3f "
                           "capacity %.0f%s",
                           player.side == LEFT ? 'l' : 'r', player.unum, type, estimate.stamina,
                           estimate.effort, estimate.recovery, estimate.capacity,
                           estimate.guessed_steps > 0 ? " (guessed steps)" : "");
    }
    log_.writeRow(time.cycle, views_in_cycle_, player.side, player.unum, type, estimate);
  }
}

void StaminaTracker::playModeChanged(PlayModeKind before, PlayModeKind after, long cycle) {
  catchUp();
  if (after != KickOff) {
    return;
  }
  // A kick-off after a goal is no half's start; one whose announcement of
  // the break was lost is known by its cycle.
  const bool after_break = before == BeforeKickOff || before == HalfTime || before == TimeExtended;
  // A kick-off at a half-start cycle after play on (break notice lost) refreshes once; a second
  // kick-off at the same cycle is caught by last_half_start_. Other kick-offs outside a break
  // return.
  if (!after_break && (!periods_.isHalfStart(cycle) || cycle == last_half_start_)) {
    return;
  }
  last_half_start_ = cycle;
  // Normal halves refresh everything; extra halves refresh only the capacities.
  if (periods_.isNormalTime(cycle)) {
    model_->refreshAll();
  } else {
    model_->refreshCapacities();
  }
}

// ---------------------------------------------------------------------------
// Heard reports

void StaminaTracker::hear(const AudioMemory &memory, Side our_side) {
  catchUp();
  if (our_side != LEFT && our_side != RIGHT) {
    return;
  }
  const StaminaRules &rules = model_->stepRules().rules();
  // NaN marks the quantity a report does not carry.
  const double none = std::numeric_limits<double>::quiet_NaN();
  takeReports(memory.stamina(), memory.staminaTime(), stamina_taken_time_, stamina_taken_,
              [&](int sender, double rate, const SimTime &said) {
                model_->hear(our_side, sender, rate * rules.stamina_max, none, said);
              });
  takeReports(memory.recovery(), memory.recoveryTime(), recovery_taken_time_, recovery_taken_,
              [&](int sender, double rate, const SimTime &said) {
                // The rate maps recover_min..recover_init linearly. With 0.5 and 1.0, rate 0.6
                // gives 0.8.
                const double recovery =
                    rules.recover_min + rate * (rules.recover_init - rules.recover_min);
                model_->hear(our_side, sender, none, recovery, said);
              });
}

// Reports accumulate under one time, and a new time starts the count over. Say two reports of time
// T were taken and the memory now holds three: only index 2 is handed on. Non-finite rates are
// skipped but still counted as taken.
template <typename Report, typename Take>
void StaminaTracker::takeReports(const std::vector<Report> &reports, const SimTime &said,
                                 SimTime &taken_time, std::size_t &taken, Take take) {
  // A negative cycle means no report has come yet.
  if (said.cycle < 0) {
    return;
  }
  if (said != taken_time) {
    taken_time = said;
    taken = 0;
  }
  for (std::size_t i = taken; i < reports.size(); ++i) {
    if (std::isfinite(reports[i].rate)) {
      take(reports[i].sender, reports[i].rate, said);
    }
  }
  taken = reports.size();
}

const StaminaEstimate &StaminaTracker::estimate(Side side, int unum) const {
  // A kept view is followed first, so the estimate includes it.
  catchUp();
  return model_->estimate(side, unum);
}

} // namespace zanto
