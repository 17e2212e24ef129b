/*
 * Runs the practice server and other programs as child processes, and talks to the server over UDP
 * the way a coach would. ServerProcess::start must succeed before port() means anything.
 * UdpClient::sendTo names the first port. After that, every receive moves the target to the sender
 * of that datagram, so send and sendBytes follow the server's latest reply.
 */
#include "server_harness.h"

#include <chrono>

namespace practice_test {

int Program::wait(int timeout_msec) {
  if (!process_.waitForExit(timeout_msec)) {
    return -1;
  }
  return process_.exitStatus();
}

std::string Program::output() const {
  return process_.standardOutput() + process_.standardError();
}

bool ServerProcess::start(const std::vector<std::string> &args) {
  // Port 0 comes first so the system picks a free port; the caller's options follow it.
  std::vector<std::string> all{"--port", "0"};
  all.insert(all.end(), args.begin(), args.end());
  const std::string announcement = "listening on port ";
  if (!program_.start(PRACTICE_SERVER_PATH, all) ||
      !program_.process().waitForOutput(announcement, 10000)) {
    return false;
  }
  const std::string output = program_.process().standardOutput();
  // stoi reads the digits right after the announcement and stops at the first non-digit, so
  // "listening on port 6000\n" yields 6000.
  port_ = std::stoi(output.substr(output.find(announcement) + announcement.size()));
  return port_ > 0;
}

void UdpClient::sendTo(int port, const std::string &text) {
  server_.port = port;
  send(text);
}

void UdpClient::send(const std::string &text) {
  peer_.sendText(server_, text);
}

bool UdpClient::receive(std::string &text, int timeout_msec) {
  zanto::support::UdpDatagram datagram;
  if (!peer_.receive(datagram, timeout_msec)) {
    return false;
  }
  server_.port = datagram.sender.port;
  text = datagram.text;
  return true;
}

void UdpClient::sendBytes(const std::string &bytes) {
  peer_.sendTo(server_, bytes);
}

bool UdpClient::receiveBytes(std::string &bytes, int timeout_msec) {
  zanto::support::UdpDatagram datagram;
  if (!peer_.receive(datagram, timeout_msec)) {
    return false;
  }
  server_.port = datagram.sender.port;
  bytes = datagram.bytes;
  return true;
}

bool UdpClient::receiveUntil(const std::string &prefix, int timeout_msec,
                             std::vector<std::string> &seen) {
  using Clock = std::chrono::steady_clock;
  // A single deadline covers the whole search, so a stream of non-matching datagrams cannot
  // stretch the wait past timeout_msec.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  std::string text;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || !receive(text, static_cast<int>(left))) {
      return false;
    }
    // Every datagram, the matching one included, is kept, and seen grows across calls unless the
    // caller clears it.
    seen.push_back(text);
    if (text.compare(0, prefix.size(), prefix) == 0) {
      return true;
    }
  }
}

} // namespace practice_test
