#ifndef TESTS_PRACTICE_SERVER_HARNESS_H
#define TESTS_PRACTICE_SERVER_HARNESS_H

#include "support/child_process.h"
#include "support/udp_peer.h"

#include <string>
#include <vector>

namespace practice_test {

/// A program run for a test; killed when the object goes.
class Program {
public:
  bool start(const std::string &path, const std::vector<std::string> &args) {
    return process_.start(path, args);
  }
  /// Waits for the exit: its status, -1 on time-out.
  int wait(int timeout_msec);
  /// Standard output followed by standard error.
  std::string output() const;
  zanto::support::ChildProcess &process() { return process_; }

private:
  zanto::support::ChildProcess process_;
};

/// The practice server as a child process on a port the system picks.
class ServerProcess {
public:
  bool start(const std::vector<std::string> &args);
  int port() const { return port_; }
  Program &process() { return program_; }

private:
  Program program_;
  int port_ = -1;
};

/// A scripted coach on 127.0.0.1 that, like a real coach, sends to the port
/// the server last answered from.
class UdpClient {
public:
  void sendTo(int port, const std::string &text);
  /// To the port of the last datagram received.
  void send(const std::string &text);
  /// One datagram's text; false on time-out.
  bool receive(std::string &text, int timeout_msec);
  /// Raw datagrams, for compressed traffic.
  void sendBytes(const std::string &bytes);
  bool receiveBytes(std::string &bytes, int timeout_msec);
  /// Datagrams until one starts with the prefix; all of them are returned.
  bool receiveUntil(const std::string &prefix, int timeout_msec, std::vector<std::string> &seen);
  /// The port the last datagram came from.
  int lastSenderPort() const { return server_.port; }

private:
  zanto::support::UdpPeer peer_;
  zanto::support::UdpEndpoint server_{"127.0.0.1", 0};
};

} // namespace practice_test

#endif
