// The replay page loaded in a real browser (headless Chromium): the real
// server's whole game, a practice game with a coach's stamina log, and a log
// whose texts try to run script.
#include "log_text.h"
#include "replay_run.h"
#include "support/browser.h"

#include "replay/game_log_reader.h"
#include "replay/log_file.h"
#include "replay/stamina_log_reader.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

using replay_test::ReplayRun;
using replay_test::runReplay;
using replay_test::temporaryPath;
using zanto::support::attribute;
using zanto::support::DrawnObject;
using zanto::support::drawnObjects;
using zanto::support::renderedDocument;
using zanto::support::tagsOfClass;
using zanto::support::tagWithId;
using zanto::support::textOfId;
using zanto::support::timelineEntry;

// Every test here needs a Chromium binary; each path handed out by file() is deleted again in
// TearDown, so a test only names its files and never cleans up itself.
class ReplayPageInABrowser : public ::testing::Test {
protected:
  // When findBrowser() returns an empty path the test is skipped, not failed, so machines without
  // Chromium still pass the suite.
  void SetUp() override {
    browser_ = zanto::support::findBrowser();
    if (browser_.empty()) {
      GTEST_SKIP() << "no chromium on this machine";
    }
  }
  // Removes every path recorded by file(), including ones the test never got to create;
  // std::remove's failure on a missing file is ignored.
  void TearDown() override {
    for (const std::string &path : files_) {
      std::remove(path.c_str());
    }
  }
  // Records the temporary path before returning it, so the file is deleted even when an ASSERT
  // ends the test early.
  std::string file(const std::string &name) {
    files_.push_back(temporaryPath(name));
    return files_.back();
  }
  // The address is appended straight after the page path, so it must be a fragment such as
  // "#step=0"; extra carries further browser switches, as the practice test does with a virtual
  // time budget.
  std::string load(const std::string &page, const std::string &address,
                   const std::vector<std::string> &extra = {}) {
    return renderedDocument(browser_, "file://" + page + address, extra);
  }

  // Empty only when SetUp skipped the test.
  std::string browser_;
  std::vector<std::string> files_;
};

// Replays the full game log without a stamina log, then renders the page at step 0 and again at
// step 300 with player r4 selected for the stamina panel.
TEST_F(ReplayPageInABrowser, TheRealServersWholeGamePlaysAndPlotsStamina) {
  const std::string page = file("full_game.html");
  const ReplayRun run = runReplay({replay_test::fullGameLog(), "-o", page});
  ASSERT_EQ(run.status, 0) << run.error;
  // find(...) == 0 requires the summary to be the very first output line, not merely present.
  EXPECT_EQ(run.output.find("zanto_replay: 6119 steps, cycles 1 to 6000: TeamA 0 - 0 TeamB\n"), 0u)
      << run.output;
  const std::string start = load(page, "#step=0");
  const std::string later = load(page, "#step=300&player=r4");
  // data-ready="1" marks that the page's script finished drawing; without this check the later
  // lookups would read a half-built document. Only the first 2000 characters are printed on
  // failure to keep the message short.
  ASSERT_NE(start.find("data-ready=\"1\""), std::string::npos) << start.substr(0, 2000);
  ASSERT_NE(later.find("data-ready=\"1\""), std::string::npos) << later.substr(0, 2000);

  // The ball and 22 numbered players, on the pitch, moving between the two steps.
  const std::map<std::string, DrawnObject> at_start = drawnObjects(start);
  const std::map<std::string, DrawnObject> at_300 = drawnObjects(later);
  // 23 drawn objects are the ball plus 22 players, the same set at both steps.
  ASSERT_EQ(at_start.size(), 23u);
  ASSERT_EQ(at_300.size(), 23u);
  int moved = 0;
  for (const auto &[id, object] : at_start) {
    ASSERT_EQ(at_300.count(id), 1u) << id;
    if (id != "ball") {
      // A player's id is its side letter followed by its number, so the drawn label must be the id
      // minus its first character, e.g. "r4" gives "4".
      EXPECT_EQ(object.label, id.substr(1)) << id;
    }
    // Both coordinates must stay inside these bounds, so no object is drawn off the pitch area.
    EXPECT_LT(std::abs(object.x), 60.0) << id;
    EXPECT_LT(std::abs(object.y), 40.0) << id;
    const DrawnObject &then = at_300.at(id);
    // Counts an object as moved when it travelled more than 0.5 between step 0 and step 300.
    moved += std::hypot(then.x - object.x, then.y - object.y) > 0.5 ? 1 : 0;
  }
  // At least 20 of the 23 must have moved; a few players may legitimately stand still.
  EXPECT_GE(moved, 20);
  // data-frame is the step index and data-cycle the game cycle; they differ because several steps
  // share one cycle. With step 0 at cycle 1 and steps 10 to 40 all at cycle 11, step 41 is cycle
  // 12 and step 300 is cycle 12 + 259 = 271.
  EXPECT_EQ(attribute(tagWithId(later, "pitch"), "data-frame"), "300");
  EXPECT_EQ(attribute(tagWithId(later, "pitch"), "data-cycle"), "271"); // 31 steps at cycle 11
  // 6118 is the last step index of the 6119 steps reported in the summary.
  EXPECT_NE(textOfId(later, "status").find("cycle 271  step 300/6118  play_on  TeamA 0 - 0 TeamB"),
            std::string::npos)
      << textOfId(later, "status");

  // Both substitutions of TeamB in the timeline.
  const auto [first_tag, first_text] =
      timelineEntry(start, "TeamB 4 changed from type 3 to type 12");
  // A substitution appears in the timeline as a type_change entry stamped with its cycle, and its
  // text starts with that cycle in brackets.
  EXPECT_EQ(attribute(first_tag, "data-kind"), "type_change");
  EXPECT_EQ(attribute(first_tag, "data-cycle"), "4750");
  EXPECT_EQ(first_text, "[4750] TeamB 4 changed from type 3 to type 12");
  const auto [second_tag, second_text] =
      timelineEntry(start, "TeamB 7 changed from type 6 to type 15");
  EXPECT_EQ(attribute(second_tag, "data-cycle"), "5673");
  EXPECT_EQ(second_text, "[5673] TeamB 7 changed from type 6 to type 15");
  // Exactly two type_change entries, so the timeline shows no substitution besides the two checked
  // above.
  EXPECT_EQ(tagsOfClass(start, "li", "kind-type_change").size(), 2u);

  // The stamina panel draws TeamB 4's four curves over the whole match.
  const std::vector<std::string> curves = tagsOfClass(later, "path", "curve");
  // One curve for each of the four quantities of the selected player r4.
  ASSERT_EQ(curves.size(), 4u);
  for (const std::string &curve : curves) {
    // More than 400 points per curve shows each one spans the match, not just the steps around
    // step 300.
    EXPECT_GT(std::atoi(attribute(curve, "data-points").c_str()), 400) << curve.substr(0, 200);
  }
  std::set<std::string> quantities;
  for (const std::string &chart : tagsOfClass(later, "svg", "chart")) {
    EXPECT_EQ(attribute(chart, "data-player"), "r4");
    quantities.insert(attribute(chart, "data-quantity"));
  }
  // The four charts together cover each quantity once.
  EXPECT_EQ(quantities, (std::set<std::string>{"stamina", "effort", "recovery", "capacity"}));
  // No estimate paths, because this run was given no stamina log.
  EXPECT_TRUE(tagsOfClass(later, "path", "estimate").empty());
  // The panel's text label names the selected player as it appears in the log.
  EXPECT_NE(later.find(">TeamB 4 stamina: "), std::string::npos);
}

#ifdef PRACTICE_SERVER_PATH
/// A short synchronous practice game with tarvo_coach, written as a game log.
bool playPracticeGame(const std::string &game_log, std::string &output) {
  // The server is started with port 0 so the system picks a free port, and the chosen port is read
  // back from the server's own announcement.
  zanto::support::ChildProcess server;
  const std::string announcement = "listening on port ";
  // If the server fails to start or does not print the announcement within 10000 ms, the caller
  // gets the server's two output streams to explain why.
  if (!server.start(PRACTICE_SERVER_PATH, {"--port", "0", "--synch", "--param", "half_time=2",
                                           "--param", "kick_off_wait=5", "--game_log", game_log}) ||
      !server.waitForOutput(announcement, 10000)) {
    output = server.standardOutput() + server.standardError();
    return false;
  }
  const std::string text = server.standardOutput();
  // atoi reads the digits right after the announcement and stops at the first non-digit, so a
  // trailing newline does not matter.
  const std::string port =
      std::to_string(std::atoi(text.c_str() + text.find(announcement) + announcement.size()));
  zanto::support::ChildProcess coach;
  // The && chain stops at the first failure: the coach must exit within 60 s, then the server
  // within 20 s, and the server's status must be 0 for the game to count as played.
  const bool played = coach.start(TARVO_COACH_PATH, {"--port", port, "--team_name", "TeamA"}) &&
                      coach.waitForExit(60000) && server.waitForExit(20000) &&
                      server.exitStatus() == 0;
  // Output is gathered whether or not the game was played, so a failed assertion can show it.
  output = server.standardOutput() + server.standardError() + coach.standardError();
  return played;
}

// Plays a real practice game, builds a coach stamina log from the log's true values with known
// errors, and checks both the printed agreement share and the drawn estimates.
TEST_F(ReplayPageInABrowser, APracticeGameWithAStaminaLogDrawsTheEstimatesOverTheTruth) {
  const std::string log = file("practice.rcg");
  std::string output;
  ASSERT_TRUE(playPracticeGame(log, output)) << output;
  // The log the server wrote is read back directly so the stamina rows can be derived from its
  // true per-step values.
  const replay::FileText text = replay::LogFile::read(log);
  const replay::GameLogResult game = replay::GameLogReader::read(text.text);
  ASSERT_EQ(game.error, "");
  const replay::StepStore &steps = game.match.steps;
  // More than 40 steps are needed for the estimate curves checked below to have over 20 points
  // each.
  ASSERT_GT(steps.size(), 40u);

  // The coach's estimates: its own team's within 100 of the truth, the
  // other team's 2000 off; and one row for a step the log does not have.
  std::ostringstream csv;
  csv << replay::StaminaLogReader::HEADER << "\n";
  std::size_t player_steps = 0;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const replay::Step step = steps.at(s);
    for (int p = 0; p < replay::PLAYER_COUNT; ++p) {
      const replay::PlayerSample &player = step.players[static_cast<std::size_t>(p)];
      // Players not on the field get no row, so they do not count towards player_steps.
      if (!player.on_field) {
        continue;
      }
      // Indices below TEAM_SIZE are the left side, written as 'l' below, the team whose estimates
      // are made close.
      const bool ours = p < replay::TEAM_SIZE;
      // Left players are estimated 100 low; right players 2000 off, downward only when that cannot
      // go below zero. For example stamina 8000 gives 6000, and 1500 gives 3500.
      const double off = ours ? -100.0 : player.stamina >= 2000.0 ? -2000.0 : 2000.0;
      // Each row gives the cycle, the step's stoppedIndex, side, uniform number p % TEAM_SIZE + 1,
      // player type, the shifted stamina, the fixed values 0.9 and 0.95, and the true capacity.
      csv << step.cycle << ',' << steps.stoppedIndex(s) << ',' << (ours ? 'l' : 'r') << ','
          << p % replay::TEAM_SIZE + 1 << ',' << player.type << ',' << player.stamina + off
          << ",0.9,0.95," << player.capacity << "\n";
      ++player_steps;
    }
  }
  // Cycle 99999 matches no step of this short game; the run must report this one row as unmatched
  // and not count it.
  csv << "99999,0,l,1,0,8000,1,1,130600\n";
  const std::string stamina_log = file("practice.csv");
  replay_test::writeFile(stamina_log, csv.str());

  const std::string page = file("practice.html");
  const ReplayRun run = runReplay({log, "--stamina_log", stamina_log, "-o", page});
  ASSERT_EQ(run.status, 0) << run.error;
  // Left rows, 100 off, fall within 800; right rows, 2000 off, do not. The expected 50.0%
  // therefore holds when both sides have as many players on the field at each step.
  const std::string share = "stamina within 10% of stamina_max (800) in 50.0% of " +
                            std::to_string(player_steps) + " player-steps";
  EXPECT_NE(run.output.find("zanto_replay: coach's estimates: " + share +
                            " (1 of its rows match no step of the log)\n"),
            std::string::npos)
      << run.output;

  // The fragment selects the left team and starts playback; the virtual time budget lets headless
  // Chromium run page timers for 3000 ms of virtual time before the document is dumped, so
  // playback can advance.
  const std::string document = load(page, "#team=l&play", {"--virtual-time-budget=3000"});
  ASSERT_NE(document.find("data-ready=\"1\""), std::string::npos) << document.substr(0, 2000);
  EXPECT_EQ(textOfId(document, "estimate-share"), "Coach's estimates: " + share);
  // data-share carries the same ratio as a plain number for the page's script.
  EXPECT_EQ(attribute(tagWithId(document, "estimate-share"), "data-share"), "0.5");
  // Small multiples of the left team, each with the estimate over the truth.
  const std::vector<std::string> charts = tagsOfClass(document, "svg", "chart");
  // One chart per left-side player on the field: 11, all showing stamina.
  ASSERT_EQ(charts.size(), 11u);
  for (const std::string &chart : charts) {
    EXPECT_EQ(attribute(chart, "data-player")[0], 'l');
    EXPECT_EQ(attribute(chart, "data-quantity"), "stamina");
  }
  const std::vector<std::string> estimates = tagsOfClass(document, "path", "estimate");
  ASSERT_EQ(estimates.size(), 11u);
  for (const std::string &estimate : estimates) {
    // More than 20 points per estimate shows the rows were matched to many steps, not just one.
    EXPECT_GT(std::atoi(attribute(estimate, "data-points").c_str()), 20);
  }
  // Played from the start, the page moves on by itself.
  EXPECT_GT(std::atoi(attribute(tagWithId(document, "pitch"), "data-frame").c_str()), 10);
}
#endif

// Feeds a log whose message text carries markup and script, plus three logo tiles, and checks that
// nothing runs and the logos are drawn as far as the browser knows their colours.
TEST_F(ReplayPageInABrowser, TextsFromTheLogStayTextAndTheLogosAreDrawn) {
  // Either payload, if executed, would set data-pwned on the body: '1' through the injected script
  // element, '2' through the image's onerror handler.
  const std::string hostile =
      "</script><script>document.body.setAttribute('data-pwned','1')</script>"
      "<img src=x onerror=\"document.body.setAttribute('data-pwned','2')\">";
  const std::string log = file("hostile.rcg");
  // The log has a team line, a show at cycle 1, the hostile message, then three logo tiles: two on
  // the left (default colour and "#00f") and one on the right with a colour name the browser does
  // not know. It ends with a show at cycle 2.
  replay_test::writeFile(
      log,
      replay_test::gameLog("(team 1 TeamA TeamB 0 0)\n" + replay_test::showLine(1) + "(msg 1 1 \"" +
                           hostile + "\")\n(msg 1 1 \"" + replay_test::tileText('l', 0, 0) +
                           "\")\n(msg 1 1 \"" + replay_test::tileText('l', 1, 0, "#00f") +
                           "\")\n(msg 1 1 \"" + replay_test::tileText('r', 0, 0, "nosuchcolour") +
                           "\")\n" + replay_test::showLine(2, 3.0)));
  const std::string page = file("hostile.html");
  const ReplayRun run = runReplay({log, "-o", page});
  ASSERT_EQ(run.status, 0) << run.error;
  const std::string document = load(page, "#step=1");
  ASSERT_NE(document.find("data-ready=\"1\""), std::string::npos) << document.substr(0, 2000);
  // Cuts out only the body's start tag, up to its first '>', so attribute() reads the body's own
  // attributes; an empty result means data-pwned was never set.
  const std::size_t body = document.find("<body");
  EXPECT_EQ(attribute(document.substr(body, document.find('>', body) - body + 1), "data-pwned"),
            "");
  const auto [tag, text] = timelineEntry(document, "document.body.setAttribute");
  EXPECT_EQ(attribute(tag, "data-kind"), "message");
  // The angle brackets come back as the entities &lt; and &gt;, meaning the page inserted the
  // message as text. The quotes and apostrophes stay unescaped, as they do in serialized text
  // content.
  EXPECT_EQ(text, "[1] &lt;/script&gt;&lt;script&gt;document.body.setAttribute('data-pwned','1')"
                  "&lt;/script&gt;&lt;img src=x onerror=\"document.body.setAttribute("
                  "'data-pwned','2')\"&gt;");
  // Two tiles of 32 coloured pixels for the left team; the right team's
  // colour is unknown to the browser, so its tile stays empty.
  const std::string left = tagWithId(document, "logo-l");
  EXPECT_EQ(attribute(left, "data-tiles"), "2");
  // Two tiles of 32 coloured pixels each make 64.
  EXPECT_EQ(attribute(left, "data-pixels"), "64");
  EXPECT_EQ(attribute(left, "width"), "16");
  const std::string right = tagWithId(document, "logo-r");
  EXPECT_EQ(attribute(right, "data-tiles"), "1");
  EXPECT_EQ(attribute(right, "data-pixels"), "0");
  // The title is built from the team names of the log's team line.
  EXPECT_EQ(textOfId(document, "title"), "Match replay: TeamA (left) against TeamB (right)");
}

// The real server's JSON game with its command log, and what a coach knew of
// the formations (the coach's view a little off the formations played) and
// the messages it sent.
TEST_F(ReplayPageInABrowser, AJsonGameWithItsMessagesFormationsAndTells) {
  // Three CSV inputs: the coach's view of the formations, the formations actually played, and the
  // coach's tells; all are deleted in TearDown.
  const std::string formations = file("formations.csv");
  const std::string truth = file("truth.csv");
  const std::string tells = file("tells.csv");
  // The coach's view and the truth share one header, which the run checks.
  const std::string header = "cycle,side,formation,unum,line,place,home_x,home_y\n";
  // 4-1-4-1 on the left from the kick-off, 3-4-3 on the right (its frame turned).
  const double left[10][4] = {{1, 1, -31.4, -16.8}, {1, 2, -31.4, -6.4}, {1, 3, -31.4, 6.4},
                              {1, 4, -31.4, 16.8},  {2, 1, -23.8, 0.0},  {3, 1, -14.4, -16.0},
                              {3, 2, -14.4, -5.6},  {3, 3, -14.4, 5.6},  {3, 4, -14.4, 16.0},
                              {4, 1, -2.5, 0.0}};
  // Rows hold line, place within the line, home_x and home_y for uniform numbers 2 to 11; the
  // right side's x values are positive.
  const double right[10][4] = {{1, 1, 29.8, 12.0},  {1, 2, 29.8, 0.0}, {1, 3, 29.8, -12.0},
                               {2, 1, 17.8, 16.8},  {2, 2, 17.8, 5.6}, {2, 3, 17.8, -5.6},
                               {2, 4, 17.8, -16.8}, {3, 1, 6.0, 13.6}, {3, 2, 4.2, 0.0},
                               {3, 3, 6.0, -13.6}};
  std::ostringstream coach;
  std::ostringstream played;
  coach << header;
  played << header;
  // Truth rows are all at cycle 1, uniform number u + 2, so the goalkeeper has no home.
  for (int u = 0; u < 10; ++u) {
    played << "1,l,4-1-4-1," << u + 2 << ',' << left[u][0] << ',' << left[u][1] << ',' << left[u][2]
           << ',' << left[u][3] << "\n";
  }
  for (int u = 0; u < 10; ++u) {
    played << "1,r,3-4-3," << u + 2 << ',' << right[u][0] << ',' << right[u][1] << ','
           << right[u][2] << ',' << right[u][3] << "\n";
    // The coach's view is stamped cycle 40 and moves every right-side home_x by 0.5, so its
    // circles lie slightly off the played ones.
    coach << "40,r,3-4-3," << u + 2 << ',' << right[u][0] << ',' << right[u][1] << ','
          << right[u][2] + 0.5 << ',' << right[u][3] << "\n";
  }
  replay_test::writeFile(formations, coach.str());
  replay_test::writeFile(truth, played.str());
  // One tell at cycle 45: items "T C1", 12 characters, 127 left of the budget.
  replay_test::writeFile(tells, "cycle,items,chars,budget_left\n45,T C1,12,127\n");
  const std::string page = file("json_game.html");
  // The command log from the fixtures supplies the players' says and the coach's commands checked
  // below.
  const ReplayRun run = runReplay(
      {replay_test::jsonGameLog(), "--rcl",
       std::string(ZANTO_FIXTURES_DIR) + "/real_game_v19_formations.rcl.gz", "--formation_log",
       formations, "--formation_truth", truth, "--tell_log", tells, "-o", page});
  ASSERT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.output.find("zanto_replay: 6169 steps, cycles 1 to 6000: TeamA 1 - 0 TeamB\n"), 0u)
      << run.output;
  // Step 49 is chosen so both the say at cycle 49 and the tell at cycle 45 fall within the "said"
  // list.
  const std::string document = load(page, "#step=49");
  ASSERT_NE(document.find("data-ready=\"1\""), std::string::npos) << document.substr(0, 2000);

  // Under the pitch, what was said in the last second, decoded.
  const std::size_t said = document.find("<ul id=\"said\">");
  ASSERT_NE(said, std::string::npos);
  // Cutting at the first "</ul>" after the list's start keeps the matches below inside this list.
  const std::string said_list = document.substr(said, document.find("</ul>", said) - said);
  // The say is shown decoded into words and coordinates, not as the raw message.
  EXPECT_NE(said_list.find("[49] TeamA 11: wait, ball at (10.5, -3.3) moving (1.1, 0.4)"),
            std::string::npos)
      << said_list;
  EXPECT_NE(said_list.find("[45] coach told T C1: 12 characters, 127 left"), std::string::npos)
      << said_list;
  // The coach's change_player_type command appears as a coach_command entry stamped with its
  // cycle.
  const auto [command_tag, command] = timelineEntry(document, "change_player_type 10 14");
  EXPECT_EQ(attribute(command_tag, "data-kind"), "coach_command");
  EXPECT_EQ(command, "[1314] TeamB coach: change_player_type 10 14");
  const std::size_t timeline = document.find("<ul id=\"timeline\">");
  ASSERT_NE(timeline, std::string::npos);
  // Team messages are counted only inside the timeline list, so entries in the "said" list are not
  // counted twice.
  EXPECT_EQ(tagsOfClass(document.substr(timeline, document.find("</ul>", timeline) - timeline),
                        "li", "kind-team_message")
                .size(),
            2020u);

  // Both sides' homes as played, the right side's as the coach saw it, and the lines.
  EXPECT_EQ(tagsOfClass(document, "circle", "home").size(), 30u);
  // Truth circles mark only the two played formations, 10 each.
  EXPECT_EQ(tagsOfClass(document, "circle", "truth").size(), 20u);
  // A line of one player (4-1-4-1's 1s) is no line to draw.
  EXPECT_EQ(tagsOfClass(document, "polyline", "form-line").size(), 2u + 3u + 3u);
  // The legend names the source of each of the three formations.
  EXPECT_EQ(textOfId(document, "formation-names"),
            "TeamA 4-1-4-1 (played)  |  TeamB 3-4-3 (coach's view)  |  TeamB 3-4-3 (played)");
}

} // namespace
