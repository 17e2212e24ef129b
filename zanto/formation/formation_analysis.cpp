#include "zanto/formation/formation_analysis.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

/// The players nearest the ball that chase it.
const int CHASERS = 3;
/// A new line begins where the next home stands this much further up.
const double LINE_GAP = 4.5;
/// Samples of a player before its home counts, and views of the team
/// before a plan is named.
const long PLAYER_SAMPLES = 20;
const long TEAM_VIEWS = 100;
/// A player not seen for this many cycles has left the plan.
const long STALE_CYCLES = 300;
/// At least this many field players place a plan, and the mean of their
/// shares of samples near home must reach the least share: a team that
/// holds no posts has no plan.
const int LEAST_PLAYERS = 6;
const double LEAST_HOLDING = 0.35;
/// A new plan is taken once it held this many cycles, the first one sooner.
const long HOLD_CYCLES = 100;
const long FIRST_HOLD_CYCLES = 50;
/// A sample this far from the home is away from it. When the share of
/// players away, kept over the last thirty or so views, reaches the new plan
/// share, the team has changed its plan; the homes then take a while to
/// form again, before which no new change is looked for.
const double AWAY_DISTANCE = 6.0;
const double AWAY_RATE = 1.0 / 30.0;
const double NEW_PLAN_SHARE = 0.6;
const long NEW_PLAN_PAUSE = 150;
/// A player moving at this speed (metres per cycle) is on its way somewhere,
/// not at its post: its sample counts half.
const double RUNNING_SPEED = 0.5;
/// Samples this near the home inform the rate of following the ball.
const double FOLLOW_GATE = 2.5;
/// The usual height of the defensive line keeps about this many views.
const double DEFENSIVE_RATE = 1.0 / 300.0;
const long DEFENSIVE_VIEWS = 50;

bool isFinite(const Vec2D &v) {
  return v.isValid() && std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

FormationAnalysis::FormationAnalysis(Side side) : sign_(side == RIGHT ? -1.0 : 1.0) {
  last_seen_.fill(-1);
}

void FormationAnalysis::restart() {
  *this = FormationAnalysis(sign_ < 0.0 ? RIGHT : LEFT);
}

bool FormationAnalysis::observe(const TeamSnapshot &snapshot) {
  changed_ = false;
  if (!isFinite(snapshot.ball)) {
    return false;
  }
  const Vec2D ball = toPitch(snapshot.ball);
  observePlayers(snapshot, ball);
  ++views_;
  if (views_ % UPDATE_VIEWS != 0) {
    return false;
  }
  update(snapshot.cycle);
  return true;
}

void FormationAnalysis::observePlayers(const TeamSnapshot &snapshot, const Vec2D &ball) {
  std::array<Vec2D, PLAYERS_PER_TEAM> own;
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    const Vec2D &seen = snapshot.players[index];
    own[index] = isFinite(seen) ? toPitch(seen) : INVALID_VECTOR;
  }
  followDefensiveLine(own);
  markChasers(own, ball, snapshot.cycle);
  const Vec2D shift = follow_.shift(ball);
  int placed = 0;
  int away = 0;
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    if (!own[index].isValid()) {
      continue;
    }
    last_seen_[index] = snapshot.cycle;
    HomeTracker &home = homes_[index];
    const Vec2D sample = own[index] - shift;
    const double off = home.home().distance(sample);
    const Vec2D &velocity = snapshot.velocities[index];
    const double speed = isFinite(velocity) ? velocity.length() : 0.0;
    const double still = 1.0 / (1.0 + (speed / RUNNING_SPEED) * (speed / RUNNING_SPEED));
    if (!home.observe(snapshot.cycle, sample, still) || home.samples() <= PLAYER_SAMPLES) {
      continue;
    }
    ++placed;
    away += off > AWAY_DISTANCE ? 1 : 0;
    if (off < FOLLOW_GATE) {
      follow_.add(index + 1, ball, own[index]);
    }
  }
  watchForNewPlan(placed, away, snapshot.cycle);
}

// Most of the players away from their homes at once, for a while, is a new
// plan: what was seen of the old one is forgotten, and the homes form anew.
void FormationAnalysis::watchForNewPlan(int placed, int away, long cycle) {
  if (placed == 0) {
    return;
  }
  away_share_ += AWAY_RATE * (static_cast<double>(away) / placed - away_share_);
  if (away_share_ < NEW_PLAN_SHARE || plan_.empty() || cycle < forgotten_at_ + NEW_PLAN_PAUSE) {
    return;
  }
  for (HomeTracker &home : homes_) {
    home.forget();
  }
  forgotten_at_ = cycle;
  away_share_ = 0.0;
}

// The nearest few by a partial selection; a chaser is marked and takes no
// sample in this view.
void FormationAnalysis::markChasers(std::array<Vec2D, PLAYERS_PER_TEAM> &own, const Vec2D &ball,
                                    long cycle) {
  std::array<std::pair<double, int>, PLAYERS_PER_TEAM> near;
  int count = 0;
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    if (own[index].isValid()) {
      near[count++] = {own[index].squaredDistance(ball), index};
    }
  }
  const int chasers = std::min(CHASERS, count);
  std::partial_sort(near.begin(), near.begin() + chasers, near.begin() + count);
  for (int at = 0; at < chasers; ++at) {
    const int index = near[at].second;
    last_seen_[index] = cycle;
    own[index] = INVALID_VECTOR;
  }
}

void FormationAnalysis::followDefensiveLine(const std::array<Vec2D, PLAYERS_PER_TEAM> &own) {
  double deepest = INVALID_VALUE;
  for (const Vec2D &position : own) {
    if (position.isValid()) {
      deepest = std::min(deepest, position.x);
    }
  }
  if (deepest == INVALID_VALUE) {
    return;
  }
  formation_.defensive_line_x = deepest * sign_;
  ++defensive_views_;
  const double rate = std::max(DEFENSIVE_RATE, 1.0 / static_cast<double>(defensive_views_));
  formation_.usual_defensive_line_x += rate * (deepest * sign_ - formation_.usual_defensive_line_x);
  formation_.defensive_line_known = defensive_views_ >= DEFENSIVE_VIEWS;
}

LinePlan FormationAnalysis::currentPlan(long cycle) const {
  if (views_ < TEAM_VIEWS) {
    return LinePlan();
  }
  std::array<Vec2D, PLAYERS_PER_TEAM> placed;
  placed.fill(INVALID_VECTOR);
  int count = 0;
  int seen = 0;
  double holding = 0.0;
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    const HomeTracker &home = homes_[index];
    const bool fresh = last_seen_[index] >= 0 && cycle - last_seen_[index] <= STALE_CYCLES;
    seen += fresh ? 1 : 0;
    if (fresh && home.samples() >= PLAYER_SAMPLES) {
      placed[index] = home.home();
      holding += home.holding();
      ++count;
    }
  }
  if (count < seen || count < LEAST_PLAYERS || holding < LEAST_HOLDING * count) {
    return LinePlan();
  }
  LinePlan plan = LinePlan::split(placed, LINE_GAP);
  // All on one line is no plan: the players stand in a heap.
  if (plan.lines.size() < 2) {
    return LinePlan();
  }
  return plan;
}

void FormationAnalysis::update(long cycle) {
  follow_.refit();
  const LinePlan plan = currentPlan(cycle);
  if (plan == plan_) {
    candidate_since_ = -1;
  } else {
    if (candidate_since_ < 0 || plan != candidate_) {
      candidate_ = plan;
      candidate_since_ = cycle;
    }
    if (cycle - candidate_since_ >= (plan_.empty() ? FIRST_HOLD_CYCLES : HOLD_CYCLES)) {
      adopt(plan, cycle);
      candidate_since_ = -1;
    }
  }
  fillRoles(cycle);
}

void FormationAnalysis::adopt(const LinePlan &plan, long cycle) {
  plan_ = plan;
  changed_ = true;
  formation_.changed_at = cycle;
}

Vec2D FormationAnalysis::homeOf(int unum) const {
  if (!isUnum(unum) || homes_[unum - 1].samples() == 0) {
    return INVALID_VECTOR;
  }
  return toPitch(homes_[unum - 1].home());
}

void FormationAnalysis::fillRoles(long cycle) {
  formation_.updated_at = cycle;
  formation_.follow = follow_.rate();
  formation_.known = !plan_.empty();
  formation_.name = plan_.name();
  formation_.lines = plan_.lines;
  formation_.roles.clear();
  for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
    if (plan_.line[index] == 0) {
      continue;
    }
    FormationRole role;
    role.unum = index + 1;
    role.line = plan_.line[index];
    role.place = plan_.place[index];
    role.home = toPitch(homes_[index].home());
    formation_.roles.push_back(role);
  }
}

} // namespace zanto
