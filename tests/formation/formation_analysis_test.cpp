// The formation analysis of one team against a drilled team whose truth is
// known: homes that follow the ball, the three nearest chasing it.
#include "zanto/formation/formation_analysis.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/world/formation_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace zanto {
namespace {

using Homes = std::array<Vec2D, PLAYERS_PER_TEAM>;

// Uniform numbers are 1-based; numbers not listed stay INVALID_VECTOR, so the goalie's slot is
// invalid and the Drill skips it.
Homes homesOf(const std::vector<std::pair<int, Vec2D>> &table) {
  Homes homes;
  homes.fill(INVALID_VECTOR);
  for (const auto &[unum, home] : table) {
    homes[unum - 1] = home;
  }
  return homes;
}

// Own frame, the team's goal at x = -52.5.
const Homes FOUR_FOUR_TWO = homesOf({{2, {-32, -18}},
                                     {3, {-33, -6}},
                                     {4, {-33, 6}},
                                     {5, {-32, 18}},
                                     {6, {-16, -18}},
                                     {7, {-17, -6}},
                                     {8, {-17, 6}},
                                     {9, {-16, 18}},
                                     {10, {-3, -7}},
                                     {11, {-3, 7}}});
// Same forwards as FOUR_FOUR_TWO, but three backs and five midfielders.
const Homes THREE_FIVE_TWO = homesOf({{2, {-31, -12}},
                                      {3, {-32, 0}},
                                      {4, {-31, 12}},
                                      {5, {-17, -22}},
                                      {6, {-18, -10}},
                                      {7, {-19, 0}},
                                      {8, {-18, 10}},
                                      {9, {-17, 22}},
                                      {10, {-3, -7}},
                                      {11, {-3, 7}}});

/// A drilled team: each field player stands about a metre from its home
/// plus half the ball's depth and a fifth of its width; the three nearest
/// the ball chase it. The ball roams both halves.
class Drill {
public:
  // A fixed seed gives the same noise on every run.
  Drill(Side side, const Homes &homes, unsigned seed = 7)
      : side_(side), homes_(homes), random_(seed) {}

  void setHomes(const Homes &homes) { homes_ = homes; }

  // The ball follows two sines with periods of about 609 and 383 cycles, over x in ±42 and y in
  // ±26, so it roams both halves.
  TeamSnapshot next() {
    ++cycle_;
    const double t = static_cast<double>(cycle_);
    const Vec2D ball(42.0 * std::sin(t / 97.0), 26.0 * std::sin(t / 61.0 + 1.0));
    // Positions are worked out in the team's own frame and multiplied by sign. For RIGHT this
    // flips both x and y, so its own goal is also at x = -52.5 in its frame.
    const double sign = side_ == LEFT ? 1.0 : -1.0;
    TeamSnapshot snapshot;
    snapshot.cycle = cycle_;
    snapshot.ball = ball;
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<std::pair<double, int>> near;
    for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
      if (!homes_[index].isValid()) {
        continue;
      }
      const Vec2D own_ball = ball * sign;
      // With the ball at (20, 10) in the own frame, home (-32, -18) gives about (-22, -16), give
      // or take 1 per axis.
      Vec2D own(homes_[index].x + 0.5 * own_ball.x + noise(random_),
                homes_[index].y + 0.2 * own_ball.y + noise(random_));
      // Only x is clamped, to ±50, after the ball is followed.
      own.x = std::clamp(own.x, -50.0, 50.0);
      snapshot.players[index] = own * sign;
      near.emplace_back(snapshot.players[index].distance(ball), index);
    }
    // Sorted by distance to the ball, ties by index; the three nearest are put on the ball with
    // noise, so their homes are hidden in those views.
    std::sort(near.begin(), near.end());
    for (std::size_t at = 0; at < near.size() && at < 3; ++at) {
      snapshot.players[near[at].second] = ball + Vec2D(noise(random_), noise(random_));
    }
    return snapshot;
  }

private:
  Side side_;
  Homes homes_;
  std::mt19937 random_;
  long cycle_ = 0;
};

// Homes and both line values must be finite even when no plan is named.
void expectFinite(const Formation &formation) {
  for (const FormationRole &role : formation.roles) {
    EXPECT_TRUE(std::isfinite(role.home.x) && std::isfinite(role.home.y)) << role.unum;
  }
  EXPECT_TRUE(std::isfinite(formation.defensive_line_x));
  EXPECT_TRUE(std::isfinite(formation.usual_defensive_line_x));
}

TEST(FormationAnalysis, NamesTheDrilledPlanWithEachRoleAndHome) {
  // Both sides, the right one mirrored through the centre.
  for (const Side side : {LEFT, RIGHT}) {
    FormationAnalysis analysis(side);
    Drill drill(side, FOUR_FOUR_TWO);
    for (int view = 0; view < 800; ++view) {
      analysis.observe(drill.next());
    }
    const Formation &formation = analysis.formation();
    ASSERT_TRUE(formation.known);
    EXPECT_EQ("4-4-2", formation.name);
    EXPECT_EQ((std::vector<int>{4, 4, 2}), formation.lines);
    ASSERT_EQ(10u, formation.roles.size());
    const double sign = side == LEFT ? 1.0 : -1.0;
    for (const FormationRole &role : formation.roles) {
      // The true home in the field frame, flipped by sign for the right team.
      const Vec2D truth = FOUR_FOUR_TWO[role.unum - 1] * sign;
      EXPECT_LT(role.home.distance(truth), 1.5) << role.unum;
    }
    // Numbers fill the lines from the back, each from least y in the team's
    // own frame.
    const FormationRole &right_back = formation.roles.front();
    EXPECT_EQ(2, right_back.unum);
    EXPECT_EQ(1, right_back.line);
    EXPECT_EQ(1, right_back.place);
    const FormationRole &forward = formation.roles.back();
    EXPECT_EQ(11, forward.unum);
    EXPECT_EQ(3, forward.line);
    EXPECT_EQ(2, forward.place);
    // The follow factors match the Drill's 0.5 of the ball's depth and 0.2 of its width.
    EXPECT_NEAR(0.5, formation.follow.x, 0.1);
    EXPECT_NEAR(0.2, formation.follow.y, 0.1);
    EXPECT_TRUE(formation.defensive_line_known);
    // The deepest field player stands about 33 m from the centre when the
    // ball is there, and follows it.
    EXPECT_NEAR(-33.0 * sign, formation.usual_defensive_line_x, 6.0);
  }
}

TEST(FormationAnalysis, TellsASwitchOnceWithinAFewHundredCycles) {
  FormationAnalysis analysis(LEFT);
  Drill drill(LEFT, FOUR_FOUR_TWO);
  std::vector<std::pair<long, std::string>> changes;
  // Records the cycle and name of each update that reports a change.
  const auto play = [&](int views) {
    for (int view = 0; view < views; ++view) {
      const TeamSnapshot snapshot = drill.next();
      if (analysis.observe(snapshot) && analysis.changedAtLastUpdate()) {
        changes.emplace_back(snapshot.cycle, analysis.formation().name);
      }
    }
  };
  play(1000);
  drill.setHomes(THREE_FIVE_TWO);
  play(1000);
  // Exactly two changes: the first naming, then the switch.
  ASSERT_EQ(2u, changes.size());
  EXPECT_EQ("4-4-2", changes[0].second);
  EXPECT_LE(changes[0].first, 600);
  EXPECT_EQ("3-5-2", changes[1].second);
  // The homes switch after cycle 1000, and the change must be told within 400 cycles.
  EXPECT_GT(changes[1].first, 1000);
  EXPECT_LE(changes[1].first, 1400);
  // changed_at holds the cycle of the last change.
  EXPECT_EQ(changes[1].first, analysis.formation().changed_at);
}

// None of these may name a plan from too little, or give a home that is not
// a number.
TEST(FormationAnalysis, BadInputNamesNothingItCannotSee) {
  const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char *what;
    int views;
    std::function<void(TeamSnapshot &, long)> spoil;
    const char *name;
  } cases[] = {
      {"too few views", 80, [](TeamSnapshot &, long) {}, "unknown"},
      {"players missing from every other view", 1200,
       [](TeamSnapshot &s, long cycle) {
         for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
           // Each player drops out every other view, alternating with its neighbours, so about
           // half the team is seen in each view.
           if ((cycle + index) % 2 == 0) {
             s.players[index] = INVALID_VECTOR;
           }
         }
       },
       "4-4-2"},
      {"a team of eight", 800,
       [](TeamSnapshot &s, long) {
         // Indices 8 to 10 are uniform numbers 9 to 11; without them, 4-4-2 leaves backs 2 to 5
         // and midfielders 6 to 8, hence "4-3".
         s.players[8] = INVALID_VECTOR;
         s.players[9] = INVALID_VECTOR;
         s.players[10] = INVALID_VECTOR;
       },
       "4-3"},
      {"all stacked on one spot", 800,
       [](TeamSnapshot &s, long) {
         for (Vec2D &player : s.players) {
           player = Vec2D(-20.0, 3.0);
         }
       },
       "unknown"},
      {"scattered at random", 1500,
       [](TeamSnapshot &s, long cycle) {
         for (int index = 0; index < PLAYERS_PER_TEAM; ++index) {
           // Each player jumps to a new spot every cycle with no home to return to.
           const double seed = static_cast<double>(cycle * 11 + index);
           s.players[index] =
               Vec2D(50.0 * std::sin(seed * 12.9898), 32.0 * std::sin(seed * 78.233));
         }
       },
       "unknown"},
      {"positions that are not numbers", 400,
       [&](TeamSnapshot &s, long) {
         s.players[3] = Vec2D(NOT_A_NUMBER, 1.0);
         s.players[4] = Vec2D(std::numeric_limits<double>::infinity(), 1.0);
         // The ball is not a number whenever its x is positive, about half the views.
         s.ball = s.ball.x > 0.0 ? Vec2D(NOT_A_NUMBER, NOT_A_NUMBER) : s.ball;
       },
       "unknown"},
  };
  for (const auto &c : cases) {
    // Each case uses a fresh analysis and Drill for the right side.
    FormationAnalysis analysis(RIGHT);
    Drill drill(RIGHT, FOUR_FOUR_TWO);
    for (int view = 0; view < c.views; ++view) {
      TeamSnapshot snapshot = drill.next();
      c.spoil(snapshot, snapshot.cycle);
      analysis.observe(snapshot);
    }
    EXPECT_EQ(c.name, analysis.formation().name) << c.what;
    expectFinite(analysis.formation());
  }
}

// ---------------------------------------------------------------------------
// The world model's analysis picks the views of play.

class TrackerDrill {
public:
  // The tracker is turned on here; the off case in a later test turns it off again.
  TrackerDrill() { tracker_.enable(true); }

  /// One view at `time` in `mode`, the left team drilled, its goalie at
  /// `goalie`, the right team absent.
  ViewAnalysis::Findings view(const SimTime &time, const char *mode, const Vec2D &goalie) {
    PlayModeState play_mode;
    // The play mode is set from its text at this time before the view is analysed.
    play_mode.update(mode, time);
    const TeamSnapshot snapshot = drill_.next();
    // ours holds pointers into players_, so the vector must outlive analyze; the pointers are
    // taken only after every push_back, so no reallocation moves them.
    players_.clear();
    SeenPlayer keeper;
    keeper.side = LEFT;
    keeper.unum = 1;
    keeper.goalie = true;
    keeper.pos = goalie;
    players_.push_back(keeper);
    // Index 0 is skipped because its home is invalid; the keeper above stands at the goalie
    // position instead.
    for (int index = 1; index < PLAYERS_PER_TEAM; ++index) {
      SeenPlayer player;
      player.side = LEFT;
      player.unum = index + 1;
      player.pos = snapshot.players[index];
      players_.push_back(player);
    }
    AnalyzedView::PlayerRefs ours;
    for (const SeenPlayer &player : players_) {
      ours.push_back(&player);
    }
    // No right players are seen, so the right formation stays unknown.
    const AnalyzedView::PlayerRefs theirs;
    SeenBall ball;
    ball.pos = snapshot.ball;
    ViewAnalysis::Findings findings;
    tracker_.analyze(AnalyzedView{time, LEFT, play_mode, ball, ours, theirs}, findings);
    return findings;
  }

  FormationTracker &tracker() { return tracker_; }

private:
  FormationTracker tracker_;
  Drill drill_{LEFT, FOUR_FOUR_TWO};
  std::vector<SeenPlayer> players_;
};

TEST(FormationTracker, TakesOnlyConsecutiveViewsOfPlayAndLeavesTheGoalieOut) {
  TrackerDrill drill;
  std::vector<GameEvent> events;
  for (long cycle = 1; cycle <= 800; ++cycle) {
    // The goalie wanders up the pitch; it is no field player all the same.
    const Vec2D goalie(-50.0 + 0.1 * static_cast<double>(cycle % 900), 0.0);
    // The goalie's x runs from -50 to 30 over the 800 cycles.
    for (const GameEvent &event : drill.view(SimTime(cycle, 0), "play_on", goalie)) {
      events.push_back(event);
    }
  }
  const Formation &formation = drill.tracker().formationOf(LEFT);
  EXPECT_EQ("4-4-2", formation.name);
  // One event only: the left team going from unknown to 4-4-2.
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ(GameEvent::formationChanged(events[0].time, LEFT, "4-4-2", "unknown"), events[0]);
  EXPECT_EQ("unknown", drill.tracker().formationOf(RIGHT).name);
}

TEST(FormationTracker, NamesNothingFromSetPlaysNorFromViewsApart) {
  TrackerDrill set_plays;
  TrackerDrill apart;
  TrackerDrill off;
  off.tracker().enable(false);
  for (long cycle = 1; cycle <= 1000; ++cycle) {
    // Three trackers that must name nothing: one sees set plays only, one sees play_on views that
    // are never consecutive because time moves two cycles a step, and one is turned off.
    set_plays.view(SimTime(cycle, 0), cycle % 2 == 0 ? "kick_in_l" : "free_kick_r", Vec2D(-50, 0));
    apart.view(SimTime(2 * cycle, 0), "play_on", Vec2D(-50, 0));
    off.view(SimTime(cycle, 0), "play_on", Vec2D(-50, 0));
  }
  for (TrackerDrill *drill : {&set_plays, &apart, &off}) {
    EXPECT_FALSE(drill->tracker().formationOf(LEFT).known);
    // updated_at of -1 means the formation was never updated.
    EXPECT_EQ(-1, drill->tracker().formationOf(LEFT).updated_at);
  }
}

} // namespace
} // namespace zanto
