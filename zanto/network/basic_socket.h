#ifndef ZANTO_NETWORK_BASIC_SOCKET_H
#define ZANTO_NETWORK_BASIC_SOCKET_H

#include "zanto/diagnostics/reporter.h"

#include <boost/scoped_ptr.hpp>

#include <cstddef>

struct sockaddr_in;

namespace zanto {

class DatagramBatch;

// A fixed underlying type: open() must be able to receive and refuse any other
// value, which for an enumeration without one would be undefined behaviour.
enum SocketKind : int { Datagram = 0, Stream = 1 };

/// One IPv4 socket descriptor and one destination address. Every failure is
/// reported and returned as a value; nothing throws.
class BasicSocket {
public:
  BasicSocket();
  virtual ~BasicSocket();

  BasicSocket(const BasicSocket &) = delete;
  BasicSocket &operator=(const BasicSocket &) = delete;

  virtual int writeMessage(const char *msg, size_t len) = 0;
  virtual int readMessage(char *buf, size_t len) = 0;

  bool open(SocketKind kind);
  bool bind(int port);
  bool setAddr(const char *host, int port);
  int makeNonBlocking();
  int close();
  int descriptor() const { return descriptor_; }

  /// Sends one datagram to the destination; len on success, -1 otherwise.
  int sendTo(const char *msg, size_t len);
  /// Reads one datagram: its byte count, 0 when none is waiting, -1 on error.
  /// Once a destination is set, datagrams from any other IPv4 address are
  /// dropped (with one warning) and reading goes on, so that
  /// no other host can redirect where the commands go; so are datagrams
  /// longer than len, which would arrive cut. With adopt_sender_port the
  /// destination port follows the sender's port until it is kept.
  int receiveFrom(char *buf, size_t len, bool adopt_sender_port);
  /// The same through batch: the bytes are at batch.lastBytes(), and each
  /// datagram's sender is checked as it is handed out, in arrival order.
  /// One system call reads all that is waiting, up to the batch's slots,
  /// when none is left to hand out. After a read that left slots free, once
  /// all of it is handed out, the next call returns 0 without a system call:
  /// nothing more was queued when that read ended. The call after that reads
  /// again.
  int receiveFrom(DatagramBatch &batch, bool adopt_sender_port);
  /// Fixes the destination port: from now on datagrams from any other port
  /// are dropped like those from another address.
  void keepDestinationPort();

  int connectToStoredAddress();
  int writeStream(const char *msg, size_t len);
  int readStream(char *buf, size_t len);

  /// Where failed calls and dropped datagrams are reported.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  /// False, with one warning, for a datagram the receive calls drop (see
  /// receiveFrom); adopts the sender's port where asked. length is the
  /// datagram's whole length, len the room it was read into.
  bool admits(const sockaddr_in &sender, size_t length, size_t len, bool adopt_sender_port);
  /// The C library's form of a failed call: its name, ": " and the system's words for errno.
  void reportCallError(const char *call) const;

  struct AddrImpl;

  int descriptor_;
  boost::scoped_ptr<AddrImpl> addr_;
  Reporter reporter_;
};

} // namespace zanto

#endif
