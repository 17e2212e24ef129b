#ifndef PRACTICE_PROTOCOL_UDP_ENDPOINT_H
#define PRACTICE_PROTOCOL_UDP_ENDPOINT_H

#include <netinet/in.h>

#include <string>

namespace practice {

/// One non-blocking UDP socket of the server, bound to a port of its own.
/// Texts go out as one datagram each with a terminating zero byte, as the
/// simulator server sends them.
class UdpEndpoint {
public:
  UdpEndpoint() = default;
  ~UdpEndpoint();
  UdpEndpoint(const UdpEndpoint &) = delete;
  UdpEndpoint &operator=(const UdpEndpoint &) = delete;

  /// Binds to the port on every local address (0: a port the system picks).
  bool open(int port);
  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  /// The bound port, -1 when closed.
  int port() const;

  bool sendTo(const sockaddr_in &to, const std::string &text) const;
  /// Sends the bytes as they are, as one datagram.
  bool sendBytes(const sockaddr_in &to, const std::string &bytes) const;
  /// One waiting datagram, cut at its first zero byte; false when none waits.
  bool receive(std::string &text, sockaddr_in &from) const;
  /// One waiting datagram, every byte of it; false when none waits.
  bool receiveBytes(std::string &bytes, sockaddr_in &from) const;

  static bool sameAddress(const sockaddr_in &a, const sockaddr_in &b);

private:
  int descriptor_ = -1;
};

} // namespace practice

#endif
