#ifndef ZANTO_COACH_COMMAND_GATE_H
#define ZANTO_COACH_COMMAND_GATE_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/sim_time.h"
#include "zanto/world/game_event.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zanto {

class CoachCommand;
class CoachConfig;
class CoachWorldModel;
class ServerLink;
class TeamGraphic;

/// The coach's guarded operations: each checks what the protocol allows
/// before it sends (nothing at all before the server has taken the init), counts the logo tiles
/// sent per time and keeps the tiles the server acknowledged. The coach agent offers its
/// operations to the concrete coach.
class CommandGate {
public:
  typedef std::pair<int, int> TileIndex;

  /// The gate works with these; they outlive it.
  CommandGate(const CoachConfig &config, CoachWorldModel &world, const ServerLink &link,
              const GameEventHandler &events);
  CommandGate(const CommandGate &) = delete;
  CommandGate &operator=(const CommandGate &) = delete;
  ~CommandGate();

  /// Each returns true when a datagram was sent. Before the server has taken
  /// the init each refuses with one line and returns false.
  bool doChangePlayerType(int unum, int type);
  bool doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs);
  bool doFreeform(const std::string &message);
  bool doTeamGraphicTile(int x, int y, const TeamGraphic &graphic);
  bool doEyeMode(bool on);
  bool doLookRequest();
  bool doTeamNamesRequest();
  bool doBallCheck();

  /// The team graphic tiles the server has acknowledged.
  const std::set<TileIndex> &acknowledgedTiles() const { return acknowledged_tiles_; }
  /// The server acknowledged tile (x, y); a repeated tile is kept once.
  void acknowledgeTile(int x, int y) { acknowledged_tiles_.insert(TileIndex(x, y)); }

  /// Sends the command's text; false when it has none or nothing was sent.
  bool sendCoachCommand(const CoachCommand &command);

  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  /// True, with one line naming the operation, while the server has not
  /// taken the init: a command then is lost, or refused as ill-formed.
  bool refusedBeforeRegistration(const char *operation) const;
  bool sendFreeform(const std::string &message);
  /// Counts one tile send at the clock's time; returns the count at this
  /// time so far, this one included.
  int countTileSend();
  int sendText(const std::string &text);
  void tell(const GameEvent &event) const;

  const CoachConfig *config_;
  CoachWorldModel *world_;
  const ServerLink *link_;
  GameEventHandler events_;
  Reporter reporter_;
  std::set<TileIndex> acknowledged_tiles_;
  SimTime tile_time_{-1, 0};
  int tile_count_ = 0;
  /// Kept from one command to the next: a stream is costly to set up, and
  /// the coach sends at least one command a step.
  std::unique_ptr<std::ostringstream> command_text_;
};

} // namespace zanto

#endif
