// Cost of the stages of a step after the view is read: the team coach's
// decision, the building of its answer, and every message of a whole real
// game handled in-process as the client loop hands them over, without its
// system calls.
#include "counting/allocation_counter.h"
#include "support/real_game.h"
#include "support/restarting_game.h"
#include "zanto/agent/basic_client.h"
#include "zanto/coach/command_gate.h"
#include "zanto/coach/server_link.h"
#include "zanto/commands/coach_done_command.h"
#include "zanto/param/coach_config.h"
#include "zanto/world/coach_world_model.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using zanto_bench::BenchCoach;

/// The answer to a think, built and handed to the client through a command
/// gate, as the agent sends it.
class DoneAnswer {
public:
  explicit DoneAnswer(zanto::BasicClient &client)
      : link_([&client] { return &client; }), gate_(config_, world_, link_, {}) {}

  bool send() { return gate_.sendCoachCommand(zanto::CoachDoneCommand()); }

private:
  zanto::CoachConfig config_;
  zanto::CoachWorldModel world_;
  zanto::ServerLink link_;
  zanto::CommandGate gate_;
};

// The decision stage: the team coach deciding again and again on the world
// of the real game at the first view of the given cycle (1000: play on in
// the first half; 3000: the half-time stop, when a freeform may go out).
void BM_Decide(benchmark::State &state) {
  const zanto_bench::QuietStandardStreams quiet;
  zanto::BasicClient client;
  BenchCoach coach(client);
  const long cycle = state.range(0);
  if (zanto_bench::dispatchUntilCycle(coach, cycle) == zanto_bench::realGameMessages().size()) {
    state.SkipWithError("the real game has no view of that cycle");
    return;
  }
  coach.decide();
  const std::size_t allocations_before = zanto::test::allocationCount();
  for (auto _ : state) {
    coach.decide();
  }
  state.counters["allocs_per_decision"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Decide)->Arg(1000)->Arg(3000);

// The send stage's own part: the coach building "(done)" as it answers a
// think, handed to a client without a socket. The system call that follows
// is network_bench's BM_SendDone.
void BM_BuildDoneCommand(benchmark::State &state) {
  zanto::BasicClient client;
  DoneAnswer answer(client);
  const std::size_t allocations_before = zanto::test::allocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(answer.send());
  }
  state.counters["allocs_per_answer"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildDoneCommand);

/// The coach reading the real game a step at a time: each step is the
/// messages up to and including the next think, then the decision (once
/// per time, as the agent decides) and the answer. The client has no
/// socket, so the answer is built but never sent.
class RealGameSteps {
public:
  RealGameSteps() : messages_(zanto_bench::realGameMessages()) { restart(); }

  bool atStart() const { return next_ == 0; }

  void restart() {
    answer_.reset();
    coach_.reset();
    client_.reset(new zanto::BasicClient());
    coach_.reset(new BenchCoach(*client_));
    answer_.reset(new DoneAnswer(*client_));
    next_ = 0;
    decided_ = zanto::SimTime(-1, 0);
  }

  /// Handles one step; the number of messages in it.
  std::size_t step() {
    const std::size_t first = next_;
    bool think = false;
    while (next_ < messages_.size() && !think) {
      think = messages_[next_] == "(think)";
      coach_->dispatch(messages_[next_].c_str());
      ++next_;
    }
    const zanto::SimTime &now = coach_->world().clock().now();
    if (now != decided_) {
      coach_->decide();
      decided_ = now;
    }
    answer_->send();
    const std::size_t handled = next_ - first;
    if (next_ == messages_.size()) {
      next_ = 0;
    }
    return handled;
  }

private:
  const std::vector<std::string> &messages_;
  std::unique_ptr<zanto::BasicClient> client_;
  std::unique_ptr<BenchCoach> coach_;
  std::unique_ptr<DoneAnswer> answer_;
  std::size_t next_ = 0;
  zanto::SimTime decided_{-1, 0};
};

// Everything a step costs but the system calls: reading the time, the view
// and the other messages, absorbing, deciding and building the answer.
void BM_HandleRealGameStep(benchmark::State &state) {
  const zanto_bench::QuietStandardStreams quiet;
  if (zanto_bench::realGameMessages().empty()) {
    state.SkipWithError("the real game could not be read");
    return;
  }
  RealGameSteps game;
  zanto_bench::runRestartingGame(
      state, game, [](RealGameSteps &steps) { return steps.step(); }, "messages", "step");
}
BENCHMARK(BM_HandleRealGameStep);

} // namespace
