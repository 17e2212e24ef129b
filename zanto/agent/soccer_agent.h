#ifndef ZANTO_AGENT_SOCCER_AGENT_H
#define ZANTO_AGENT_SOCCER_AGENT_H

namespace zanto {

class BasicClient;
class CmdLineParser;

/// Root of the agent hierarchy: an agent bound to the client that runs it,
/// configured from the command line and called back by the client loop.
class SoccerAgent {
public:
  SoccerAgent();
  virtual ~SoccerAgent();

  SoccerAgent(const SoccerAgent &) = delete;
  SoccerAgent &operator=(const SoccerAgent &) = delete;

  /// Binds the agent to client (never null) and lets it read its options
  /// from the arguments; false when the program must not run.
  bool init(BasicClient *client, int argc, const char *const *argv);

protected:
  BasicClient *client() const { return client_; }

  virtual bool configure(CmdLineParser &cmd_parser) = 0;
  /// Called once before the loop waits; false skips to handleShutdown.
  virtual bool handleConnect() = 0;
  /// The socket has data.
  virtual void handleMessage() = 0;
  /// A wait ended without data: the count of consecutive empty waits and the
  /// milliseconds they add up to.
  virtual void handleTimeout(int timeout_count, int waited_msec) = 0;
  /// Called exactly once when the loop ends normally.
  virtual void handleShutdown() = 0;

private:
  friend class BasicClient;

  BasicClient *client_;
};

} // namespace zanto

#endif
