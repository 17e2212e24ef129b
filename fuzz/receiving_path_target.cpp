#include "captured_streams.h"
#include "fuzz_targets.h"
#include "param_values.h"
#include "zero_separated.h"

#include "team/tarvo_coach.h"
#include "zanto/agent/basic_client.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"

#include <cmath>

using zanto::CoachWorldModel;
using zanto::PlayerParam;
using zanto::ServerParam;
using zanto::Vec2D;

namespace {

/// The team's coach with the receiving slots open to the harness.
class FuzzedCoach : public TarvoCoach {
public:
  using zanto::CoachAgent::dispatch;
  using zanto::CoachAgent::handleTimeout;
};

/// The process-wide parameters as they are before any message, so that
/// every input starts from them. (The set of player types only grows; an
/// input finds there what earlier ones left.)
class DefaultParameters {
public:
  DefaultParameters()
      : server_(namedMessage(ServerParam::instance().paramMap())),
        player_(namedMessage(PlayerParam::instance().paramMap())) {}

  void restore() const {
    ServerParam::instance().parse(server_.c_str(), 9.4);
    PlayerParam::instance().readParamMessage(player_.c_str(), 9.4);
  }

private:
  std::string server_;
  std::string player_;
};

bool isFinite(const Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

const long MAX_CYCLE = 1000000000;

void checkWorld(const CoachWorldModel &world) {
  requireThat(world.time().cycle <= MAX_CYCLE, "the world's time stays within a game");
  requireThat(isFinite(world.ball().pos) && isFinite(world.ball().vel),
              "the world's ball is finite");
  for (const zanto::SeenPlayer &player : world.players()) {
    requireThat(isFinite(player.pos) && isFinite(player.vel), "the world's players are finite");
  }
}

// A loop interval of the program's default, far from any silence limit.
const int WAIT_MSEC = 50;

} // namespace

void fuzzReceivingPath(const std::string &input) {
  static const DefaultParameters defaults;
  defaults.restore();

  CapturedStreams streams;
  zanto::BasicClient client;
  FuzzedCoach coach;
  const char *argv[] = {"tarvo_coach", "-t", "TeamA"};
  coach.init(&client, 3, argv);
  // Alive as after a connection; without a socket nothing is sent.
  client.setAlive(true);

  for (const std::string &text : zeroSeparated(input)) {
    if (!client.isAlive()) {
      break;
    }
    coach.dispatch(text.c_str());
    coach.handleTimeout(1, WAIT_MSEC);
  }
  checkWorld(coach.world());
  requireThat(streams.onlyPrintableLines(), "the coach writes printable lines only");
}
