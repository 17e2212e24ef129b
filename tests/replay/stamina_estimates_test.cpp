// A coach's stamina log: read, laid beside the steps it belongs to, and
// compared with the truth.
#include "replay/estimate_overlay.h"
#include "replay/stamina_log_reader.h"
#include "replay/step_store.h"

#include <gtest/gtest.h>

namespace {

using replay::EstimateColumn;
using replay::EstimateOverlay;
using replay::StaminaEstimate;
using replay::StaminaLogReader;
using replay::StaminaLogResult;

// The reader's own header line, with a newline, which begins every valid log built in these tests.
const std::string HEADER = std::string(StaminaLogReader::HEADER) + "\n";

TEST(StaminaLogReader, ReadsEveryRow) {
  // The first row ends in CRLF and a blank line follows it, so the reader must accept \r\n and
  // skip empty lines. The nine columns are cycle, stopped, side, unum, type, stamina, effort,
  // recovery and capacity, and a capacity of -1 is taken as a value.
  const StaminaLogResult log = StaminaLogReader::read(
      HEADER + "11,3,r,4,12,7950.5,0.9,1,120000\r\n\n0,0,l,1,0,8000,1,1,-1\n");
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.rows.size(), 2u);
  const StaminaEstimate &row = log.rows[0];
  EXPECT_EQ(row.cycle, 11);
  EXPECT_EQ(row.stopped, 3);
  EXPECT_EQ(row.side, 'r');
  EXPECT_EQ(row.unum, 4);
  EXPECT_EQ(row.type, 12);
  EXPECT_DOUBLE_EQ(row.stamina, 7950.5);
  EXPECT_DOUBLE_EQ(row.effort, 0.9);
  EXPECT_DOUBLE_EQ(row.capacity, 120000.0);
  EXPECT_DOUBLE_EQ(log.rows[1].capacity, -1.0);
}

TEST(StaminaLogReader, RefusesWhatIsNotSuchALog) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "the stamina log is empty"},
      {"cycle,side,unum,stamina\n1,l,1,8000\n",
       "line 1: the header is \"cycle,side,unum,stamina\""},
      {HEADER + "1,0,l,1,0,8000,1,1\n", "line 2: \"1,0,l,1,0,8000,1,1\" does not have"},
      {HEADER + "1,0,l,1,0,8000,1,1,5,6\n", "line 2: \"1,0,l,1,0,8000,1,1,5,6\" does not have"},
      {HEADER + "1,0,x,1,0,8000,1,1,5\n", "has a bad cycle, stopped count, side, number or type"},
      {HEADER + "1,0,l,12,0,8000,1,1,5\n", "has a bad cycle, stopped count, side, number or type"},
      {HEADER + "-1,0,l,1,0,8000,1,1,5\n", "has a bad cycle, stopped count, side, number or type"},
      {HEADER + "1,0,l,1,0,abc,1,1,5\n", "has a bad stamina, effort, recovery or capacity"},
      {HEADER + "1,0,l,1,0,nan,1,1,5\n", "has a bad stamina, effort, recovery or capacity"},
      {HEADER + "1,0,l,1,0,8000,1,1,1e300\n", "has a bad stamina, effort, recovery or capacity"},
  };
  // Each case has to give an error that contains the expected text and must give no rows, so a
  // single bad line rejects the whole log.
  for (const auto &c : cases) {
    const StaminaLogResult log = StaminaLogReader::read(c.text);
    EXPECT_NE(log.error.find(c.error), std::string::npos) << c.text << " gave: " << log.error;
    EXPECT_TRUE(log.rows.empty()) << c.text;
  }
}

// All 22 players are on the field with the same stamina except index 21; the players run l 1 to l
// 11, then r 1 to r 11.
replay::Step stepAt(long cycle, double stamina) {
  replay::Step step;
  step.cycle = cycle;
  step.play_mode = "play_on";
  for (replay::PlayerSample &player : step.players) {
    player.on_field = true;
    player.stamina = stamina;
  }
  step.players[21].on_field = false; // r 11 is not there
  return step;
}

StaminaEstimate estimate(long cycle, int stopped, char side, int unum, double stamina) {
  StaminaEstimate row;
  row.cycle = cycle;
  row.stopped = stopped;
  row.side = side;
  row.unum = unum;
  row.stamina = stamina;
  // An effort of 0.8 shows up in the Effort column as 800, in thousandths.
  row.effort = 0.8;
  return row;
}

TEST(EstimateOverlay, MatchesRowsToTheirStepsAndCountsTheShareWithinTolerance) {
  replay::StepStore steps;
  steps.append(stepAt(10, 8000.0));
  steps.append(stepAt(11, 7000.0));
  steps.append(stepAt(11, 6000.0)); // the clock stood: cycle 11, stopped 1
  steps.append(stepAt(12, 5000.0));
  // Rows are matched on the pair (cycle, stopped). The step appended second at cycle 11 is stopped
  // 0 and the one appended third is stopped 1. The tolerance is 10% of 8000, which is 800, and a
  // difference of exactly 800 still counts as within.
  const std::vector<StaminaEstimate> rows = {
      estimate(11, 1, 'r', 4, 6799.0),  // 799 off: within
      estimate(11, 0, 'r', 4, 7900.0),  // 900 off: outside
      estimate(12, 0, 'l', 1, 5800.0),  // exactly 800 off: within
      estimate(12, 0, 'r', 11, 0.0),    // not on the field: not compared
      estimate(11, 2, 'l', 1, 6000.0),  // no third step at cycle 11
      estimate(13, 0, 'l', 1, 6000.0)}; // no cycle 13
  // The flag says the steps carry true stamina, and 8000 is stamina_max. Four rows match and two
  // do not, and the off-field r 11 row matches but is not compared. That leaves 2 within tolerance
  // out of 3, which prints as 66.7%.
  const EstimateOverlay overlay = EstimateOverlay::match(steps, rows, true, 8000.0);
  EXPECT_EQ(overlay.rowsMatched(), 4u);
  EXPECT_EQ(overlay.rowsUnmatched(), 2u);
  EXPECT_EQ(overlay.compared(), 3u);
  EXPECT_EQ(overlay.withinTolerance(), 2u);
  EXPECT_EQ(overlay.summary(),
            "stamina within 10% of stamina_max (800) in 66.7% of 3 player-steps");

  // r 4 is player 14: estimates at steps 1 and 2, the last one carried on.
  const int r4 = 11 + 3;
  // Known is 1 only at steps that have a row of their own; at step 3 the estimate from step 2 is
  // carried on while Known is 0.
  EXPECT_EQ(overlay.column(r4, EstimateColumn::Known), (std::vector<std::int32_t>{0, 1, 1, 0}));
  EXPECT_EQ(overlay.column(r4, EstimateColumn::Stamina),
            (std::vector<std::int32_t>{0, 7900, 6799, 6799}));
  EXPECT_EQ(overlay.column(r4, EstimateColumn::Effort),
            (std::vector<std::int32_t>{0, 800, 800, 800}));
  // Player 0 (l 1) is known only at step 3, from its row at cycle 12.
  EXPECT_EQ(overlay.column(0, EstimateColumn::Known), (std::vector<std::int32_t>{0, 0, 0, 1}));
}

TEST(EstimateOverlay, ALogWithoutStaminaHasNothingToCompare) {
  replay::StepStore steps;
  steps.append(stepAt(1, 0.0));
  // With false for the stamina flag the row still matches, so the overlay is not empty, but
  // nothing is compared.
  const EstimateOverlay overlay =
      EstimateOverlay::match(steps, {estimate(1, 0, 'l', 2, 8000.0)}, false, 8000.0);
  EXPECT_FALSE(overlay.empty());
  EXPECT_EQ(overlay.compared(), 0u);
  EXPECT_EQ(overlay.summary(), "no estimate could be compared with the log's stamina");
}

} // namespace
