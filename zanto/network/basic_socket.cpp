/*
 * Wraps one IPv4 socket descriptor and its destination address, which is held in AddrImpl, defined
 * only here. open creates the descriptor and records its kind, and setAddr resolves the host into
 * the destination. sendTo, receiveFrom and connectToStoredAddress then use that destination. close
 * releases the descriptor and forgets the destination; open, the destructor, a failed bind and a
 * failed setAddr all call it. Both receiveFrom forms pass each datagram through admits, which
 * drops those from another host, those from another port once the port is kept, and those longer
 * than the buffer, and can take over the sender's port.
 */
#include "zanto/network/basic_socket.h"

#include "zanto/network/datagram_batch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zanto {

// A destination with family 0 means none is set yet. kind stays -1 until open and survives clear,
// so setAddr after close still resolves for the last opened type.
struct BasicSocket::AddrImpl {
  sockaddr_in destination;
  int kind = -1;
  bool port_kept = false;

  AddrImpl() { clear(); }
  void clear() {
    std::memset(&destination, 0, sizeof(destination));
    port_kept = false;
  }
  bool hasDestination() const { return destination.sin_family == AF_INET; }
};

namespace {

// Returns 0 for an unknown kind. open refuses that value, and in setAddr's hints 0 lets
// getaddrinfo return any socket type.
int systemSocketType(int kind) {
  switch (kind) {
  case Datagram:
    return SOCK_DGRAM;
  case Stream:
    return SOCK_STREAM;
  default:
    return 0;
  }
}

std::string addressText(const sockaddr_in &addr) {
  char text[INET_ADDRSTRLEN] = "?";
  ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof(text));
  return text;
}

bool wouldBlock(int error) {
  // Both values are tested, as platforms may give them different values.
  return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

BasicSocket::BasicSocket() : descriptor_(-1), addr_(new AddrImpl) {}

BasicSocket::~BasicSocket() {
  close();
}

bool BasicSocket::open(SocketKind kind) {
  const int type = systemSocketType(kind);
  if (type == 0) {
    reporter_.error() << "***ERROR*** BasicSocket::open() unknown socket type.";
    return false;
  }
  // Reopening must not leak the descriptor opened before.
  close();
  // setAddr reads kind for its getaddrinfo hints.
  addr_->kind = kind;
  descriptor_ = ::socket(AF_INET, type, 0);
  if (descriptor_ == -1) {
    // errno is saved because the reports may change it, and it is restored for reportCallError,
    // which reads it.
    const int error = errno;
    reporter_.error() << "***ERROR*** BasicSocket::open() failed to open a socket.";
    errno = error;
    reportCallError("socket");
    reporter_.error() << error;
    return false;
  }
  ::fcntl(descriptor_, F_SETFD, FD_CLOEXEC);
  return true;
}

bool BasicSocket::bind(int port) {
  if (descriptor_ == -1) {
    return false;
  }
  sockaddr_in local;
  std::memset(&local, 0, sizeof(local));
  local.sin_family = AF_INET;
  // INADDR_ANY takes every local interface; port 0 lets the system pick one.
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(descriptor_, reinterpret_cast<const sockaddr *>(&local), sizeof(local)) == -1) {
    reporter_.error() << "***ERROR*** BasicSocket::bind() failed to bind.";
    // A failed bind closes the socket, so open must be called again.
    close();
    return false;
  }
  return true;
}

bool BasicSocket::setAddr(const char *host, int port) {
  addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = systemSocketType(addr_->kind);
  hints.ai_protocol = 0;
  hints.ai_flags = 0;

  addrinfo *found = nullptr;
  // Only the host is resolved, and the port is set below. A failure closes the socket, as a failed
  // bind does.
  const int code = ::getaddrinfo(host, nullptr, &hints, &found);
  if (code != 0) {
    reporter_.error() << "***ERROR*** BasicSocket::setAddr() failed to find host [" << host << "]";
    reporter_.error() << "BasicSocket. error " << code << ::gai_strerror(code);
    close();
    return false;
  }
  const sockaddr_in *resolved = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
  // clear resets port_kept, so a new destination starts with its port free to follow the sender.
  addr_->clear();
  addr_->destination.sin_family = AF_INET;
  addr_->destination.sin_addr = resolved->sin_addr;
  addr_->destination.sin_port = htons(static_cast<uint16_t>(port));
  ::freeaddrinfo(found);
  return true;
}

int BasicSocket::makeNonBlocking() {
  // Read-modify-write keeps the other status flags; the result is -1 when either call fails.
  const int flags = ::fcntl(descriptor_, F_GETFL, 0);
  if (flags == -1) {
    return -1;
  }
  return ::fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK);
}

int BasicSocket::close() {
  // Repeat calls return 0; closing also forgets the destination.
  if (descriptor_ == -1) {
    return 0;
  }
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  addr_->clear();
  return result;
}

int BasicSocket::sendTo(const char *msg, size_t len) {
  const ssize_t sent =
      ::sendto(descriptor_, msg, len, 0, reinterpret_cast<const sockaddr *>(&addr_->destination),
               sizeof(addr_->destination));
  // A partial send counts as a failure.
  if (sent != static_cast<ssize_t>(len)) {
    reportCallError("sendto");
    return -1;
  }
  return static_cast<int>(len);
}

int BasicSocket::receiveFrom(char *buf, size_t len, bool adopt_sender_port) {
  // Each dropped datagram is consumed and the loop reads the next one. The call returns only with
  // an admitted datagram, 0 when none is waiting, or -1; on a blocking socket it waits.
  for (;;) {
    sockaddr_in sender;
    std::memset(&sender, 0, sizeof(sender));
    socklen_t sender_len = sizeof(sender);
    // With MSG_TRUNC the call returns the datagram's full length, so that a
    // datagram cut to fit the buffer is told from a whole one.
    const ssize_t received = ::recvfrom(descriptor_, buf, len, MSG_TRUNC,
                                        reinterpret_cast<sockaddr *>(&sender), &sender_len);
    if (received == -1) {
      if (wouldBlock(errno)) {
        return 0;
      }
      reportCallError("recvfrom");
      return -1;
    }
    // received is the full length because of MSG_TRUNC, so admits can see that it exceeds len.
    if (admits(sender, static_cast<size_t>(received), len, adopt_sender_port)) {
      return static_cast<int>(received);
    }
  }
}

int BasicSocket::receiveFrom(DatagramBatch &batch, bool adopt_sender_port) {
  for (;;) {
    const std::optional<DatagramBatch::Datagram> datagram = batch.next();
    if (datagram) {
      if (admits(datagram->sender, datagram->length, batch.capacity(), adopt_sender_port)) {
        return static_cast<int>(datagram->length);
      }
      continue;
    }
    if (batch.isDrainedShort()) {
      batch.clear();
      return 0;
    }
    const int count = batch.read(descriptor_);
    if (count == -1) {
      if (wouldBlock(errno)) {
        return 0;
      }
      // Reported under the name it always had: the reports are read by people
      // and programs that know the receive by that name.
      reportCallError("recvfrom");
      return -1;
    }
    // A read that found nothing to hand out returns 0.
    if (count == 0) {
      return 0;
    }
  }
}

bool BasicSocket::admits(const sockaddr_in &sender, size_t length, size_t len,
                         bool adopt_sender_port) {
  // Only the address is compared here; the port is tested below, once it is kept.
  const bool same_host =
      sender.sin_family == AF_INET && sender.sin_addr.s_addr == addr_->destination.sin_addr.s_addr;
  // Before setAddr there is no destination, so every sender is admitted.
  if (addr_->hasDestination() && !same_host) {
    reporter_.warning() << "***WARNING*** BasicSocket::receiveFrom() dropped a datagram from "
                        << addressText(sender) << ":" << ntohs(sender.sin_port)
                        << ", not the server's address " << addressText(addr_->destination);
    return false;
  }
  if (addr_->port_kept && sender.sin_port != addr_->destination.sin_port) {
    reporter_.warning() << "***WARNING*** BasicSocket::receiveFrom() dropped a datagram from "
                        << addressText(sender) << ":" << ntohs(sender.sin_port)
                        << ", not the server's port " << ntohs(addr_->destination.sin_port);
    return false;
  }
  if (length > len) {
    reporter_.warning() << "***WARNING*** BasicSocket::receiveFrom() dropped a datagram of "
                        << length << " bytes from " << addressText(sender) << ":"
                        << ntohs(sender.sin_port) << ", longer than the buffer of " << len
                        << " bytes";
    return false;
  }
  // Port 0 is never adopted. While the port is not kept, it can follow each admitted datagram: a
  // destination on port 6000 moves to 6123 on a datagram from port 6123.
  if (adopt_sender_port && !addr_->port_kept && sender.sin_port != 0) {
    addr_->destination.sin_port = sender.sin_port;
  }
  return true;
}

void BasicSocket::reportCallError(const char *call) const {
  // errno is read first so that writing the report cannot change it.
  const int error = errno;
  reporter_.error() << call << ": " << std::strerror(error);
}

void BasicSocket::keepDestinationPort() {
  addr_->port_kept = true;
}

int BasicSocket::connectToStoredAddress() {
  // Uses the destination stored by setAddr.
  const int result = ::connect(descriptor_, reinterpret_cast<const sockaddr *>(&addr_->destination),
                               sizeof(addr_->destination));
  if (result == -1) {
    reportCallError("connect");
  }
  return result;
}

int BasicSocket::writeStream(const char *msg, size_t len) {
  // The count can be fewer than len; no retry is made here.
  const ssize_t sent = ::send(descriptor_, msg, len, 0);
  if (sent == -1) {
    reportCallError("send");
  }
  return static_cast<int>(sent);
}

int BasicSocket::readStream(char *buf, size_t len) {
  // A result of 0 means either no data waiting on a non-blocking socket or, from recv itself, a
  // peer that closed the stream.
  const ssize_t received = ::recv(descriptor_, buf, len, 0);
  if (received == -1) {
    if (wouldBlock(errno)) {
      return 0;
    }
    reportCallError("recv");
  }
  return static_cast<int>(received);
}

} // namespace zanto
