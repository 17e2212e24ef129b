#ifndef ZANTO_COACH_CONNECTED_COACH_H
#define ZANTO_COACH_CONNECTED_COACH_H

#include "support/udp_peer.h"
#include "zanto/agent/basic_client.h"

#include <chrono>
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
    for (const std::string &text : texts) {
      server_.sendText(coach_, text);
    }
    // Loopback delivers at once; the pause only guards a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    agent_.handleMessage();
  }

  /// Like deliver, for datagrams sent exactly as given (no zero byte added).
  void deliverDatagrams(const std::vector<std::string> &datagrams) {
    for (const std::string &datagram : datagrams) {
      server_.sendTo(coach_, datagram);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    agent_.handleMessage();
  }

  /// Everything the agent has sent since the last call.
  std::vector<std::string> sentTexts() {
    std::vector<std::string> texts;
    for (const std::string &bytes : sentDatagrams()) {
      texts.push_back(bytes.c_str());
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
  zanto::support::UdpPeer server_;
  zanto::BasicClient client_;
  Agent agent_;
  zanto::support::UdpEndpoint coach_;
  std::string init_text_;
};

#endif
