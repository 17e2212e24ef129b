#ifndef ZANTO_COACH_COACH_AGENT_H
#define ZANTO_COACH_COACH_AGENT_H

#include "zanto/agent/soccer_agent.h"
#include "zanto/audio/say_message_parser.h"
#include "zanto/coach/registration_watch.h"
#include "zanto/param/coach_config.h"
#include "zanto/world/coach_world_model.h"

#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto {

class CoachAgentImpl;
class CoachCommand;
class TeamGraphic;

/// The online coach: registers with the server, keeps the simulation time
/// through stopped cycles, feeds every server message to the world model and
/// offers the concrete coach guarded operations that send commands. The
/// concrete coach supplies the per-cycle decision.
class CoachAgent : public SoccerAgent {
public:
  typedef std::pair<int, int> TileIndex;

  CoachAgent();
  ~CoachAgent() override;

  const CoachConfig &config() const { return config_; }
  const CoachWorldModel &world() const { return world_; }
  /// The team graphic tiles the server has acknowledged.
  const std::set<TileIndex> &acknowledgedTiles() const { return acknowledged_tiles_; }

  bool doChangePlayerType(int unum, int type);
  bool doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs);
  bool doFreeform(const std::string &message);
  bool doTeamGraphicTile(int x, int y, const TeamGraphic &graphic);
  bool doEyeMode(bool on);
  bool doLookRequest();
  bool doTeamNamesRequest();
  bool doBallCheck();

  void registerSayParser(const boost::shared_ptr<SayMessageParser> &parser);
  void unregisterSayParser(char header);

  /// Says goodbye when still connected and prints the finish line.
  void finish();

  /// How the run ended, as the program's exit status: the game ended
  /// normally, the coach never registered, or the server went silent or the
  /// connection failed after registration.
  static constexpr int EXIT_GAME_OVER = 0;
  static constexpr int EXIT_NOT_REGISTERED = 2;
  static constexpr int EXIT_SERVER_LOST = 3;
  int exitStatus() const;

protected:
  bool configure(CmdLineParser &cmd_parser) override;
  bool handleConnect() override;
  void handleMessage() override;
  void handleTimeout(int timeout_count, int waited_msec) override;
  void handleShutdown() override;

  /// The concrete coach's decision, run at most once per distinct time.
  virtual void decide() = 0;

  /// How the options are described in the help. The library's own help leaves the
  /// descriptions empty; a program may describe every option.
  virtual OptionHelp optionHelp() const { return OptionHelp::Bare; }
  /// The line the help starts with, such as "Usage: PROGRAM [options]"; none when empty.
  virtual std::string usageLine() const { return std::string(); }
  /// Called at the moment the world model finds something out, so that what
  /// the program prints of it falls in place among the library's reports.
  virtual void onGameEvent(const GameEvent & /*event*/) {}

  CoachWorldModel &mutableWorld() { return world_; }

  bool sendCoachCommand(const CoachCommand &command);
  void sendInitCommand();
  void sendByeCommand();
  bool readTime(const char *text, bool by_see_global);

  void runDecision();
  void dispatch(const char *text);

  void onInit(const char *text);
  void onSeeGlobal(const char *text);
  void onHear(const char *text);
  void onHearReferee(const char *text);
  void onHearPlayer(const char *text);
  void onThink(const char *text);
  void onClang(const char *text);
  void onChangePlayerType(const char *text);
  void onPlayerType(const char *text);
  void onPlayerParam(const char *text);
  void onServerParam(const char *text);
  void onOk(const char *text);
  void onOkSay(const char *text);
  void onOkTeamGraphic(const char *text);
  void onOkLook(const char *text);
  void onOkCheckBall(const char *text);
  void onOkCompression(const char *text);
  void onOkTeamNames(const char *text);
  void onOkEcho(const char *text);
  void onTeamNames(const char *text);
  void onEcho(const char *text);
  void onRefusal(const char *text);

private:
  typedef void (CoachAgent::*Handler)(const char *text);
  struct Route {
    const char *prefix;
    Handler handler;
  };

  /// Team name, " coach: " and the world time: the start of game diagnostics.
  std::ostream &printPrefix(std::ostream &os) const;
  bool clientAlive() const;
  bool registered() const;
  bool acceptTeamName() const;
  void retryInitWhenDue(RegistrationWatch::Clock::time_point now);
  void reportServerDown(int waited_msec) const;
  void explainInitRefusal(const char *text);
  void undoRefusedCompression(const char *text);
  /// Ends the client loop after the current callback.
  void stopRun();
  int sendText(const std::string &text);
  bool routeByPrefix(const Route *routes, const char *text);
  void applyDebugLevels();
  void openDebugLog();
  std::string debugLogPath() const;

  static const Route MESSAGE_ROUTES[];
  static const Route OK_ROUTES[];

  boost::scoped_ptr<CoachAgentImpl> impl_;
  CoachConfig config_;
  CoachWorldModel world_;
  std::set<TileIndex> acknowledged_tiles_;
};

} // namespace zanto

#endif
