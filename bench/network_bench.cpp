// Cost of a synchronous step's traffic at the coach's end: receiving the
// server's global view and think, and sending the answer, over loopback.
#include "zanto/agent/basic_client.h"
#include "zanto/network/datagram_batch.h"
#include "zanto/network/udp_socket.h"

#include "counting/allocation_counter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

/// This thread's CPU time in seconds: on a busy machine, time the thread
/// spends waiting for a core would swamp the microseconds measured.
double threadSeconds() {
  timespec now;
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// What the server sends in a step of a synchronous game: a global view of
/// a real match, then the think, each with its terminating zero byte.
std::vector<std::string> stepDatagrams() {
  std::ifstream in(ZANTO_FIXTURES_DIR "/real_server_v9.4.txt");
  std::string line;
  std::string view;
  while (std::getline(in, line)) {
    if (line.compare(0, 12, "(see_global ") == 0) {
      view = line;
    }
  }
  return {view + '\0', std::string("(think)", 8)};
}

/// The server's end of the conversation: a socket on 127.0.0.1 that learns
/// where the coach is from the coach's first datagram.
class ServerEnd {
public:
  ServerEnd() : descriptor_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    std::memset(&coach_, 0, sizeof(coach_));
    sockaddr_in local;
    std::memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(local);
    if (::bind(descriptor_, reinterpret_cast<const sockaddr *>(&local), sizeof(local)) == 0 &&
        ::getsockname(descriptor_, reinterpret_cast<sockaddr *>(&local), &length) == 0) {
      port_ = ntohs(local.sin_port);
    }
  }
  ~ServerEnd() { ::close(descriptor_); }

  ServerEnd(const ServerEnd &) = delete;
  ServerEnd &operator=(const ServerEnd &) = delete;

  int port() const { return port_; }

  /// Waits up to a second for the coach's first datagram.
  bool awaitCoach() {
    pollfd entry = {descriptor_, POLLIN, 0};
    char buffer[64];
    socklen_t length = sizeof(coach_);
    return ::poll(&entry, 1, 1000) > 0 &&
           ::recvfrom(descriptor_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr *>(&coach_),
                      &length) > 0;
  }

  void send(const std::vector<std::string> &datagrams) const {
    for (const std::string &datagram : datagrams) {
      ::sendto(descriptor_, datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr *>(&coach_), sizeof(coach_));
    }
  }

  /// Reads and discards everything waiting; how many datagrams that was.
  int drain() const {
    char buffer[64];
    int count = 0;
    while (::recv(descriptor_, buffer, sizeof(buffer), MSG_DONTWAIT) >= 0) {
      ++count;
    }
    return count;
  }

private:
  int descriptor_;
  int port_ = 0;
  sockaddr_in coach_;
};

/// Times one drain per step, as the coach's drain runs when the socket has
/// data: the server's sends are left out. drainOnce returns how many
/// datagrams it handed out; should loopback hand a datagram over late, the
/// drain is repeated until the step's all are in.
void timeSteps(benchmark::State &state, const ServerEnd &server,
               const std::function<int()> &drainOnce) {
  const std::vector<std::string> step = stepDatagrams();
  const int expected = static_cast<int>(step.size());
  server.send(step);
  drainOnce();
  const std::size_t allocations_before = zanto::test::allocationCount();
  for (auto _ : state) {
    server.send(step);
    const double start = threadSeconds();
    int received = 0;
    for (int round = 0; received < expected && round < 1000000; ++round) {
      received += drainOnce();
    }
    state.SetIterationTime(threadSeconds() - start);
    if (received != expected) {
      state.SkipWithError("a step's datagrams did not all arrive");
      break;
    }
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(step[0].size() + step[1].size()));
}

/// The client's receive as the coach drains it: one read for the step, and
/// the read's free slots end the drain.
void BM_ReceiveStep(benchmark::State &state) {
  ServerEnd server;
  zanto::BasicClient client;
  if (!client.connectTo("127.0.0.1", server.port(), 10) || client.sendText("(init B)") <= 0 ||
      !server.awaitCoach()) {
    state.SkipWithError("no loopback conversation");
    return;
  }
  timeSteps(state, server, [&client] {
    int count = 0;
    while (client.receiveText() > 0) {
      benchmark::DoNotOptimize(client.receivedText().data());
      ++count;
    }
    return count;
  });
}
BENCHMARK(BM_ReceiveStep)->UseManualTime();

/// The yardstick: one datagram per system call until the socket says none is
/// left, as the client read before it read in batches.
void BM_ReceiveStepOneByOne(benchmark::State &state) {
  ServerEnd server;
  zanto::UDPSocket socket("127.0.0.1", server.port());
  if (socket.writeMessage("(init B)", 9) != 9 || !server.awaitCoach()) {
    state.SkipWithError("no loopback conversation");
    return;
  }
  std::vector<char> buffer(zanto::BasicClient::MAX_MESSAGE + 1);
  timeSteps(state, server, [&socket, &buffer] {
    int count = 0;
    while (socket.readMessage(buffer.data(), zanto::BasicClient::MAX_MESSAGE) > 0) {
      benchmark::DoNotOptimize(buffer.data());
      ++count;
    }
    return count;
  });
}
BENCHMARK(BM_ReceiveStepOneByOne)->UseManualTime();

/// The answer: "(done)" as the client sends it.
void BM_SendDone(benchmark::State &state) {
  ServerEnd server;
  zanto::BasicClient client;
  if (!client.connectTo("127.0.0.1", server.port(), 10)) {
    state.SkipWithError("no loopback conversation");
    return;
  }
  const std::size_t allocations_before = zanto::test::allocationCount();
  int unread = 0;
  for (auto _ : state) {
    const double start = threadSeconds();
    const int sent = client.sendText("(done)");
    state.SetIterationTime(threadSeconds() - start);
    if (sent != 7) {
      state.SkipWithError("the send failed");
      break;
    }
    // Kept short so that the server's queue never overflows.
    if (++unread == 64) {
      server.drain();
      unread = 0;
    }
  }
  state.counters["allocs_per_send"] =
      benchmark::Counter(static_cast<double>(zanto::test::allocationCount() - allocations_before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SendDone)->UseManualTime();

} // namespace
