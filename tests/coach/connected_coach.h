#ifndef ZANTO_COACH_CONNECTED_COACH_H
#define ZANTO_COACH_CONNECTED_COACH_H

#include "support/udp_peer.h"
#include "zanto/agent/basic_client.h"

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

/// A coach agent driven by hand, without the client loop: it is configured
/// from options, connected to a UDP peer that plays the server, and called
/// back by the test. Agent must make the agent slots public.
template <typename Agent> class ConnectedCoach {
public:
  /// Configures the agent with the options (after the host and port of the
  /// peer), connects it and reads its init command.
  bool start(const std::vector<std::string> &options = std::vector<std::string>()) {
    std::vector<std::string> args = {"tarvo_coach", "--host", "127.0.0.1", "--port",
                                     std::to_string(server_.port())};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<const char *> argv;
    for (const std::string &arg : args) {
      argv.push_back(arg.c_str());
    }
    if (!agent_.init(&client_, static_cast<int>(argv.size()), argv.data()) ||
        !agent_.handleConnect()) {
      return false;
    }
    zanto::support::UdpDatagram init;
    if (!server_.receive(init, 2000)) {
      return false;
    }
    coach_ = init.sender;
    init_text_ = init.text;
    return true;
  }

  Agent &agent() { return agent_; }
  zanto::BasicClient &client() { return client_; }
  const std::string &initText() const { return init_text_; }

  /// Sends the texts as the server does and lets the agent handle them in
  /// one call, as the loop does when the socket has data.
  void deliver(const std::vector<std::string> &texts) {
    std::vector<std::string> datagrams;
    for (const std::string &text : texts) {
      // The server sends each text with its terminating zero byte.
      datagrams.emplace_back(text.c_str(), text.size() + 1);
    }
    deliverDatagrams(datagrams);
  }

  /// Like deliver, for datagrams sent exactly as given (no zero byte added).
  void deliverDatagrams(const std::vector<std::string> &datagrams) {
    const int agent_socket = agentSocket();
    for (const std::string &datagram : datagrams) {
      const long queued = queuedBytes(agent_socket);
      server_.sendTo(coach_, datagram);
      waitUntilQueued(agent_socket, queued);
    }
    agent_.handleMessage();
  }

  /// Everything the agent has sent since the last call.
  std::vector<std::string> sentTexts() {
    // A marker sent from the agent's socket after the agent's own sends
    // arrives after them: everything before it is everything there was.
    const std::string marker = "(connected_coach marker)";
    const int agent_socket = agentSocket();
    const zanto::support::UdpEndpoint to = server_.endpoint();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(to.port));
    ::inet_pton(AF_INET, to.address.c_str(), &address.sin_addr);
    const bool marked = agent_socket >= 0 &&
                        ::sendto(agent_socket, marker.c_str(), marker.size() + 1, 0,
                                 reinterpret_cast<const sockaddr *>(&address), sizeof(address)) > 0;
    std::vector<std::string> texts;
    zanto::support::UdpDatagram datagram;
    while (server_.receive(datagram, marked ? 5000 : 50)) {
      if (marked && datagram.text == marker) {
        break;
      }
      texts.push_back(datagram.text);
    }
    return texts;
  }

  /// The same, every byte of each datagram.
  std::vector<std::string> sentDatagrams() {
    std::vector<std::string> datagrams;
    zanto::support::UdpDatagram datagram;
    while (server_.receive(datagram, 50)) {
      datagrams.push_back(datagram.bytes);
    }
    return datagrams;
  }

private:
  /// The agent's socket: the one bound to the port its init came from; -1
  /// when it has none open.
  int agentSocket() const {
    for (int fd = 0; fd < 1024; ++fd) {
      sockaddr_in bound{};
      socklen_t length = sizeof(bound);
      if (::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length) == 0 &&
          bound.sin_family == AF_INET && ntohs(bound.sin_port) == coach_.port) {
        return fd;
      }
    }
    return -1;
  }

  /// Bytes waiting in a socket's receive queue, -1 when unknown.
  static long queuedBytes(int fd) {
    uint32_t info[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof(info);
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, info, &length) != 0) {
      return -1;
    }
    return static_cast<long>(info[SK_MEMINFO_RMEM_ALLOC]);
  }

  /// Loopback delivers a datagram within its send, except on a busy machine;
  /// so wait until the agent's queue has grown (at most two seconds).
  static void waitUntilQueued(int fd, long before) {
    if (before < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (queuedBytes(fd) <= before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  zanto::support::UdpPeer server_;
  zanto::BasicClient client_;
  Agent agent_;
  zanto::support::UdpEndpoint coach_;
  std::string init_text_;
};

#endif
