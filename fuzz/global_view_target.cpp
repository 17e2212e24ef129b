#include "captured_streams.h"
#include "fuzz_targets.h"

#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/visual/internal/decimal_reader.h"

#include <cmath>
#include <cstring>

namespace {

bool isFinite(const zanto::Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The short way of reading a number must end where the general conversion
// ends and give the same bits, wherever in the input a number starts.
void compareNumberReadings(const std::string &input) {
  const char *text = input.c_str();
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (!zanto::startsDecimal(text + i)) {
      continue;
    }
    double quick = 0.0;
    double general = 0.0;
    const char *quick_end = zanto::readDecimal(text + i, quick);
    const char *general_end = zanto::readDecimalGenerally(text + i, general);
    requireThat(quick_end == general_end && std::memcmp(&quick, &general, sizeof(quick)) == 0,
                "a number reads as the general conversion reads it");
  }
}

} // namespace

void fuzzGlobalView(const std::string &input) {
  compareNumberReadings(input);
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
