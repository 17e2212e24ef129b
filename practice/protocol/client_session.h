#ifndef PRACTICE_PROTOCOL_CLIENT_SESSION_H
#define PRACTICE_PROTOCOL_CLIENT_SESSION_H

#include "practice/protocol/network_faults.h"
#include "practice/protocol/udp_endpoint.h"
#include "zanto/game/side.h"
#include "zanto/network/gz_compressor.h"
#include "zanto/network/gz_decompressor.h"

#include <map>
#include <memory>
#include <string>

namespace practice {

/// How often a coach sent one kind of command and how often it was carried out.
struct CommandCount {
  int received = 0;
  int accepted = 0;
};

/// One registered coach: its address, the socket the server answers it from
/// (a port of its own, as the real server does), its team and protocol
/// version, and what it sent.
class ClientSession {
public:
  ClientSession(const sockaddr_in &peer, zanto::Side side, std::string team_name, double version);

  /// Opens the session's own socket on a port the system picks.
  bool openEndpoint() { return endpoint_.open(0); }
  const UdpEndpoint &endpoint() const { return endpoint_; }
  const sockaddr_in &peer() const { return peer_; }
  /// Sends one text, compressed once the coach has asked for compression,
  /// through the network faults unless it is spared.
  bool send(const std::string &text, bool spared = false);
  /// From now on the datagrams to this coach pass through network faults.
  void disturb(const NetFaultRates &rates, unsigned seed);
  /// Sends a datagram the faults still hold back: nothing will follow it.
  void releaseHeld();
  /// The faults on this coach's datagrams, null when undisturbed.
  const NetworkFaults *faults() const { return faults_.get(); }
  /// The text of a datagram from the coach, inflated once compression is on;
  /// false when a compressed datagram does not inflate.
  bool readText(const std::string &datagram, std::string &text);
  /// Levels 0 to 9 compress everything from now on; a negative level stops it.
  void setCompression(int level);

  zanto::Side side() const { return side_; }
  char sideLetter() const { return side_ == zanto::LEFT ? 'l' : 'r'; }
  const std::string &teamName() const { return team_name_; }
  double version() const { return version_; }

  bool eye() const { return eye_; }
  void setEye(bool on) { eye_ = on; }

  /// Synchronous mode: a think went out and its done has not come back yet.
  bool awaitingDone() const { return awaiting_done_; }
  void thinkSent();
  void doneReceived();
  long thinksSent() const { return thinks_sent_; }
  long donesReceived() const { return dones_received_; }

  /// The coach said goodbye; the server forgets it after the current reading.
  void markLeft() { left_ = true; }
  bool hasLeft() const { return left_; }

  void countCommand(const std::string &name, bool accepted);
  const std::map<std::string, CommandCount> &commands() const { return commands_; }
  int freeformAccepted() const;

private:
  sockaddr_in peer_;
  UdpEndpoint endpoint_;
  zanto::Side side_;
  std::string team_name_;
  double version_;
  bool eye_ = false; // as on a real server, views only once asked for
  // Both present while compression is on; the server side uses the same
  // per-datagram zlib streams as the coach.
  std::unique_ptr<zanto::GZCompressor> compressor_;
  std::unique_ptr<zanto::GZDecompressor> decompressor_;
  std::unique_ptr<NetworkFaults> faults_;
  bool awaiting_done_ = false;
  bool left_ = false;
  long thinks_sent_ = 0;
  long dones_received_ = 0;
  std::map<std::string, CommandCount> commands_;
};

} // namespace practice

#endif
