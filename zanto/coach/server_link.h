#ifndef ZANTO_COACH_SERVER_LINK_H
#define ZANTO_COACH_SERVER_LINK_H

#include <functional>
#include <string>
#include <utility>

namespace zanto {

class BasicClient;

/// The coach's way to the client that carries its datagrams. The client is
/// bound to the agent only after the agent is built, so it is looked up at
/// each use; without one nothing is sent.
class ServerLink {
public:
  using ClientLookup = std::function<BasicClient *()>;

  explicit ServerLink(ClientLookup lookup) : lookup_(std::move(lookup)) {}

  /// The client, or null while none is bound.
  BasicClient *client() const { return lookup_ ? lookup_() : nullptr; }
  /// A client is bound and its loop runs.
  bool alive() const;
  /// Ends the client loop after the current callback.
  void stopRun() const;
  /// Bytes sent (the text with its terminating zero); 0 without a client.
  int sendText(const std::string &text) const;

private:
  ClientLookup lookup_;
};

} // namespace zanto

#endif
