// zanto_replay as a user runs it: a page for a good log, one clear error
// line and no page for a broken or hostile one.
#include "log_text.h"
#include "replay_run.h"

#include "replay/json_text.h"
#include "replay/replay_options.h"
#include "replay/stamina_log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using replay_test::gameLog;
using replay_test::readFile;
using replay_test::ReplayRun;
using replay_test::runReplay;
using replay_test::showLine;
using replay_test::temporaryPath;
using replay_test::tileText;
using replay_test::writeFile;

// Counts newline characters, so a single error line ending in '\n' gives 1, and "a\nb" also gives
// 1.
int lineCount(const std::string &text) {
  int lines = 0;
  for (char c : text) {
    lines += c == '\n' ? 1 : 0;
  }
  return lines;
}

// name labels failures, log is the file's whole text, and error is what must follow "zanto_replay:
// <path> " in the message.
struct BrokenLog {
  const char *name;
  std::string log;
  std::string error;
};

// Each log refused in one line naming the file and the place, status 1, no page.
template <std::size_t N> void expectRefused(const BrokenLog (&cases)[N]) {
  // All cases reuse the same two temporary paths; the page is removed before each run so its
  // absence afterwards proves the refused run wrote none.
  for (const BrokenLog &c : cases) {
    const std::string log = temporaryPath("broken.rcg");
    const std::string page = temporaryPath("broken.html");
    writeFile(log, c.log);
    std::remove(page.c_str());
    const ReplayRun run = runReplay({log, "-o", page});
    EXPECT_EQ(run.status, 1) << c.name;
    // find(...) == 0 pins the start of the message: program name, log path, then the expected
    // text. Anything after it, such as a parser's own detail, is not checked.
    EXPECT_EQ(run.error.find("zanto_replay: " + log + " " + c.error), 0u)
        << c.name << " gave: " << run.error;
    EXPECT_EQ(lineCount(run.error), 1) << c.name << " gave: " << run.error;
    EXPECT_EQ(run.output, "") << c.name;
    // A refused log must leave no page behind, not even a partial one.
    EXPECT_FALSE(replay_test::fileExists(page)) << c.name;
    std::remove(log.c_str());
  }
}

TEST(ReplayProgram, BrokenAndHostileLogsGiveOneErrorLineAndNoPage) {
  const std::string good = gameLog("(team 1 TeamA TeamB 0 0)\n" + showLine(1) + showLine(2));
  std::string cut = good.substr(0, good.size() - 40);
  // Each case breaks one rule of the text format; the hostile ones show a name, play mode or
  // colour being quoted back as text rather than accepted.
  const BrokenLog cases[] = {
      {"cut short", cut, "line 5: the log is cut short in the middle of this line"},
      {"empty", "", "the log is empty"},
      {"wrong header", "ULG3\n" + showLine(1),
       "line 1: a binary game log (ULG3): rcssserver writes text with game_log_version 4 to 6 "
       "or -1 (JSON)"},
      {"binary header", std::string("ULG\x03\x01\x02", 6), "line 1: a binary game log (ULG\\x03)"},
      {"neither text nor JSON", "<html>\n" + showLine(1),
       "line 1: not a game log of format ULG4 to ULG6 or JSON: it starts with \"<html>\""},
      {"no steps", gameLog("(playmode 1 kick_off_l)\n"),
       "the log holds no show line: there is nothing to replay"},
      {"not a number", gameLog(showLine(1, 0.0, "(l 4)", "((l 4) 3 0x1 abc 1 0 0 0 0 (c 0))")),
       "line 3: a number (player l 4's x) expected, found \"abc\""},
      {"not finite", gameLog(showLine(1, 0.0, "(r 2)", "((r 2) 3 0x1 1 nan 0 0 0 0 (c 0))")),
       "line 3: a number (player r 2's y) expected, found \"nan\""},
      {"far off the pitch", gameLog(showLine(7, 1e9)), "line 3: ball x 1000000000"},
      {"stamina not a number",
       gameLog(showLine(1, 0.0, "(l 5)", "((l 5) 3 0x1 1 1 0 0 0 0 (s 8000 x 1 1) (c 0))")),
       "line 3: a number (player l 5's effort) expected, found \"x\""},
      {"negative cycle", gameLog(showLine(-3)), "line 3: show cycle -3 is out of range"},
      {"no such player", gameLog(showLine(1, 0.0, "(l 4)", "((l 12) 3 0x1 1 1 0 0 0 0)")),
       "line 3: uniform number 12 is out of range"},
      {"player twice", gameLog(showLine(1, 0.0, "(l 4)", "((l 3) 3 0x1 1 1 0 0 0 0)")),
       "line 3: player l 3 is listed twice"},
      {"hostile team name", gameLog("(team 1 <script>alert(1)</script> TeamB 0 0)\n" + showLine(1)),
       "line 3: a team name (1 to 15 letters, digits, '-' or '_') expected, found "
       "\"<script>alert\""},
      {"hostile play mode", gameLog("(playmode 1 <img/src=x/onerror=alert(1)>)\n" + showLine(1)),
       "line 3: a play mode name (letters, digits and '_') expected, found "
       "\"<img/src=x/onerror=alert\""},
      {"hostile logo colour",
       gameLog(showLine(1) + "(msg 1 1 \"" + tileText('l', 0, 0, "red;background:url(x)") +
               "\")\n"),
       "line 4: team_graphic: the colour \"red;background:url(x)\" is neither #RRGGBB nor a colour "
       "name"},
      {"logo outside the image",
       gameLog(showLine(1) + "(msg 1 1 \"" + tileText('r', 32, 0) + "\")\n"),
       "line 4: team_graphic: the tile index (32, 0) is outside a 256 x 64 logo"},
      {"unbalanced line", gameLog("(player_type (id 0)(player_speed_max 1.05)\n" + showLine(1)),
       "line 3: this is not a parenthesised log line"},
      {"not a log line", gameLog(showLine(1) + "<html>\n"),
       "line 4: this is not a parenthesised log line"},
  };
  expectRefused(cases);
}

// The same one-line refusal for the JSON format, from bad syntax through wrong element shapes to
// hostile texts.
TEST(ReplayProgram, BrokenAndHostileJsonLogsGiveOneErrorLineAndNoPage) {
  using replay_test::jsonLog;
  using replay_test::jsonPlayer;
  using replay_test::jsonShow;
  const std::string show = jsonShow(1);
  const std::string good = jsonLog({show, jsonShow(2)});
  // Wraps the given players in one show element at time 3, so each case varies only the players.
  const auto withPlayer = [](const std::string &player) {
    return jsonLog(
        {"{\"show\":{\"time\":3,\"ball\":{\"x\":0,\"y\":0},\"players\":[" + player + "]}}"});
  };
  std::string far = jsonPlayer('l', 4);
  // Replaces the five characters "x":4 with "x":1e9, putting player l 4 far off the pitch.
  far.replace(far.find("\"x\":4"), 5, "\"x\":1e9");
  std::string text_x = jsonPlayer('r', 2);
  // Turns the number 2 into the JSON string "2", so a text stands where a number is required.
  text_x.replace(text_x.find("\"x\":2"), 5, "\"x\":\"2\"");
  const BrokenLog cases[] = {
      {"cut in an element", good.substr(0, good.size() - 300),
       "line 5: the log is cut short in the middle of this line (not a JSON element: "},
      {"not JSON", jsonLog({"{\"show\":{\"time\":1,,}}"}), "line 4: not a JSON element: "},
      {"an array", jsonLog({"[1,2]"}), "line 4: an element is an array, not an object of one key"},
      {"a number", jsonLog({"7"}), "line 4: an element is not an object of one key"},
      {"two keys", jsonLog({"{\"playmode\":{},\"show\":{}}"}),
       "line 4: an element has more than one key"},
      {"no time", jsonLog({"{\"show\":{\"ball\":{\"x\":0,\"y\":0},\"players\":[]}}"}),
       "line 4: show: its time is missing"},
      {"no ball", jsonLog({"{\"show\":{\"time\":1,\"players\":[]}}"}),
       "line 4: show: the ball is missing"},
      {"fractional time", jsonLog({"{\"playmode\":{\"time\":1.5,\"mode\":\"play_on\"}}"}),
       "line 4: playmode: its time 1.500000 is not a whole number"},
      {"no such player", withPlayer(jsonPlayer('l', 12)),
       "line 4: show: a player's uniform number 12.000000 is out of range"},
      {"player twice", withPlayer(jsonPlayer('l', 3) + "," + jsonPlayer('l', 3)),
       "line 4: show: player l 3 is listed twice"},
      {"no side", withPlayer("{\"unum\":3}"), "line 4: show: a player's side \"\" is not"},
      {"far off the pitch", withPlayer(far), "line 4: show: player l 4's x 1000000000"},
      {"a text for a number", withPlayer(text_x), "line 4: \"x\" is a text, not a number"},
      {"too many players", withPlayer([] {
         // One player plus 22 more makes 23 entries. All are l 1, and the expected message shows
         // the count is refused before duplicates are reported.
         std::string players = jsonPlayer('l', 1);
         for (int n = 0; n < 22; ++n) {
           players += "," + jsonPlayer('l', 1);
         }
         return players;
       }()),
       "line 4: a show lists more than 22 players"},
      {"nested deep",
       jsonLog({"{\"version\":" + std::string(100, '[') + std::string(100, ']') + "}"}),
       "line 4: an element is nested more than 32 deep"},
      {"hostile team name",
       jsonLog({"{\"team\":{\"time\":1,\"l\":{\"name\":\"<script>alert(1)</script>\",\"score\":0},"
                "\"r\":{\"name\":\"B\",\"score\":0}}}",
                show}),
       "line 4: team: a team name (1 to 15 letters, digits, '-' or '_') expected, found "
       "\"<script>alert(1)</script>\""},
      {"hostile play mode",
       jsonLog({"{\"playmode\":{\"time\":1,\"mode\":\"<img src=x onerror=alert(1)>\"}}", show}),
       "line 4: playmode: a play mode name (letters, digits and '_') expected, found \"<img"},
      {"hostile logo colour",
       jsonLog({show, "{\"msg\":{\"time\":1,\"board\":1,\"message\":\"(team_graphic_l (0 0 \\\"8 8 "
                      "1 1\\\" \\\"a c red;x\\\"))\"}}"}),
       "line 5: msg: team_graphic: the colour \"red;x\" is neither #RRGGBB nor a colour name"},
      {"not UTF-8", jsonLog({"{\"msg\":{\"time\":1,\"board\":1,\"message\":\"\xff\xfe\"}}", show}),
       "line 4: not a JSON element: Invalid encoding in string."},
      {"after the end", jsonLog({show}) + "{\"show\":{}}\n",
       "line 6: something follows the array's closing \"]\""},
      {"no steps", jsonLog({"{\"playmode\":{\"time\":1,\"mode\":\"play_on\"}}"}),
       "the log holds no show line: there is nothing to replay"},
  };
  expectRefused(cases);
}

// The first 100000 bytes of the full game log are written under a .gz name and must be refused as
// a cut-short compressed log.
TEST(ReplayProgram, ACompressedLogCutShortIsRefused) {
  const std::string whole = readFile(replay_test::fullGameLog());
  // Guards that the cut really removes part of the file.
  ASSERT_GT(whole.size(), 100000u);
  const std::string log = temporaryPath("cut.rcg.gz");
  writeFile(log, whole.substr(0, 100000));
  const ReplayRun run = runReplay({log, "-o", temporaryPath("cut.html")});
  std::remove(log.c_str());
  EXPECT_EQ(run.status, 1);
  // This message has no line number and follows the path with ':', unlike the parser errors above.
  EXPECT_EQ(run.error, "zanto_replay: " + log + ": the compressed log is cut short\n");
}

// Runs without -o and checks the page lands beside the log, with a summary naming it.
TEST(ReplayProgram, WritesThePageBesideTheLogAndSaysWhatItHolds) {
  const std::string log = temporaryPath("match.rcg");
  writeFile(log, gameLog("(team 1 TeamA TeamB 0 0)\n" + showLine(1) + "(team 2 TeamA TeamB 1 0)\n" +
                         showLine(2) + showLine(2)));
  const std::string page = temporaryPath("match.html");
  EXPECT_EQ(replay::ReplayOptions::defaultOutput(log), page);
  // ".rcg" and ".rcg.gz" are replaced by ".html"; any other name, such as "game.log", gets ".html"
  // appended.
  EXPECT_EQ(replay::ReplayOptions::defaultOutput("game.rcg.gz"), "game.html");
  EXPECT_EQ(replay::ReplayOptions::defaultOutput("game.log"), "game.log.html");
  const ReplayRun run = runReplay({log});
  EXPECT_EQ(run.status, 0) << run.error;
  // Three steps because showLine(2) appears twice; the score 1 - 0 comes from the second team
  // line.
  EXPECT_EQ(run.output, "zanto_replay: 3 steps, cycles 1 to 2: TeamA 1 - 0 TeamB\n"
                        "zanto_replay: replay page: " +
                            page + "\n");
  // The page embeds its data as JSON, where the step count appears as "count":3.
  EXPECT_NE(readFile(page).find("\"count\":3,"), std::string::npos);
  // The command log beside it, compressed or not, is read without asking.
  const std::string commands = temporaryPath("match.rcl.gz");
  // A compressed command log named after the game log, holding one say by TeamA 4 at cycle 2.
  replay_test::writeGzipFile(commands, "2,0\tRecv TeamA_4: (say \"w\")\n", "", 0);
  EXPECT_EQ(replay::ReplayOptions::commandLogBeside(log), commands);
  ASSERT_EQ(runReplay({log}).status, 0);
  // The say "w" shows up decoded as "wait" in the page, so the command log beside the game log was
  // read without --rcl.
  EXPECT_NE(
      readFile(page).find("\"kind\":\"team_message\",\"side\":\"l\",\"text\":\"TeamA 4: wait\""),
      std::string::npos);
  std::remove(commands.c_str());
  // Once the file is gone, commandLogBeside returns an empty path and the run reads no command
  // log.
  EXPECT_EQ(replay::ReplayOptions::commandLogBeside(log), "");
  std::remove(log.c_str());
  std::remove(page.c_str());
}

// Status 2 marks misuse of the command line and status 1 a file that cannot be read or written or
// has the wrong contents, as the cases show.
TEST(ReplayProgram, CommandLineAndFileProblems) {
  const std::string log = temporaryPath("ok.rcg");
  writeFile(log, gameLog(showLine(1)));
  const std::string csv = temporaryPath("bad.csv");
  // A CSV with a header none of the readers accept, used for each option that takes a file.
  writeFile(csv, "cycle,unum,stamina\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string error;
  } cases[] = {
      {{}, 2, "zanto_replay: no game log given\nUsage: zanto_replay"},
      {{log, "-o"}, 2, "zanto_replay: -o needs a file name\n"},
      {{log, "--title", "x"}, 2, "zanto_replay: unknown option --title\n"},
      {{log, log}, 2, "zanto_replay: one game log at a time"},
      {{log, "--max-input-mb", "0"},
       2,
       "zanto_replay: --max-input-mb needs a whole number of MiB from 1 to 1048576\n"},
      {{log, "--max-input-mb", "1e3"},
       2,
       "zanto_replay: --max-input-mb needs a whole number of MiB from 1 to 1048576\n"},
      {{log, "--max-input-mb"},
       2,
       "zanto_replay: --max-input-mb needs a whole number of MiB from 1 to 1048576\n"},
      {{"/no/such/game.rcg"}, 1, "zanto_replay: cannot open /no/such/game.rcg: "},
      {{log, "-o", "/no/such/dir/page.html"},
       1,
       "zanto_replay: cannot write the replay page /no/such/dir/page.html: "},
      {{log, "--stamina_log", csv, "-o", temporaryPath("ok.html")},
       1,
       "zanto_replay: " + csv + " line 1: the header is \"cycle,unum,stamina\""},
      {{log, "--rcl"}, 2, "zanto_replay: --rcl needs a file name\n"},
      {{log, "--formation_log", csv, "-o", temporaryPath("ok.html")},
       1,
       "zanto_replay: " + csv +
           " line 1: the header is \"cycle,unum,stamina\", not "
           "\"cycle,side,formation,unum,line,place,home_x,home_y\""},
      {{log, "--tell_log", csv, "-o", temporaryPath("ok.html")},
       1,
       "zanto_replay: " + csv + " line 1: the header is \"cycle,unum,stamina\""},
      {{log, "--rcl", csv, "-o", temporaryPath("ok.html")},
       1,
       "zanto_replay: " + csv + " line 1: not a command log line"},
      {{"--live", log}, 2, "zanto_replay: --live and --serve PORT go together\n"},
      {{log, "--serve", "8000"}, 2, "zanto_replay: --live and --serve PORT go together\n"},
      {{"--live", log, "--serve", "65536"},
       2,
       "zanto_replay: --serve needs a port from 0 (one the system picks) to 65535\n"},
      {{"--live", log, "--serve", "0", "--address", "not an address"},
       1,
       "zanto_replay: cannot serve on not an address port 0: "},
  };
  for (const auto &c : cases) {
    const ReplayRun run = runReplay(c.args);
    EXPECT_EQ(run.status, c.status) << c.error;
    // Only the start of the message is pinned, so the system's reason after "cannot open ...: "
    // may vary.
    EXPECT_EQ(run.error.find(c.error), 0u) << c.error << " / " << run.error;
  }
  // --help prints the usage on standard output and exits with 0.
  const ReplayRun help = runReplay({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.find("Usage: zanto_replay GAME.rcg[.gz]"), 0u);
  EXPECT_NE(help.output.find("  --max-input-mb N "), std::string::npos);
  std::remove(log.c_str());
  std::remove(csv.c_str());
  std::remove(temporaryPath("ok.html").c_str());
}

// Gzip bombs that inflate past a 1 MiB limit are refused in one line; the same input passes under
// a 4 MiB limit.
TEST(ReplayProgram, LogsPastTheInputLimitAreRefusedWithOneLine) {
  const std::string log = temporaryPath("limit.rcg.gz");
  const std::string small = temporaryPath("small.rcg");
  const std::string csv = temporaryPath("limit.csv.gz");
  const std::string page = temporaryPath("limit.html");
  writeFile(small, gameLog(showLine(1)));
  const std::string hint = " (--max-input-mb raises it)\n";
  const std::string past_limit = ": reading it takes more than the input limit of 1 MiB" + hint;
  // Each case writes its bomb, inflating to a few MiB, and names what is refused.
  const struct {
    const char *name;
    // Writes the case's input file just before its run.
    std::function<void()> write;
    std::vector<std::string> args;
    std::string error_start;
    std::string error_end;
  } cases[] = {
      {"a game log inflating past the limit",
       [&] {
         replay_test::writeGzipFile(log, gameLog(showLine(1)),
                                    "(player_type (id 0)(player_speed_max 1.05))\n", 100000);
       },
       {log},
       "zanto_replay: " + log + past_limit,
       ""},
      {"one endless line",
       [&] { replay_test::writeGzipFile(log, "ULG6\n(msg 1 1 \"", std::string(4096, '<'), 2000); },
       {log},
       "zanto_replay: " + log + past_limit,
       ""},
      // 24 bytes a line, but each a step of the match to keep.
      {"tiny show lines",
       [&] { replay_test::writeGzipFile(log, gameLog(""), "(show 1 ((b) 0 0 0 0))\n", 2000); },
       {log},
       "zanto_replay: " + log + " line ",
       ": the match read so far takes more than the input limit of 1 MiB" + hint},
      {"a stamina log inflating past the limit",
       [&] {
         replay_test::writeGzipFile(csv, std::string(replay::StaminaLogReader::HEADER) + "\n",
                                    "1,0,l,4,0,8000,1,1,130600\n", 100000);
       },
       {small, "--stamina_log", csv},
       // Its text or its rows, whichever passes the limit first.
       "zanto_replay: " + csv,
       " more than the input limit of 1 MiB" + hint},
  };
  for (const auto &c : cases) {
    c.write();
    // Every case runs with a 1 MiB limit and writes to the same page, which is removed first.
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--max-input-mb", "1", "-o", page});
    std::remove(page.c_str());
    const ReplayRun run = runReplay(args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.error.find(c.error_start), 0u) << c.name << " gave: " << run.error;
    EXPECT_GE(run.error.size(), c.error_end.size()) << c.name;
    // std::min makes the start position 0 when the error is shorter than the expected end, so the
    // comparison fails cleanly.
    EXPECT_EQ(run.error.substr(run.error.size() - std::min(run.error.size(), c.error_end.size())),
              c.error_end)
        << c.name << " gave: " << run.error;
    EXPECT_EQ(lineCount(run.error), 1) << c.name << " gave: " << run.error;
    EXPECT_EQ(run.output, "") << c.name;
    EXPECT_FALSE(replay_test::fileExists(page)) << c.name;
  }
  // Within a larger limit, the same tiny show lines make a page.
  const ReplayRun run = runReplay({log, "--max-input-mb", "4", "-o", page});
  EXPECT_EQ(run.status, 0) << run.error;
  for (const std::string &path : {log, small, csv, page}) {
    std::remove(path.c_str());
  }
}

TEST(ReplayProgram, AFiftyMegabyteMessageIsCutOnASmallPage) {
  const std::string log = temporaryPath("message.rcg.gz");
  const std::string page = temporaryPath("message.html");
  const std::string plain_log = temporaryPath("plain.rcg");
  const std::string plain_page = temporaryPath("plain.html");
  const std::string before = gameLog(showLine(1));
  const std::string after = showLine(2);
  // 50 << 20 is 52428800 bytes, a 50 MiB message.
  constexpr std::size_t MESSAGE = 50 << 20;
  // One MiB of '<' written MESSAGE >> 20 = 50 times between the message's opening and its closing
  // quote, followed by a show at cycle 2.
  replay_test::writeGzipFile(log, before + "(msg 1 1 \"", std::string(1 << 20, '<'), MESSAGE >> 20,
                             "\")\n" + after);
  // The same log without the message gives the baseline size of the page.
  writeFile(plain_log, before + after);
  const ReplayRun run = runReplay({log, "-o", page});
  ASSERT_EQ(run.status, 0) << run.error;
  ASSERT_EQ(runReplay({plain_log, "-o", plain_page}).status, 0);
  const std::string text = readFile(page);
  // The message's first 4096 bytes, each escaped in six, and the mark.
  EXPECT_LT(text.size(), readFile(plain_page).size() + 6 * 4096 + 200);
  // kept is the JSON form of the first 4096 characters; its closing quote is dropped below so the
  // cut mark follows inside the same string.
  const std::string kept = replay::jsonString(std::string(4096, '<'));
  // The mark reports the bytes left out: 52428800 - 4096 = 52424704.
  EXPECT_NE(text.find("\"text\":" + kept.substr(0, kept.size() - 1) +
                      " \\u2026 [cut: " + std::to_string(MESSAGE - 4096) + " bytes]\""),
            std::string::npos);
  for (const std::string &path : {log, page, plain_log, plain_page}) {
    std::remove(path.c_str());
  }
}

} // namespace
