/*
 * Wraps one non-blocking IPv4 UDP socket. open binds it, sendTo and receive carry zero-terminated
 * texts on top of sendBytes and receiveBytes, and the destructor closes it. Calls on a closed
 * endpoint (descriptor -1) fail without touching a socket.
 */
#include "practice/protocol/udp_endpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace practice {

namespace {
// Receive buffer size: recvfrom drops the rest of a longer datagram, so receiveBytes yields only
// its first 8192 bytes.
constexpr std::size_t DATAGRAM_SIZE = 8192;
}

UdpEndpoint::~UdpEndpoint() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

bool UdpEndpoint::open(int port) {
  descriptor_ = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (descriptor_ < 0) {
    std::perror("socket");
    return false;
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<uint16_t>(port));
  const int flags = ::fcntl(descriptor_, F_GETFL, 0);
  // Any failure of bind or of the fcntl calls closes the socket and resets the descriptor to -1,
  // so isOpen turns false. Non-blocking mode lets receive return at once when nothing waits.
  if (::bind(descriptor_, reinterpret_cast<sockaddr *>(&local), sizeof(local)) < 0 || flags < 0 ||
      ::fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK) < 0 ||
      ::fcntl(descriptor_, F_SETFD, FD_CLOEXEC) < 0) {
    std::perror("bind");
    ::close(descriptor_);
    descriptor_ = -1;
    return false;
  }
  return true;
}

int UdpEndpoint::port() const {
  if (descriptor_ < 0) {
    return -1;
  }
  sockaddr_in local{};
  socklen_t length = sizeof(local);
  // With port 0 given to open, this reports the port the system picked.
  if (::getsockname(descriptor_, reinterpret_cast<sockaddr *>(&local), &length) < 0) {
    return -1;
  }
  return ntohs(local.sin_port);
}

bool UdpEndpoint::sendTo(const sockaddr_in &to, const std::string &text) const {
  // The terminating zero byte goes with the text.
  return sendBytes(to, std::string(text.c_str(), text.size() + 1));
}

bool UdpEndpoint::sendBytes(const sockaddr_in &to, const std::string &bytes) const {
  if (descriptor_ < 0) {
    return false;
  }
  const ssize_t sent = ::sendto(descriptor_, bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr *>(&to), sizeof(to));
  // A short or failed send counts as failure.
  return sent == static_cast<ssize_t>(bytes.size());
}

bool UdpEndpoint::receive(std::string &text, sockaddr_in &from) const {
  std::string bytes;
  if (!receiveBytes(bytes, from)) {
    return false;
  }
  // strnlen cuts at the first zero byte, or keeps every byte when there is none: "(init x)\0"
  // gives "(init x)".
  text.assign(bytes.c_str(), ::strnlen(bytes.c_str(), bytes.size()));
  return true;
}

bool UdpEndpoint::receiveBytes(std::string &bytes, sockaddr_in &from) const {
  if (descriptor_ < 0) {
    return false;
  }
  char buffer[DATAGRAM_SIZE];
  socklen_t length = sizeof(from);
  const ssize_t received = ::recvfrom(descriptor_, buffer, sizeof(buffer), 0,
                                      reinterpret_cast<sockaddr *>(&from), &length);
  if (received < 0) {
    // ECONNREFUSED reports an earlier datagram to a closed client port.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNREFUSED && errno != EINTR) {
      std::perror("recvfrom");
    }
    return false;
  }
  bytes.assign(buffer, static_cast<std::size_t>(received));
  return true;
}

bool UdpEndpoint::sameAddress(const sockaddr_in &a, const sockaddr_in &b) {
  // Both fields stay in network byte order, so no conversion is needed; the address family is not
  // compared.
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

} // namespace practice
