// Cost of the stages of a step after the view is read: the team coach's
// decision, the answer's send, and every message of a whole real game
// handled in-process as the client loop hands them over, without its
// system calls.
#include "support/allocation_counter.h"
#include "support/real_game.h"
#include "zanto/agent/basic_client.h"
#include "zanto/commands/coach_done_command.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::BenchCoach;

// The decision stage: the team coach deciding again and again on the world
// of the real game at the first view of the given cycle (1000: play on in
// the first half; 3000: the half-time stop, when a freeform may go out).
void BM_Decide(benchmark::State &state) {
  const bench::QuietStandardStreams quiet;
  zanto::BasicClient client;
  BenchCoach coach(client);
  const long cycle = state.range(0);
  if (bench::dispatchUntilCycle(coach, cycle) == bench::realGameMessages().size()) {
    state.SkipWithError("the real game has no view of that cycle");
    return;
  }
  coach.decide();
  const std::size_t allocations_before = bench::allocationCount();
  for (auto _ : state) {
    coach.decide();
  }
  state.counters["allocs_per_decision"] =
      benchmark::Counter(static_cast<double>(bench::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Decide)->Arg(1000)->Arg(3000);

/// A UDP socket on the loopback interface that plays the server's end.
class LoopbackPeer {
public:
  LoopbackPeer() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~LoopbackPeer() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  LoopbackPeer(const LoopbackPeer &) = delete;
  LoopbackPeer &operator=(const LoopbackPeer &) = delete;

  int port() const { return port_; }

  /// Reads whatever has arrived; the number of datagrams.
  int drain() {
    char buffer[64];
    int count = 0;
    while (::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT) > 0) {
      ++count;
    }
    return count;
  }

private:
  int fd_;
  int port_ = 0;
};

// Every this many sends the peer reads what arrived, outside the timing, so
// that the socket's buffer never drops a datagram.
constexpr std::int64_t SENDS_BETWEEN_DRAINS = 64;

// The send stage: "(done)" built and sent by the coach as it answers a
// think, through its client's socket to a peer on the loopback interface.
void BM_SendDone(benchmark::State &state) {
  LoopbackPeer peer;
  zanto::BasicClient client;
  BenchCoach coach(client);
  if (peer.port() == 0 || !client.connectTo("127.0.0.1", peer.port(), 100)) {
    state.SkipWithError("no loopback socket");
    return;
  }
  std::int64_t sent = 0;
  std::int64_t received = 0;
  const std::size_t allocations_before = bench::allocationCount();
  for (auto _ : state) {
    sent += coach.sendCoachCommand(zanto::CoachDoneCommand()) ? 1 : 0;
    if (sent % SENDS_BETWEEN_DRAINS == 0) {
      state.PauseTiming();
      received += peer.drain();
      state.ResumeTiming();
    }
  }
  received += peer.drain();
  state.counters["allocs_per_send"] =
      benchmark::Counter(static_cast<double>(bench::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
  if (sent != static_cast<std::int64_t>(state.iterations()) || received != sent) {
    state.SkipWithError("a datagram was not sent or not received");
  }
}
BENCHMARK(BM_SendDone);

// The floor under BM_SendDone: the same seven bytes handed to sendto.
void BM_SendtoLoopback(benchmark::State &state) {
  LoopbackPeer peer;
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<std::uint16_t>(peer.port()));
  std::int64_t sent = 0;
  for (auto _ : state) {
    sent += ::sendto(fd, "(done)", 7, 0, reinterpret_cast<const sockaddr *>(&to), sizeof(to)) == 7
                ? 1
                : 0;
    if (sent % SENDS_BETWEEN_DRAINS == 0) {
      state.PauseTiming();
      peer.drain();
      state.ResumeTiming();
    }
  }
  ::close(fd);
  if (sent != static_cast<std::int64_t>(state.iterations())) {
    state.SkipWithError("a datagram was not sent");
  }
}
BENCHMARK(BM_SendtoLoopback);

/// The coach reading the real game a step at a time: each step is the
/// messages up to and including the next think, then the decision (once
/// per time, as the agent decides) and the answer. The client has no
/// socket, so the answer is built but never sent.
class RealGameSteps {
public:
  RealGameSteps() : messages_(bench::realGameMessages()) { restart(); }

  bool atStart() const { return next_ == 0; }

  void restart() {
    coach_.reset();
    client_.reset(new zanto::BasicClient());
    coach_.reset(new BenchCoach(*client_));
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
    coach_->sendCoachCommand(zanto::CoachDoneCommand());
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
  std::size_t next_ = 0;
  zanto::SimTime decided_{-1, 0};
};

// Everything a step costs but the system calls: reading the time, the view
// and the other messages, absorbing, deciding and building the answer.
void BM_HandleRealGameStep(benchmark::State &state) {
  const bench::QuietStandardStreams quiet;
  if (bench::realGameMessages().empty()) {
    state.SkipWithError("the real game could not be read");
    return;
  }
  RealGameSteps game;
  std::size_t messages = 0;
  const std::size_t allocations_before = bench::allocationCount();
  std::size_t restart_allocations = 0;
  for (auto _ : state) {
    if (game.atStart()) {
      state.PauseTiming();
      const std::size_t before_restart = bench::allocationCount();
      game.restart();
      restart_allocations += bench::allocationCount() - before_restart;
      state.ResumeTiming();
    }
    messages += game.step();
  }
  state.counters["messages_per_step"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kAvgIterations);
  state.counters["allocs_per_step"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - allocations_before - restart_allocations),
      benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_HandleRealGameStep);

} // namespace
