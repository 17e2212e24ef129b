// scripts/compare_stamina.awk: a coach's stamina log against the game log's
// truth, on small hand-made files.

#include "scripted_game.h"
#include "server_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A log whose first line differs from this header is refused as not a stamina log.
const char *const HEADER = "cycle,stopped,side,unum,type,stamina,effort,recovery,capacity\n";

// One show's player: "((l 2) TYPE STATE x y vx vy body neck ... (s ...) (c ...))".
std::string shownPlayer(const std::string &who, const std::string &state,
                        const std::string &values) {
  // In these tests the goalie l 1 is shown with state 0x9 and field players with 0x1. The four
  // values after s are stamina, effort, recovery and capacity, in that order, matching the
  // estimate columns they are compared with.
  return " ((" + who + ") 1 " + state + " -40 0 0 0 0 0 (v h 90) (fp 0 0) (s " + values +
         ") (c 0 0 0 0 0 0 0 0 0 0 0))";
}

struct Comparison {
  int status = -1;
  std::string output;
};

// Writes both texts to temporary files, runs the awk script on them through /usr/bin/env, and
// keeps the exit status and output. The status stays -1 when awk cannot start, and wait also gives
// -1 if it runs past ten seconds.
Comparison compare(const std::string &estimates, const std::string &game_log) {
  const std::string csv = practice_test::temporaryFile("stamina.csv");
  const std::string log = practice_test::temporaryFile("stamina.rcg");
  std::ofstream(csv) << estimates;
  std::ofstream(log) << game_log;
  practice_test::Program awk;
  Comparison result;
  if (awk.start("/usr/bin/env",
                {"awk", "-f", ZANTO_SCRIPTS_DIR "/compare_stamina.awk", csv, log})) {
    result.status = awk.wait(10000);
    result.output = awk.output();
  }
  // The files are removed whether or not awk ran.
  std::remove(csv.c_str());
  std::remove(log.c_str());
  return result;
}

TEST(StaminaComparison, LastViewOfEachCycleAgainstItsLastShowWithoutGoalies) {
  // stamina_max 8000 (tolerance 800), stamina_capacity 100000 (tolerance 5000).
  const std::string estimates = std::string(HEADER) +
                                "0,0,l,2,1,1000,1,1,1000\n"       // cycle 0: before play
                                "1,0,l,1,0,0,1,0,0\n"             // the goalie
                                "1,0,l,2,1,5000,1,1,130600\n"     // replaced by the next view
                                "1,1,l,2,1,7900,1,1,130600\n"     // all three within
                                "1,0,r,3,2,2000,0.8,0.9,120000\n" // all three out by a little
                                "2,0,l,2,1,7000,1,0.94,130600\n"  // recovery only
                                "2,0,r,4,2,8000,1,1,130600\n";    // not in the log
  const std::string game_log =
      "ULG6\n(server_param (stamina_capacity 100000) (stamina_inc_max 45) (stamina_max 8000))\n"
      "(show 0 ((b) 0 0 0 0)" +
      shownPlayer("l 2", "0x1", "8000 1 1 130600") + ")\n" + "(show 1 ((b) 0 0 0 0)" +
      shownPlayer("l 1", "0x9", "8000 1 1 130600") + shownPlayer("l 2", "0x1", "100 1 1 130600") +
      shownPlayer("r 3", "0x1", "2900 0.8 1 1") + ")\n" + "(show 1 ((b) 0 0 0 0)" +
      shownPlayer("l 1", "0x9", "8000 1 1 130600") + shownPlayer("l 2", "0x1", "7150 1 1 126000") +
      shownPlayer("r 3", "0x1", "2900 0.8 0.96 114000") + ")\n" + "(show 2 ((b) 0 0 0 0)" +
      shownPlayer("l 2", "0x1", "7900 1 0.9 125000") + ")\n";
  // Three player-cycles count: l 2 and r 3 at cycle 1, and l 2 at cycle 2; cycle 0, the goalie and
  // r 4 drop out. At cycle 1, l 2's last view (7900, 1, 130600) meets the last show (7150, 1,
  // 126000): 750 ≤ 800, 0 ≤ 0.05 and 4600 ≤ 5000, all within. r 3 misses by 900, 0.06 and 6000. At
  // cycle 2, l 2 misses stamina by 900 and capacity by 5600 but recovery by only 0.04. That gives
  // 1, 2 and 1 hits out of 3.
  const Comparison result = compare(estimates, game_log);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output,
            "stamina estimates against the server's truth over 3 player-cycles (goalies left "
            "out): stamina within 10% of stamina_max 33.3% (1), recovery within 0.05 66.7% (2), "
            "capacity within 5% 33.3% (1)\n");
}

TEST(StaminaComparison, WithoutServerParametersTheDefaultsHold) {
  // 7300 against 8000 is within 10% of 8000; 125000 against 130600 within 5% of 130600.
  const Comparison result =
      compare(std::string(HEADER) + "5,0,r,9,3,7300,1,1,125000\n",
              "ULG6\n(show 5 ((b) 0 0 0 0)" + shownPlayer("r 9", "0x1", "8000 1 1 130600") + ")\n");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("over 1 player-cycles"), std::string::npos) << result.output;
  // The number in brackets is the count of hits behind the percentage.
  EXPECT_NE(result.output.find("stamina_max 100.0% (1)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("capacity within 5% 100.0% (1)"), std::string::npos)
      << result.output;
}

TEST(StaminaComparison, FilesThatCannotBeComparedAreNamedAndFail) {
  const std::string show =
      "(show 3 ((b) 0 0 0 0)" + shownPlayer("l 2", "0x1", "8000 1 1 130600") + ")\n";
  const struct {
    std::string estimates;
    const char *said;
  } cases[] = {
      {"cycle,side,unum,stamina\n3,l,2,8000\n", "is not a stamina log (its header: cycle,side,"},
      {std::string(HEADER) + "4,0,l,2,1,8000,1,1,130600\n", "no player-cycle in both files"},
      {std::string(HEADER), "no player-cycle in both files"},
  };
  for (const auto &c : cases) {
    // Every case is checked against the same single show at cycle 3, so a row at cycle 4, or no
    // row at all, leaves nothing to compare and awk must exit with status 1.
    const Comparison result = compare(c.estimates, "ULG6\n" + show);
    EXPECT_EQ(result.status, 1) << c.said;
    EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
  }
}

} // namespace
