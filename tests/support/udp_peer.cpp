/*
 * Wraps one IPv4 UDP socket. The constructor binds it to a local address on a port the system
 * picks and records the resulting endpoint, and receive and send convert between UdpEndpoint and
 * sockaddr_in. A descriptor of -1 marks a peer that failed to open, and every call on it then
 * returns false.
 */
#include "support/udp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zanto {
namespace support {

namespace {

bool toSocketAddress(const UdpEndpoint &endpoint, sockaddr_in &addr) {
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(endpoint.port));
  // The port goes into network order; inet_pton gives 1 only for a valid dotted address.
  return ::inet_pton(AF_INET, endpoint.address.c_str(), &addr.sin_addr) == 1;
}

UdpEndpoint toEndpoint(const sockaddr_in &addr) {
  char text[INET_ADDRSTRLEN] = "";
  ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
  UdpEndpoint endpoint;
  endpoint.address = text;
  endpoint.port = ntohs(addr.sin_port);
  return endpoint;
}

// Waits until fd is readable; false when the time runs out first.
bool waitReadable(int fd, int timeout_msec) {
  // On EINTR, poll is retried with the time still left, so a signal neither ends the wait early
  // nor stretches it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_msec);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd entry = {fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready > 0) {
      return true;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
}

} // namespace

UdpPeer::UdpPeer(const std::string &local_address) : descriptor_(-1) {
  sockaddr_in addr;
  UdpEndpoint wanted;
  wanted.address = local_address;
  if (!toSocketAddress(wanted, addr)) {
    return;
  }
  // SOCK_CLOEXEC keeps the socket out of child processes that the test starts.
  descriptor_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  socklen_t len = sizeof(addr);
  // The port left at 0 lets the system choose one; getsockname then reads back the chosen port for
  // local_.
  if (descriptor_ == -1 || ::bind(descriptor_, reinterpret_cast<sockaddr *>(&addr), len) != 0 ||
      ::getsockname(descriptor_, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
    if (descriptor_ != -1) {
      ::close(descriptor_);
    }
    descriptor_ = -1;
    return;
  }
  local_ = toEndpoint(addr);
}

UdpPeer::~UdpPeer() {
  if (descriptor_ != -1) {
    ::close(descriptor_);
  }
}

bool UdpPeer::receive(UdpDatagram &datagram, int timeout_msec) {
  if (!isOpen() || !waitReadable(descriptor_, timeout_msec)) {
    return false;
  }
  // 65536 bytes hold any UDP payload, so a datagram is never cut short.
  char buffer[65536];
  sockaddr_in sender;
  socklen_t sender_len = sizeof(sender);
  const ssize_t received = ::recvfrom(descriptor_, buffer, sizeof(buffer), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr *>(&sender), &sender_len);
  if (received < 0) {
    return false;
  }
  datagram.bytes.assign(buffer, static_cast<size_t>(received));
  // find gives npos when there is no zero byte, and substr then keeps all the bytes.
  datagram.text = datagram.bytes.substr(0, datagram.bytes.find('\0'));
  datagram.sender = toEndpoint(sender);
  return true;
}

bool UdpPeer::sendTo(const UdpEndpoint &to, const std::string &bytes) {
  sockaddr_in addr;
  if (!isOpen() || !toSocketAddress(to, addr)) {
    return false;
  }
  const ssize_t sent = ::sendto(descriptor_, bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr *>(&addr), sizeof(addr));
  // A short send counts as a failure.
  return sent == static_cast<ssize_t>(bytes.size());
}

bool UdpPeer::sendText(const UdpEndpoint &to, const std::string &text) {
  return sendTo(to, std::string(text.c_str(), text.size() + 1));
}

} // namespace support
} // namespace zanto
