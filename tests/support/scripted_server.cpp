/*
 * Plays the server against a coach over two UDP peers: the coach's first datagram arrives on the
 * registration peer, and every later exchange goes through the game peer. Each received text
 * updates the coach's address and is appended to the transcript, so the receive loops and think()
 * all build on receive().
 */
#include "support/scripted_server.h"

#include <chrono>

namespace zanto {
namespace support {

namespace {

typedef std::chrono::steady_clock Clock;

int msecLeft(const Clock::time_point &deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // The value is clamped at zero so that once the deadline passes, the next receive only polls
  // without waiting.
  return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

ScriptedServer::ScriptedServer() {}

bool ScriptedServer::awaitRegistration(std::string &init_text, int timeout_msec) {
  UdpDatagram datagram;
  if (!registration_.receive(datagram, timeout_msec)) {
    return false;
  }
  coach_ = datagram.sender;
  init_text = datagram.text;
  return true;
}

bool ScriptedServer::send(const std::string &text) {
  // Sends from the game port, not the registration one, to the address last seen from the coach.
  return game_.sendText(coach_, text);
}

bool ScriptedServer::send(const std::vector<std::string> &texts) {
  for (const std::string &text : texts) {
    if (!send(text)) {
      return false;
    }
  }
  return true;
}

bool ScriptedServer::receive(std::string &text, int timeout_msec) {
  UdpDatagram datagram;
  if (!game_.receive(datagram, timeout_msec)) {
    return false;
  }
  coach_ = datagram.sender;
  text = datagram.text;
  transcript_.push_back(text);
  return true;
}

bool ScriptedServer::receiveUntil(const TextMatch &match, std::string &found, int timeout_msec) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  std::string text;
  while (receive(text, msecLeft(deadline))) {
    if (match(text)) {
      found = text;
      return true;
    }
  }
  return false;
}

bool ScriptedServer::receiveUntil(const std::string &text, int timeout_msec) {
  std::string found;
  // Texts before the exact match are discarded here but stay in the transcript.
  return receiveUntil([&text](const std::string &received) { return received == text; }, found,
                      timeout_msec);
}

std::vector<std::string> ScriptedServer::receiveUntilQuiet(int quiet_msec) {
  std::vector<std::string> texts;
  std::string text;
  // Each wait starts afresh, so a coach that keeps sending keeps this loop going well past
  // quiet_msec.
  while (receive(text, quiet_msec)) {
    texts.push_back(text);
  }
  return texts;
}

bool ScriptedServer::think(std::vector<std::string> &sent_before_done, int timeout_msec) {
  // Cleared first so that a failed send or a time-out leaves only what arrived during this call.
  sent_before_done.clear();
  if (!send("(think)")) {
    return false;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_msec);
  std::string text;
  while (receive(text, msecLeft(deadline))) {
    if (text == "(done)") {
      return true;
    }
    sent_before_done.push_back(text);
  }
  return false;
}

std::vector<std::string> textsStartingWith(const std::vector<std::string> &texts,
                                           const std::string &prefix) {
  std::vector<std::string> matching;
  for (const std::string &text : texts) {
    // An empty prefix matches every text.
    if (text.compare(0, prefix.size(), prefix) == 0) {
      matching.push_back(text);
    }
  }
  return matching;
}

} // namespace support
} // namespace zanto
