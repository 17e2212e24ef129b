#ifndef ZANTO_COACH_COACH_AGENT_H
#define ZANTO_COACH_COACH_AGENT_H

#include "zanto/agent/soccer_agent.h"
#include "zanto/audio/say_message_parser.h"
#include "zanto/coach/clock_plausibility.h"
#include "zanto/coach/coach_presentation.h"
#include "zanto/coach/command_gate.h"
#include "zanto/diagnostics/report_sink.h"
#include "zanto/param/coach_config.h"
#include "zanto/world/coach_world_model.h"

#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto {

class CoachAgentImpl;
class ParamMap;
class TeamGraphic;

/// The online coach: the agent the client loop calls back. Its parts do the
/// work: the set-up reads the options, the server session registers and
/// watches the server, the message reader reads every message and the
/// dispatcher keeps the world model up to date with it, and the command gate
/// checks the guarded operations the agent offers the concrete coach. The
/// concrete coach supplies the decision, run at most once per distinct time,
/// always between two messages.
class CoachAgent : public SoccerAgent, public CoachPresentation {
public:
  typedef CommandGate::TileIndex TileIndex;

  /// How the run ended, as the program's exit status: the game ended
  /// normally, the coach never registered, or the server went silent or the
  /// connection failed after registration.
  enum ExitStatus : int { EXIT_GAME_OVER = 0, EXIT_NOT_REGISTERED = 2, EXIT_SERVER_LOST = 3 };

  CoachAgent();
  ~CoachAgent() override;

  const CoachConfig &config() const;
  const CoachWorldModel &world() const;

  void registerSayParser(const boost::shared_ptr<SayMessageParser> &parser);
  void unregisterSayParser(char header);

  /// The guarded operations: each returns true when a datagram was sent.
  /// Before the server has taken the init each refuses with one line and
  /// returns false.
  bool doChangePlayerType(int unum, int type);
  bool doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs);
  bool doFreeform(const std::string &message);
  bool doTeamGraphicTile(int x, int y, const TeamGraphic &graphic);
  bool doEyeMode(bool on);
  bool doLookRequest();
  bool doTeamNamesRequest();
  bool doBallCheck();
  /// The team graphic tiles the server has acknowledged.
  const std::set<TileIndex> &acknowledgedTiles() const;

  /// Says goodbye when still connected and prints the finish line.
  void finish();
  int exitStatus() const;

  /// Where the coach and its parts report from now on; the sink outlives the
  /// agent. Until then they report to the standard streams.
  void setReportSink(ReportSink &sink);

protected:
  bool configure(CmdLineParser &cmd_parser) override;
  bool handleConnect() override;
  void handleMessage() override;
  void handleTimeout(int timeout_count, int waited_msec) override;
  void handleShutdown() override;

  /// The concrete coach's decision, run at most once per distinct time.
  virtual void decide() = 0;
  /// Registers the program's own options among the coach options, before the
  /// configuration file and the command line are read; the help lists them
  /// after the library's. Registered options must outlive the set-up.
  virtual void registerProgramOptions(ParamMap & /*coach_options*/) {}

  CoachWorldModel &mutableWorld();
  /// Hands one received text to the handler of its kind, as the loop does.
  void dispatch(const char *text);
  /// Where the judgement of a message's cycle takes the time from, for a
  /// replay or a test; the steady clock by default.
  void setWallClock(ClockPlausibility::WallClock wall_clock);

private:
  /// Reads and dispatches every datagram waiting at the client; reports a
  /// reading that spanned cycles outside stopped time.
  void readWaiting();
  /// Decides once for a new time, then answers a pending "(think)".
  void runDecision();
  /// Decides unless the clock's time has had its decision.
  void decideOnce();

  boost::scoped_ptr<CoachAgentImpl> impl_;
};

} // namespace zanto

#endif
