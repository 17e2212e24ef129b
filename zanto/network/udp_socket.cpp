/*
 * Sets up the datagram socket through BasicSocket by opening, binding, setting any destination and
 * making it non-blocking, in that order. A failed step closes the socket instead of throwing.
 */
#include "zanto/network/udp_socket.h"

namespace zanto {

UDPSocket::UDPSocket(const char *host, int port) : UDPSocket(host, port, Reporter()) {}

UDPSocket::UDPSocket(int port) : UDPSocket(port, Reporter()) {}

UDPSocket::UDPSocket(const char *host, int port, const Reporter &reporter) {
  // Set before any step, so that the steps below can report to it.
  setReporter(reporter);
  if (!open(Datagram) || !bind(0) || !setAddr(host, port) || makeNonBlocking() == -1) {
    close();
  }
}

UDPSocket::UDPSocket(int port, const Reporter &reporter) {
  setReporter(reporter);
  if (!open(Datagram) || !bind(port) || makeNonBlocking() == -1) {
    close();
  }
}

int UDPSocket::writeMessage(const char *msg, size_t len) {
  return sendTo(msg, len);
}

int UDPSocket::readMessage(char *buf, size_t len) {
  return receiveFrom(buf, len, true);
}

int UDPSocket::readMessage(DatagramBatch &batch) {
  return receiveFrom(batch, true);
}

} // namespace zanto
