// The game log: the grammar of the real server's text game log, and the log
// the practice server writes checked against it and against its transcript.

#include "game_log_grammar.h"
#include "scripted_game.h"
#include "server_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using practice_test::GameLogReading;
using practice_test::readGameLog;
using practice_test::readLines;

const std::string REAL_LOG = std::string(ZANTO_FIXTURES_DIR) + "/real_server_game_log.rcg";

std::string joined(const std::vector<std::string> &problems) {
  std::string text;
  for (const std::string &problem : problems) {
    text += problem + "\n";
  }
  return text;
}

TEST(GameLogGrammar, TheRealServersLogFollowsIt) {
  const GameLogReading reading = readGameLog(readLines(REAL_LOG));
  EXPECT_TRUE(reading.problems.empty()) << joined(reading.problems);
  EXPECT_EQ(reading.player_types, 18);
  ASSERT_EQ(reading.steps.size(), 35u);
  EXPECT_EQ(reading.steps[0].cycle, 1);
  EXPECT_EQ(reading.steps[0].play_modes, std::vector<std::string>{"kick_off_l"});
  EXPECT_EQ(reading.steps[4].cycle, 5);
  EXPECT_EQ(reading.steps[4].play_modes, std::vector<std::string>{"play_on"});
  EXPECT_EQ(reading.steps[8].play_modes, std::vector<std::string>{"free_kick_fault_l"});
  EXPECT_EQ(reading.steps.back().cycle, 8); // the clock stands after the fault
  // The other team's player U was of type U - 1 from the kick-off on.
  for (int unum = 2; unum <= 11; ++unum) {
    EXPECT_EQ(reading.steps[0].types[11 + unum - 1], unum - 1) << unum;
  }
}

struct Fault {
  const char *what;
  std::size_t line; // 1-based line to change; 0 appends
  std::string from; // the text replaced in it (empty: the whole line)
  std::string to;   // its replacement (for a whole line: empty erases it)
  std::size_t problem_line;
};

TEST(GameLogGrammar, NamesTheLineOfEachFault) {
  // The header, the first kick-off and the first show lines of play are enough.
  std::vector<std::string> sample = readLines(REAL_LOG);
  ASSERT_EQ(sample.size(), 60u);
  sample.resize(29);
  ASSERT_TRUE(readGameLog(sample).problems.empty());
  const std::vector<Fault> faults = {
      {"wrong version", 1, "ULG6", "ULG5", 1},
      {"a player type missing", 10, "", "", 10},
      {"a parameter without value", 3, "(pt_max 1)", "(pt_max)", 3},
      {"a player without focus point", 24, " (fp 0 0)", "", 24},
      {"a word for a position", 24, "-48.38", "left", 24},
      {"a state not in hexadecimal", 24, "0x9", "9", 24},
      {"eleven command counts", 24, "(c 0 0 0 0 1 0 0 0 0 0 0 0)", "(c 0 0 0 0 1 0 0 0 0 0 0)", 24},
      {"players out of order", 24, "((l 2)", "((l 3)", 24},
      {"a player missing", 24,
       " ((r 11) 10 0x1 9.3671 1.2489 0 0 0 0 (v h 90) (fp 0 0) "
       "(s 8000 0.863074 1 130600) (c 0 0 0 0 1 0 0 0 0 0 0 0))",
       "", 24},
      {"the cycle going back", 25, "(show 2 ", "(show 0 ", 25},
      {"a play mode stamped with another cycle", 28, "(playmode 5 ", "(playmode 6 ", 28},
      {"an unknown play mode", 28, "play_on", "playing", 28},
      {"a team line without score", 23, " 0 0)", " 0)", 23},
      {"a play mode with no show after it", 0, "", "(playmode 9 play_on)", 30},
  };
  for (const Fault &fault : faults) {
    std::vector<std::string> lines = sample;
    if (fault.line == 0) {
      lines.push_back(fault.to);
    } else if (fault.from.empty()) {
      lines.erase(lines.begin() + static_cast<long>(fault.line) - 1);
    } else {
      std::string &line = lines[fault.line - 1];
      const std::size_t at = line.find(fault.from);
      ASSERT_NE(at, std::string::npos) << fault.what;
      line.replace(at, fault.from.size(), fault.to);
    }
    const GameLogReading reading = readGameLog(lines);
    ASSERT_FALSE(reading.problems.empty()) << fault.what;
    EXPECT_EQ(reading.problems.front().rfind("line " + std::to_string(fault.problem_line) + ":", 0),
              0u)
        << fault.what << ": " << joined(reading.problems);
  }
}

/// What the transcript says happened at each step.
struct TranscriptStep {
  long cycle = -1;
  std::vector<std::string> referee;
  /// (side, unum, type): type -1 when the notice did not tell it.
  std::vector<std::array<int, 3>> notices;
};

std::map<long, TranscriptStep> readTranscriptSteps(const std::string &path) {
  std::map<long, TranscriptStep> steps;
  for (const std::string &line : readLines(path)) {
    std::istringstream fields(line);
    long step = 0;
    long cycle = 0;
    std::string direction;
    char side = '-';
    fields >> step >> cycle >> direction >> side;
    fields.get();
    std::string text;
    std::getline(fields, text);
    if (direction != "send") {
      continue;
    }
    TranscriptStep &entry = steps[step];
    int unum = 0;
    int type = -1;
    char referee[64] = {0};
    // The coach asks for no views: the transcript gives the step's cycle.
    entry.cycle = cycle;
    if (std::sscanf(text.c_str(), "(hear %*d referee %63[a-z_0-9])", referee) == 1) {
      std::string mode = referee;
      if (mode.rfind("goal_", 0) == 0) {
        mode = mode.substr(0, 6); // the play mode of a goal leaves out the score
      }
      entry.referee.push_back(mode);
    } else if (std::sscanf(text.c_str(), "(change_player_type %d %d)", &unum, &type) >= 1) {
      // The coach plays on the left: told with the type for its own players.
      entry.notices.push_back({type >= 0 ? 0 : 1, unum, type});
    }
  }
  return steps;
}

TEST(PracticeServerGameLog, FollowsTheGrammarAndTheTranscript) {
  const std::string log = practice_test::temporaryFile("game.rcg");
  const std::string transcript = practice_test::temporaryFile("transcript.txt");
  const practice_test::ScriptedGame game = practice_test::playScriptedGame(
      {"--param", "half_time=2", "--param", "kick_off_wait=5", "--sub", "5,4,13", "--sub",
       "1000,9,16", "--game_log", log, "--transcript", transcript},
      {"(change_player_type 2 3)"});
  ASSERT_EQ(game.status, 0) << game.output;
  EXPECT_NE(game.output.find("game log: " + log), std::string::npos) << game.output;
  // The summary tells what became of each substitution (the first one at half time).
  EXPECT_NE(game.output.find("--sub 5,4,13: player 4 became type 13 at cycle 20"),
            std::string::npos)
      << game.output;
  // Made after the first kick-off, it is listed with the player's true values before it.
  EXPECT_NE(game.output.find("in-game substitutions (each player's true values just before "
                             "it):\n    cycle 20: Opponents (r) 4 type 3 -> 13, stamina "),
            std::string::npos)
      << game.output;
  EXPECT_NE(game.output.find("--sub 1000,9,16: never happened: the game ended at cycle 40, "
                             "before cycle 1000"),
            std::string::npos)
      << game.output;
  EXPECT_NE(game.output.find("kick-off rule: at the first kick-off every field player still of "
                             "type 0 got an unused type:\n    TeamA (l): 3:1 4:2"),
            std::string::npos)
      << game.output;
  const GameLogReading reading = readGameLog(readLines(log));
  std::map<long, TranscriptStep> steps = readTranscriptSteps(transcript);
  std::remove(log.c_str());
  std::remove(transcript.c_str());

  EXPECT_TRUE(reading.problems.empty()) << joined(reading.problems);
  EXPECT_EQ(reading.player_types, 18);
  ASSERT_FALSE(steps.empty());
  // One show line per step; show i is step i + 1 (step 0 is the time before the first step).
  ASSERT_EQ(reading.steps.size(), static_cast<std::size_t>(steps.rbegin()->first));
  bool ball_moved = false;
  for (std::size_t i = 0; i < reading.steps.size(); ++i) {
    const TranscriptStep &told = steps[static_cast<long>(i) + 1];
    EXPECT_EQ(reading.steps[i].cycle, told.cycle) << "step " << i + 1;
    std::vector<std::string> modes = told.referee;
    if (i == 0 && modes.empty()) {
      modes.push_back("before_kick_off"); // the mode the game starts in, told by no text
    }
    EXPECT_EQ(reading.steps[i].play_modes, modes) << "step " << i + 1;
    ball_moved = ball_moved || reading.steps[i].ball_x != 0.0 || reading.steps[i].ball_y != 0.0;
  }
  EXPECT_TRUE(ball_moved);
  EXPECT_EQ(reading.steps.back().play_modes, std::vector<std::string>{"time_over"});

  // A change told at step k shows from show k on (a coach's change between
  // steps k and k + 1 at the latest there); the type alone for our players.
  auto typeAt = [&](long index, int player) {
    return index < 0 ? 0 : reading.steps[static_cast<std::size_t>(index)].types[player];
  };
  const long last = static_cast<long>(reading.steps.size()) - 1;
  int notices = 0;
  for (const auto &[step, told] : steps) {
    for (const auto &[side, unum, type] : told.notices) {
      ++notices;
      const int player = side * 11 + unum - 1;
      const long shown = std::min(step, last);
      if (type >= 0) {
        EXPECT_EQ(typeAt(shown, player), type) << "step " << step << " player " << unum;
      } else {
        EXPECT_NE(typeAt(shown, player), typeAt(step - 2, player))
            << "step " << step << " their player " << unum;
      }
    }
  }
  EXPECT_EQ(notices, 1 + 9 + 10 + 1); // ours, the kick-off rule's for both teams, the substitution
  // And every change in the log was told, at the step before the show or at its own.
  for (long i = 0; i <= last; ++i) {
    for (int player = 0; player < 22; ++player) {
      if (typeAt(i, player) == typeAt(i - 1, player)) {
        continue;
      }
      bool told = false;
      for (long step : {i, i + 1}) {
        for (const auto &notice : steps[step].notices) {
          told = told || (notice[0] * 11 + notice[1] - 1 == player);
        }
      }
      EXPECT_TRUE(told) << "show " << i << " player index " << player;
    }
  }
}

TEST(PracticeServerGameLog, StopsAtOnceWhenItCannotWriteWhatWasAskedFor) {
  for (const char *option : {"--game_log", "--replay"}) {
    practice_test::Program server;
    ASSERT_TRUE(
        server.start(PRACTICE_SERVER_PATH, {"--port", "0", option, "/nonexistent/dir/out"}));
    EXPECT_EQ(server.wait(10000), 1) << option;
    EXPECT_NE(server.output().find("cannot write the "), std::string::npos) << server.output();
    EXPECT_NE(server.output().find("/nonexistent/dir/out: No such file or directory"),
              std::string::npos)
        << server.output();
  }
}

} // namespace
