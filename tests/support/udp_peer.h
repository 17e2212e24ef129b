#ifndef ZANTO_SUPPORT_UDP_PEER_H
#define ZANTO_SUPPORT_UDP_PEER_H

#include <string>

namespace zanto {
namespace support {

/// An IPv4 address in dotted form and a port.
struct UdpEndpoint {
  std::string address;
  int port = 0;
};

/// One received datagram: its bytes as sent, the text up to the first zero
/// byte, and who sent it.
struct UdpDatagram {
  std::string bytes;
  std::string text;
  UdpEndpoint sender;
};

/// A UDP socket bound to a local address on a port the system chooses, for
/// playing the server (or anyone else) in tests. A real server answers a
/// client from a port of its own: receive on one peer, reply from another.
class UdpPeer {
public:
  explicit UdpPeer(const std::string &local_address = "127.0.0.1");
  ~UdpPeer();

  UdpPeer(const UdpPeer &) = delete;
  UdpPeer &operator=(const UdpPeer &) = delete;

  bool isOpen() const { return descriptor_ != -1; }
  UdpEndpoint endpoint() const { return local_; }
  int port() const { return local_.port; }

  /// Waits up to timeout_msec for one datagram; false on time-out or error.
  bool receive(UdpDatagram &datagram, int timeout_msec);
  /// Sends bytes as one datagram; true when all of them went out.
  bool sendTo(const UdpEndpoint &to, const std::string &bytes);
  /// Sends text with a terminating zero byte, as the server does.
  bool sendText(const UdpEndpoint &to, const std::string &text);

private:
  int descriptor_;
  UdpEndpoint local_;
};

} // namespace support
} // namespace zanto

#endif
