#include "captured_streams.h"
#include "fuzz_targets.h"

#include "zanto/visual/coach_visual_sensor.h"

#include <cmath>

namespace {

bool isFinite(const zanto::Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

void fuzzGlobalView(const std::string &input) {
  // The grammar of protocol version 7 and later, and the older one.
  for (const double version : {9.4, 5.0}) {
    zanto::CoachVisualSensor sensor;
    CapturedStreams streams;
    sensor.parse(input.c_str(), version, zanto::SimTime(1, 0));
    requireThat(streams.onlyPrintableLines(), "the reader writes printable lines only");
    requireThat(isFinite(sensor.ball().pos) && isFinite(sensor.ball().vel),
                "a read ball is finite");
    for (const zanto::SeenPlayer &player : sensor.players()) {
      requireThat(isFinite(player.pos) && isFinite(player.vel) && std::isfinite(player.body) &&
                      std::isfinite(player.face) && std::isfinite(player.pointing_dir),
                  "a read player is finite");
      requireThat(player.side != zanto::NEUTRAL, "a read player has a side");
    }
  }
}
