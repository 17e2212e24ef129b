// The outcome the practice server writes for programs that run many games (--result): one
// JSON line that agrees with the summary, and a clear stop when it cannot be written.
#include "scripted_game.h"
#include "server_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// With --side r, TeamA plays on the right with its coach and the opponent, named Others, plays on
// the left without one.
TEST(PracticeServerResult, OneLineThatAgreesWithTheSummary) {
  const std::string result = practice_test::temporaryFile("result.json");
  const practice_test::ScriptedGame game = practice_test::playScriptedGame(
      {"--param", "half_time=2", "--param", "kick_off_wait=5", "--side", "r", "--opponent",
       "Others", "--seed", "9", "--result", result},
      {});
  ASSERT_EQ(game.status, 0) << game.output;
  std::ifstream file(result);
  std::stringstream text;
  text << file.rdbuf();
  std::remove(result.c_str());
  int left = -1;
  int right = -1;
  // The score is read from the server's own summary, so the check holds whatever the seeded game
  // produced.
  const std::size_t ended = game.output.find("game ended: time_over at cycle 40, score ");
  ASSERT_NE(ended, std::string::npos) << game.output;
  ASSERT_EQ(std::sscanf(game.output.c_str() + ended,
                        "game ended: time_over at cycle 40, score %d - %d", &left, &right),
            2);
  // The JSON must match the summary exactly, one line ending in a newline, with the left and right
  // scores in the same order.
  EXPECT_EQ(text.str(), "{\"over\":true,\"cycle\":40,\"l\":{\"name\":\"Others\",\"score\":" +
                            std::to_string(left) +
                            ",\"coach\":false},\"r\":{\"name\":\"TeamA\",\"score\":" +
                            std::to_string(right) + ",\"coach\":true}}\n");
}

TEST(PracticeServerResult, AGameThatNeverBeganIsNotOver) {
  const std::string result = practice_test::temporaryFile("unplayed.json");
  practice_test::Program server;
  // With --port 0 and a connect_wait of 1, nobody connects and the server gives up before the game
  // begins.
  ASSERT_TRUE(server.start(PRACTICE_SERVER_PATH,
                           {"--port", "0", "--connect_wait", "1", "--result", result}));
  // A game that never began makes the server exit with status 1, yet the result file is still
  // written.
  EXPECT_EQ(server.wait(10000), 1) << server.output();
  std::ifstream file(result);
  std::string line;
  std::getline(file, line);
  std::remove(result.c_str());
  // The record shows the game as not over at cycle 0, gives the left team no name and shows
  // neither coach as connected.
  EXPECT_EQ(line, "{\"over\":false,\"cycle\":0,\"l\":{\"name\":\"\",\"score\":0,\"coach\":false},"
                  "\"r\":{\"name\":\"Opponents\",\"score\":0,\"coach\":false}}");
}

TEST(PracticeServerResult, AResultThatCannotBeWrittenFailsTheGame) {
  // The result directory does not exist, so writing the result fails after an otherwise normal
  // game.
  const practice_test::ScriptedGame game =
      practice_test::playScriptedGame({"--param", "half_time=2", "--param", "kick_off_wait=5",
                                       "--result", "/nonexistent/dir/result.json"},
                                      {});
  // The failed write turns the exit status into 1 and names the path in the output.
  EXPECT_EQ(game.status, 1);
  EXPECT_NE(game.output.find("practice_server: cannot write the result to "
                             "/nonexistent/dir/result.json"),
            std::string::npos)
      << game.output;
}

} // namespace
