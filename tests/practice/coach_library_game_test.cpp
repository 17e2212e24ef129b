// Coaches of the agent library against the practice server: when the
// decision runs on a short server step, what the world model knows once the
// run is over, and a coach started before its server.

#include "server_harness.h"

#include "support/recording_sink.h"
#include "support/udp_peer.h"
#include "zanto/agent/basic_client.h"
#include "zanto/coach/coach_agent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using practice_test::Program;
using practice_test::ServerProcess;
using testing::IsEmpty;
using zanto::SimTime;

/// A coach that keeps the times it decided at, and the time of the last
/// global view of each reading: views read together lead to one decision, for
/// the newest of them.
class TimeKeepingCoach : public zanto::CoachAgent {
public:
  std::vector<SimTime> decided;
  std::vector<SimTime> last_views_read;

protected:
  void decide() override { decided.push_back(world().time()); }
  void handleMessage() override {
    const SimTime before = world().seeTime();
    CoachAgent::handleMessage();
    if (world().seeTime() != before) {
      last_views_read.push_back(world().seeTime());
    }
  }
};

/// Runs the coach's loop against a server on the port until the run ends.
void play(zanto::CoachAgent &coach, int port, zanto_test::RecordingSink &reports) {
  zanto::BasicClient client;
  coach.setReportSink(reports);
  const std::string port_text = std::to_string(port);
  const char *argv[] = {"coach", "--port", port_text.c_str(), "-t", "Short"};
  ASSERT_TRUE(coach.init(&client, 5, argv));
  client.run(&coach);
}

// A step of 20 ms is shorter than the loop's wait of 50 ms, so no wait ends
// quietly during the game: still every view the coach read before the end is
// decided, once (the last of each reading: views read together lead to one
// decision, for the newest). When the run is over the world model holds the referee's
// last word, and the coach tells a normal end.
TEST(CoachLibraryGame, AShortStepGetsADecisionInEveryCycleAndTheEndIsKnown) {
  ServerProcess server;
  ASSERT_TRUE(server.start(
      {"--param", "simulator_step=20", "--param", "half_time=2", "--param", "kick_off_wait=20"}));
  TimeKeepingCoach coach;
  zanto_test::RecordingSink reports;
  play(coach, server.port(), reports);
  ASSERT_EQ(0, server.process().wait(20000)) << server.process().output();

  EXPECT_GT(coach.last_views_read.size(), 150u);
  const std::set<SimTime> decided(coach.decided.begin(), coach.decided.end());
  EXPECT_EQ(decided.size(), coach.decided.size()) << "a time was decided twice";
  // The view that comes with the referee's time_over, after the goodbye,
  // needs no decision.
  const SimTime end = coach.world().playMode().time();
  std::vector<SimTime> undecided;
  for (const SimTime &time : coach.last_views_read) {
    if (time < end && decided.count(time) == 0) {
      undecided.push_back(time);
    }
  }
  EXPECT_THAT(undecided, IsEmpty()) << "of " << coach.last_views_read.size() << " views";
  EXPECT_TRUE(coach.world().playMode().isGameOver());
  EXPECT_EQ(zanto::CoachAgent::EXIT_GAME_OVER, coach.exitStatus());
}

// Started first with retries, the coach sends its init every half second
// into the void; the server comes up two seconds later on that port, answers
// the next one, and the game is played to its end.
TEST(CoachLibraryGame, WithRetriesTheServerMayStartAfterTheCoach) {
  int port = 0;
  {
    const zanto::support::UdpPeer unused; // a port no one listens on
    port = unused.port();
  }
  ASSERT_GT(port, 0);
  Program coach;
  ASSERT_TRUE(coach.start(TARVO_COACH_PATH, {"--host", "127.0.0.1", "--port", std::to_string(port),
                                             "--init_retry", "on"}));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ServerProcess server;
  ASSERT_TRUE(server.start({"--port", std::to_string(port), "--synch", "--param", "half_time=1",
                            "--param", "kick_off_wait=10"}))
      << server.process().output();
  EXPECT_EQ(0, coach.wait(60000)) << coach.output();
  EXPECT_EQ(0, server.process().wait(20000)) << server.process().output();
  EXPECT_EQ(std::string::npos, coach.output().find("server down??")) << coach.output();
  EXPECT_NE(std::string::npos, coach.output().find("coach: finished.")) << coach.output();
}

} // namespace
