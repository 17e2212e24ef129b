/*
 * Holds one coach's peer address, side, team name and version, plus per-session state: optional
 * compression, think and done counts, and per-command counts. send and readText each take the
 * compressed or plain path depending on whether compression is set.
 */
#include "practice/client_session.h"

#include <cstring>

namespace practice {

ClientSession::ClientSession(const sockaddr_in &peer, zanto::Side side, std::string team_name,
                             double version)
    : peer_(peer), side_(side), team_name_(std::move(team_name)), version_(version) {}

bool ClientSession::send(const std::string &text) const {
  if (!compression_) {
    return endpoint_.sendTo(peer_, text);
  }
  const std::string datagram = compression_->deflate(text);
  // Send fails when deflate returned nothing.
  return !datagram.empty() && endpoint_.sendBytes(peer_, datagram);
}

bool ClientSession::readText(const std::string &datagram, std::string &text) const {
  if (compression_) {
    return MessageCompression::inflate(datagram, text);
  }
  // Uncompressed text ends at the first zero byte, or at the datagram's end if there is none.
  text.assign(datagram.c_str(), ::strnlen(datagram.c_str(), datagram.size()));
  return true;
}

void ClientSession::setCompression(int level) {
  // A negative level turns compression off; any other level replaces the current setting.
  if (level < 0) {
    compression_.reset();
  } else {
    compression_.emplace(level);
  }
}

void ClientSession::thinkSent() {
  ++thinks_sent_;
  // Stays true from a think until doneReceived clears it.
  awaiting_done_ = true;
}

void ClientSession::doneReceived() {
  ++dones_received_;
  awaiting_done_ = false;
}

void ClientSession::countCommand(const std::string &name, bool accepted) {
  // The first use of a name adds its entry.
  CommandCount &count = commands_[name];
  ++count.received;
  if (accepted) {
    ++count.accepted;
  }
}

int ClientSession::freeformAccepted() const {
  // Freeform messages are counted as accepted "say" commands; a coach that never sent one gets 0.
  auto it = commands_.find("say");
  return it == commands_.end() ? 0 : it->second.accepted;
}

} // namespace practice
