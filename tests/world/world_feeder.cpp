/*
 * Feeds a coach world model from a scenario builder. see writes the scene as a see_global text,
 * parses it with the visual sensor, hands the sensor to the world and appends the returned events.
 * referee updates a play mode and applies it to the world. The constructor adds six test player
 * types to the shared type set, sends world and sensor warnings to the feeder's reports and sets
 * our side. turnSubstituteSevenTwice plays the common scenario of an opponent substitute that
 * moves and turns over two views.
 */
#include "world/world_feeder.h"

#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <sstream>

namespace zanto {
namespace test {

// Decays and kickable margins are spread so that one decay observation or
// one kick distance splits the types into known groups. Player and ball
// size stay at 0.3 and 0.085, so the radius is the margin plus 0.385.
const TestType TEST_TYPES[7] = {
    {0, 0.40, 1.085}, {1, 0.36, 0.985}, {2, 0.48, 1.035}, {3, 0.50, 1.135},
    {4, 0.44, 1.185}, {5, 0.52, 1.235}, {6, 0.56, 1.285},
};

// Adds ids 1 to 6 to the process-wide set and skips any id already present, so later feeders add
// nothing twice. The kickable margin is the radius minus 0.385; for type 1 that is 0.985 - 0.385 =
// 0.6.
void installTestTypes() {
  PlayerTypeSet &set = PlayerTypeSet::instance();
  for (int id = 1; id < 7; ++id) {
    if (set.types().count(id) != 0) {
      continue;
    }
    std::ostringstream message;
    message << "(player_type (id " << id
            << ")(player_speed_max 1.05)(stamina_inc_max 45)(player_decay " << TEST_TYPES[id].decay
            << ")(inertia_moment 5)(dash_power_rate 0.006)"
            << "(player_size 0.3)(kickable_margin " << TEST_TYPES[id].kickable_radius - 0.385
            << ")(kick_rand 0.1)(extra_stamina 50)(effort_max 1)(effort_min 0.6))";
    set.addType(PlayerType(ServerParam::instance(), message.str().c_str(), 9.4));
  }
}

WorldFeeder::WorldFeeder(Side our_side) {
  installTestTypes();
  world.setReporter(Reporter(reports));
  sensor.setReporter(Reporter(reports));
  world.assignOurSide(our_side);
}

// The mode is updated first, because the world reads the updated mode.
void WorldFeeder::referee(const std::string &text, const SimTime &time) {
  mode.update(text, time);
  world.applyPlayMode(mode, time);
}

void WorldFeeder::see(const SimTime &time) {
  sensor.parse(scene.seeGlobal(time.cycle).c_str(), 9.4, time);
  for (const GameEvent &event : world.absorbVisual(sensor, time)) {
    events.push_back(event);
  }
}

// Players drift with the given decay and the ball with the server's ball decay.
void WorldFeeder::driftAndSee(const SimTime &time, double player_decay) {
  scene.drift(player_decay, ServerParam::instance().ball_decay());
  see(time);
}

std::vector<GameEvent>
turnSubstituteSevenTwice(WorldFeeder &feeder, const std::function<void(long cycle)> &before_view) {
  const Side theirs = oppositeSide(feeder.world.ourSide());
  feeder.scene.placeLineUp();
  feeder.see({0, 0});
  feeder.referee("play_on", {1, 0});
  feeder.see({1, 0});
  // Marks the opponent as substituted with an unknown type before it starts to move.
  feeder.world.recordPlayerType(theirs, 7, -1);
  PlayerState &state = feeder.scene.player(theirs, 7);
  state.x = 4.0;
  state.y = 5.0;
  state.vx = 1.0;
  feeder.see({2, 0});
  // Drops the events of the set-up views, so only those of cycles 3 and 4 are returned.
  feeder.events.clear();
  // Each view moves the player by its speed, then cuts the speed by the given ratio and turns the
  // body 45 degrees.
  for (const auto &[cycle, ratio] : {std::pair<long, double>{3, 0.49}, {4, 0.47}}) {
    state.x += state.vx;
    state.vx *= ratio;
    state.body += 45.0;
    if (before_view) {
      before_view(cycle);
    }
    feeder.see({cycle, 0});
  }
  return feeder.events;
}

} // namespace test
} // namespace zanto
