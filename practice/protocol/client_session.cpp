/*
 * Keeps one coach's connection state and moves its datagrams both ways. Outgoing text gets its
 * terminating zero byte, is compressed once a level has been set, and then goes out on the
 * session's own socket, either directly or through the network faults, which hand back the
 * datagrams to send now. Incoming datagrams are inflated while compression is on and cut at their
 * zero byte. The think and done counters and the per-command tallies only record what happened,
 * for the server to read back.
 */
#include "practice/protocol/client_session.h"

#include <cstring>

namespace practice {

ClientSession::ClientSession(const sockaddr_in &peer, zanto::Side side, std::string team_name,
                             double version)
    : peer_(peer), side_(side), team_name_(std::move(team_name)), version_(version) {}

bool ClientSession::send(const std::string &text, bool spared) {
  std::string datagram;
  if (compressor_) {
    // The zero byte travels inside the stream, as the server sends it.
    compressor_->compress(text.c_str(), static_cast<int>(text.size()) + 1, datagram);
    // An empty result means the compression failed, so nothing is sent and the caller gets false.
    if (datagram.empty()) {
      return false;
    }
  } else {
    // The terminating zero byte goes with the text.
    datagram.assign(text.c_str(), text.size() + 1);
  }
  if (!faults_ || spared) {
    return endpoint_.sendBytes(peer_, datagram);
  }
  // The faults may return no datagram, one, or several; each is sent, and a failed send turns the
  // result false without stopping the rest, since sent comes second in the condition. For example,
  // if two pass and the first fails, the second still goes out and the result is false.
  bool sent = true;
  for (const std::string &passed : faults_->pass(datagram)) {
    sent = endpoint_.sendBytes(peer_, passed) && sent;
  }
  return sent;
}

void ClientSession::disturb(const NetFaultRates &rates, unsigned seed) {
  faults_ = std::make_unique<NetworkFaults>(rates, seed);
}

void ClientSession::releaseHeld() {
  if (faults_) {
    for (const std::string &held : faults_->release()) {
      endpoint_.sendBytes(peer_, held);
    }
  }
}

bool ClientSession::readText(const std::string &datagram, std::string &text) {
  if (!decompressor_) {
    // The text ends at the first zero byte, or at the datagram's end when there is none; strnlen
    // is bounded by the size, so an unterminated datagram is never read past.
    text.assign(datagram.c_str(), ::strnlen(datagram.c_str(), datagram.size()));
    return true;
  }
  std::string inflated;
  if (decompressor_->decompress(datagram.data(), static_cast<int>(datagram.size()), inflated) < 0) {
    return false;
  }
  // Unlike a plain datagram, an inflated one without the zero byte the coach appended is refused.
  const std::string::size_type end = inflated.find('\0');
  if (end == std::string::npos) {
    return false;
  }
  text.assign(inflated, 0, end);
  return true;
}

void ClientSession::setCompression(int level) {
  if (level < 0) {
    compressor_.reset();
    decompressor_.reset();
  } else {
    // Each call with a level builds new compressor and decompressor objects, so a change of level
    // starts both streams afresh.
    compressor_.reset(new zanto::GZCompressor(level));
    decompressor_.reset(new zanto::GZDecompressor);
  }
}

void ClientSession::thinkSent() {
  // awaiting_done_ is a flag, not a count: two thinks before a done still need only one done to
  // clear it.
  ++thinks_sent_;
  awaiting_done_ = true;
}

void ClientSession::doneReceived() {
  ++dones_received_;
  awaiting_done_ = false;
}

void ClientSession::countCommand(const std::string &name, bool accepted) {
  // operator[] adds a zeroed entry the first time a command name is counted.
  CommandCount &count = commands_[name];
  ++count.received;
  if (accepted) {
    ++count.accepted;
  }
}

int ClientSession::freeformAccepted() const {
  auto it = commands_.find("say");
  return it == commands_.end() ? 0 : it->second.accepted;
}

} // namespace practice
