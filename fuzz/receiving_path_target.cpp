#include "captured_streams.h"
#include "fuzz_targets.h"
#include "param_values.h"
#include "zero_separated.h"

#include "team/tarvo_coach.h"
#include "zanto/agent/basic_client.h"
#include "zanto/coach/clock_plausibility.h"
#include "zanto/coach/message_reader.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

using zanto::CoachWorldModel;
using zanto::PlayerParam;
using zanto::ServerParam;
using zanto::Vec2D;

namespace {

const long MAX_CYCLE = 1000000000;

/// The team's coach with the receiving slots open to the harness.
class FuzzedCoach : public TarvoCoach {
public:
  using zanto::CoachAgent::dispatch;
  using zanto::CoachAgent::handleTimeout;
  using zanto::CoachAgent::setWallClock;
};

/// Follows the coach's clock from message to message: with no time passing,
/// the clock may step ahead only by the steady reach and a cycle for each
/// think, unless an earlier message named a cycle within the jump (a view
/// that confirms a jump refused before). One forged cycle never moves it.
class ClockWatch {
public:
  void before(const zanto::CoachWorldModel &world) { before_ = world.clock().now().cycle; }

  void after(const zanto::CoachWorldModel &world, const char *text) {
    const long now = world.clock().now().cycle;
    if (now > before_ && any_cycle_) {
      const bool steady = now - before_ <= zanto::ClockPlausibility::STEADY_REACH + thinks_;
      const bool confirmed = std::any_of(named_.begin(), named_.end(), [&](long cycle) {
        return before_ < cycle && cycle <= now;
      });
      requireThat(steady || confirmed, "the clock moves on only as far as the server can have");
    }
    if (now > before_) {
      named_.clear();
      thinks_ = 0;
    }
    if (std::strcmp(text, "(think)") == 0) {
      ++thinks_;
    }
    const zanto::ServerMessage message = zanto::MessageReader::read(text);
    const zanto::MessageTime *time = zanto::MessageReader::timeOf(message);
    if (time != nullptr && time->read && 0 <= time->cycle && time->cycle <= MAX_CYCLE) {
      any_cycle_ = true;
      named_.push_back(time->cycle);
    }
  }

private:
  long before_ = 0;
  long thinks_ = 0;
  bool any_cycle_ = false;
  std::vector<long> named_;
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

  // No time passes between the messages: only the messages themselves can
  // let the clock run ahead.
  coach.setWallClock([] { return std::chrono::steady_clock::time_point(); });
  ClockWatch clock;
  for (const std::string &text : zeroSeparated(input)) {
    if (!client.isAlive()) {
      break;
    }
    clock.before(coach.world());
    coach.dispatch(text.c_str());
    clock.after(coach.world(), text.c_str());
    coach.handleTimeout(1, WAIT_MSEC);
  }
  checkWorld(coach.world());
  requireThat(streams.onlyPrintableLines(), "the coach writes printable lines only");
}
