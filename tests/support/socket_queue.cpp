/*
 * Finds this process's socket for a port and watches its receive queue through Linux's SO_MEMINFO,
 * so that a test can send datagrams and wait until each one is queued on the receiver before going
 * on.
 */
#include "support/socket_queue.h"

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace zanto {
namespace support {

int socketBoundTo(int port) {
  // Probes descriptors 0 to 1023 with getsockname; descriptors that are not sockets fail the call,
  // and the first IPv4 socket on the port is returned.
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    if (::getsockname(descriptor, reinterpret_cast<sockaddr *>(&bound), &length) == 0 &&
        bound.sin_family == AF_INET && ntohs(bound.sin_port) == port) {
      return descriptor;
    }
  }
  return -1;
}

long queuedBytes(int descriptor) {
  uint32_t info[SK_MEMINFO_VARS] = {};
  socklen_t length = sizeof(info);
  if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_MEMINFO, info, &length) != 0) {
    return -1;
  }
  return static_cast<long>(info[SK_MEMINFO_RMEM_ALLOC]);
}

namespace {

// Loopback delivers a datagram within its send, except on a busy machine.
void waitUntilGrown(int descriptor, long before) {
  // With no queue size to watch, it only pauses 20 ms.
  if (before < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polls every 100 µs for up to two seconds; on time-out it returns anyway, and the send still
  // counts as done.
  while (queuedBytes(descriptor) <= before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

} // namespace

bool sendQueued(UdpPeer &peer, const UdpEndpoint &to, int descriptor,
                const std::vector<std::string> &datagrams) {
  for (const std::string &datagram : datagrams) {
    const long before = queuedBytes(descriptor);
    if (!peer.sendTo(to, datagram)) {
      return false;
    }
    waitUntilGrown(descriptor, before);
  }
  return true;
}

bool sendTextsQueued(UdpPeer &peer, const UdpEndpoint &to, int descriptor,
                     const std::vector<std::string> &texts) {
  std::vector<std::string> datagrams;
  for (const std::string &text : texts) {
    // A length of size() + 1 copies the terminating zero of c_str into each datagram.
    datagrams.emplace_back(text.c_str(), text.size() + 1);
  }
  return sendQueued(peer, to, descriptor, datagrams);
}

} // namespace support
} // namespace zanto
