#ifndef ZANTO_NETWORK_UDP_SOCKET_H
#define ZANTO_NETWORK_UDP_SOCKET_H

#include "zanto/network/basic_socket.h"

namespace zanto {

/// The non-blocking datagram socket a client uses to talk to its server.
/// A failed construction leaves descriptor() at -1.
class UDPSocket : public BasicSocket {
public:
  /// Client form: any local port, destination host:port.
  UDPSocket(const char *host, int port);
  /// Listening form on a local port, without a destination.
  explicit UDPSocket(int port);
  /// The same forms, reporting to `reporter` from the start.
  UDPSocket(const char *host, int port, const Reporter &reporter);
  UDPSocket(int port, const Reporter &reporter);

  int writeMessage(const char *msg, size_t len) override;
  int readMessage(char *buf, size_t len) override;
  /// The next datagram through batch, as receiveFrom(batch, true) reads it.
  int readMessage(DatagramBatch &batch);
};

} // namespace zanto

#endif
