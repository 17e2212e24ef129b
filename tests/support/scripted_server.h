#ifndef ZANTO_SUPPORT_SCRIPTED_SERVER_H
#define ZANTO_SUPPORT_SCRIPTED_SERVER_H

#include "support/udp_peer.h"

#include <functional>
#include <string>
#include <vector>

namespace zanto {
namespace support {

/// The server's side of the coach protocol, played by a test script. The
/// coach registers on one port and is answered from a second one, as a real
/// server answers each client from a port of its own; everything the coach
/// sends there is kept in a transcript.
class ScriptedServer {
public:
  typedef std::function<bool(const std::string &)> TextMatch;

  ScriptedServer();

  bool isOpen() const { return registration_.isOpen() && game_.isOpen(); }
  /// The port the coach registers on.
  int port() const { return registration_.port(); }
  /// The port the server answers from once the coach has registered.
  int gamePort() const { return game_.port(); }

  /// Waits for the coach's first datagram on the registration port and
  /// remembers where it came from; false on time-out.
  bool awaitRegistration(std::string &init_text, int timeout_msec);

  /// Sends one text, with its terminating zero, from the game port.
  bool send(const std::string &text);
  bool send(const std::vector<std::string> &texts);

  /// The next text the coach sent to the game port; false on time-out.
  bool receive(std::string &text, int timeout_msec);
  /// Receives until a text matches; false when the time runs out first.
  bool receiveUntil(const TextMatch &match, std::string &found, int timeout_msec);
  bool receiveUntil(const std::string &text, int timeout_msec);
  /// Everything the coach sends until quiet_msec pass without a datagram.
  std::vector<std::string> receiveUntilQuiet(int quiet_msec);

  /// Sends "(think)" and returns what the coach sent up to its "(done)",
  /// the "(done)" excluded; false when no "(done)" came in time.
  bool think(std::vector<std::string> &sent_before_done, int timeout_msec);

  /// Every text the coach sent to the game port so far, in order.
  const std::vector<std::string> &transcript() const { return transcript_; }
  /// Where the last datagram on the game port came from.
  const UdpEndpoint &coach() const { return coach_; }

private:
  UdpPeer registration_;
  UdpPeer game_;
  UdpEndpoint coach_;
  std::vector<std::string> transcript_;
};

/// Texts that match a prefix, for picking commands out of a transcript.
std::vector<std::string> textsStartingWith(const std::vector<std::string> &texts,
                                           const std::string &prefix);

} // namespace support
} // namespace zanto

#endif
