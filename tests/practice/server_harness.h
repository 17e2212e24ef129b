#ifndef TESTS_PRACTICE_SERVER_HARNESS_H
#define TESTS_PRACTICE_SERVER_HARNESS_H

#include <netinet/in.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace practice_test {

/// A program run as a child process with its standard output and error
/// collected through a pipe; killed when the object goes.
class ChildProcess {
public:
  ~ChildProcess();
  bool start(const std::string &path, const std::vector<std::string> &args);
  /// Reads output until a line containing the text arrives (true) or the time
  /// runs out or the child closes its output (false). The line is returned.
  bool waitForLine(const std::string &text, int timeout_msec, std::string &line);
  /// Waits for the exit and collects the remaining output; -1 on time-out.
  int wait(int timeout_msec);
  void terminate();
  const std::string &output() const { return output_; }

private:
  bool readSome(int timeout_msec);

  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string output_;
  std::size_t scanned_ = 0;
};

/// The practice server as a child process on a port the system picks.
class ServerProcess {
public:
  bool start(const std::vector<std::string> &args);
  int port() const { return port_; }
  ChildProcess &process() { return process_; }

private:
  ChildProcess process_;
  int port_ = -1;
};

/// A scripted coach: a UDP socket on 127.0.0.1 that, like a real coach,
/// sends to the port the server last answered from.
class UdpClient {
public:
  UdpClient();
  ~UdpClient();
  void sendTo(int port, const std::string &text);
  /// To the port of the last datagram received.
  void send(const std::string &text);
  /// One datagram (its text up to the zero byte); false on time-out.
  bool receive(std::string &text, int timeout_msec);
  /// Datagrams until one starts with the prefix; all of them are returned.
  bool receiveUntil(const std::string &prefix, int timeout_msec, std::vector<std::string> &seen);

private:
  int fd_ = -1;
  sockaddr_in peer_{};
};

} // namespace practice_test

#endif
