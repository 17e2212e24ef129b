#include "practice/client_session.h"

namespace practice {

ClientSession::ClientSession(const sockaddr_in &peer, zanto::Side side, std::string team_name,
                             double version)
    : peer_(peer), side_(side), team_name_(std::move(team_name)), version_(version) {}

void ClientSession::thinkSent() {
  ++thinks_sent_;
  awaiting_done_ = true;
}

void ClientSession::doneReceived() {
  ++dones_received_;
  awaiting_done_ = false;
}

void ClientSession::countCommand(const std::string &name, bool accepted) {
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
