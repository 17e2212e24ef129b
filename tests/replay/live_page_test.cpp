// zanto_replay --live beside a match being played: the practice server writes
// its game log step by step, and pages kept open in headless Chromium follow
// the play as it is written.
#include "devtools_page.h"
#include "replay_run.h"
#include "support/browser.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The cycle of the last show line written whole to the game log so far, -1 before any.
long lastShownCycle(const std::string &game_log) {
  std::ifstream in(game_log);
  std::string line;
  long cycle = -1;
  while (std::getline(in, line)) {
    if (line.compare(0, 6, "(show ") == 0 && !in.eof()) {
      cycle = std::atol(line.c_str() + 6);
    }
  }
  return cycle;
}

long pageCycle(replay_test::DevToolsPage &page) {
  const std::string cycle = page.evaluate("document.body.getAttribute('data-last-cycle')");
  return cycle.empty() || cycle == "null" ? -1 : std::atol(cycle.c_str());
}

// Waits until the text holds the mark; the number that follows it.
std::string after(const zanto::support::ChildProcess &program, const std::string &mark) {
  if (!program.waitForOutput(mark, 20000)) {
    return std::string();
  }
  const std::string text = program.standardOutput();
  const std::size_t at = text.find(mark) + mark.size();
  return text.substr(at, text.find_first_not_of("0123456789", at) - at);
}

#ifdef PRACTICE_SERVER_PATH
TEST(ReplayLivePage, PagesFollowAPracticeMatchAsItsGameLogIsWritten) {
  const std::string browser = zanto::support::findBrowser();
  if (browser.empty()) {
    GTEST_SKIP() << "no chromium on this machine";
  }
  const std::string game_log = replay_test::temporaryPath("live.rcg");
  const std::string stamina_log = replay_test::temporaryPath("live_stamina.csv");
  const std::string formation_log = replay_test::temporaryPath("live_formations.csv");
  std::remove(game_log.c_str());
  std::remove(stamina_log.c_str());
  std::remove(formation_log.c_str());
  // 20 ms steps, 200 cycles a half: a match of about ten seconds.
  zanto::support::ChildProcess server;
  ASSERT_TRUE(server.start(PRACTICE_SERVER_PATH, {"--port", "0", "--param", "simulator_step=20",
                                                  "--param", "half_time=20", "--param",
                                                  "kick_off_wait=20", "--game_log", game_log}));
  const std::string server_port = after(server, "listening on port ");
  ASSERT_FALSE(server_port.empty()) << server.standardError();
  zanto::support::ChildProcess live;
  ASSERT_TRUE(live.start(ZANTO_REPLAY_PATH, {"--live", game_log, "--stamina_log", stamina_log,
                                             "--formation_log", formation_log, "--serve", "0"}));
  const std::string page_port = after(live, "the live page is at http://127.0.0.1:");
  ASSERT_FALSE(page_port.empty()) << live.standardError();
  zanto::support::ChildProcess coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--port", server_port, "--team_name", "TeamA",
                                             "--stamina_log", stamina_log, "--formation_analysis",
                                             "on", "--formation_log", formation_log}));

  replay_test::DevToolsPage first;
  ASSERT_TRUE(first.open(browser, "http://127.0.0.1:" + page_port + "/"));
  const Clock::time_point opened = Clock::now();
  while (pageCycle(first) < 0 && Clock::now() - opened < std::chrono::seconds(30)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GE(pageCycle(first), 0) << "the page showed no step";
  // Each step written while the match goes on is on the open page soon after:
  // the time until it is, measured a few times, within a generous bound.
  std::vector<double> latencies;
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
  long last_checked = -1;
  while (latencies.size() < 5 && Clock::now() < give_up && server.isRunning()) {
    const long written = lastShownCycle(game_log);
    if (written <= last_checked + 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    const Clock::time_point since = Clock::now();
    long shown = -1;
    while ((shown = pageCycle(first)) < written &&
           Clock::now() - since < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(shown, written) << "the page did not show cycle " << written;
    latencies.push_back(std::chrono::duration<double>(Clock::now() - since).count());
    last_checked = written;
  }
  ASSERT_EQ(latencies.size(), 5u) << server.standardError() << live.standardError();
  std::cout << "[ live ] a written step was on the page after";
  for (const double latency : latencies) {
    std::cout << " " << latency;
  }
  std::cout << " s" << std::endl;

  // A page opened halfway gets everything so far, from the first step on.
  const std::string so_far = first.evaluate("document.body.getAttribute('data-count')");
  replay_test::DevToolsPage second;
  ASSERT_TRUE(second.open(browser, "http://127.0.0.1:" + page_port + "/"));
  const Clock::time_point since = Clock::now();
  while (std::atol(second.evaluate("document.body.getAttribute('data-count')").c_str()) <
             std::atol(so_far.c_str()) &&
         Clock::now() - since < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_GE(std::atol(second.evaluate("document.body.getAttribute('data-count')").c_str()),
            std::atol(so_far.c_str()));
  EXPECT_EQ(second.evaluate("document.body.getAttribute('data-live')"), "1");
  // It can go back to the start while the match goes on, and stays there.
  second.evaluate("(location.hash = '#step=0', 0)");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(second.evaluate("document.getElementById('pitch').getAttribute('data-frame')"), "0");
  EXPECT_EQ(second.evaluate("document.getElementById('title').textContent"),
            "Match replay: TeamA (left) against Opponents (right)");
  // The coach's stamina estimates, laid on the steps as its log grows.
  const Clock::time_point waited = Clock::now();
  while (second.evaluate("document.getElementById('estimate-share').hidden") != "false" &&
         Clock::now() - waited < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(second.evaluate("document.getElementById('estimate-share').hidden"), "false");
  EXPECT_NE(second.evaluate("document.querySelectorAll('path.estimate').length"), "0");
  // And the formations as the coach sees them, from its log as it writes it.
  second.evaluate("(location.hash = '#step=' + document.body.getAttribute('data-count'), 0)");
  const Clock::time_point looked = Clock::now();
  while (second.evaluate("document.getElementById('formation-names').textContent")
                 .find("(coach's view)") == std::string::npos &&
         Clock::now() - looked < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(
      second.evaluate("document.getElementById('formation-names').textContent").find("TeamA "),
      std::string::npos);
  EXPECT_NE(second.evaluate("document.querySelectorAll('circle.home').length"), "0");
  std::remove(game_log.c_str());
  std::remove(stamina_log.c_str());
  std::remove(formation_log.c_str());
}
#endif

} // namespace
