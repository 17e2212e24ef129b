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

bool sameReading(const char *end, double value, const char *general_end, double general) {
  return end == general_end && std::memcmp(&value, &general, sizeof(value)) == 0;
}

// The short ways of reading a number must end where the general conversion
// ends and give the same bits, wherever in the input a number starts: the
// usual shapes read a character at a time, and eight at a time where 17
// more bytes are there, each whenever it takes the number.
void compareNumberReadings(const std::string &input) {
  const char *text = input.c_str();
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (!zanto::startsDecimal(text + i)) {
      continue;
    }
    double general = 0.0;
    const char *general_end = zanto::readDecimalGenerally(text + i, general);
    double quick = 0.0;
    const char *quick_end = zanto::readDecimal(text + i, quick);
    requireThat(sameReading(quick_end, quick, general_end, general),
                "a number reads as the general conversion reads it");
    double plain = 0.0;
    const char *plain_end = zanto::readPlainDecimal(text + i, plain);
    requireThat(plain_end == nullptr || sameReading(plain_end, plain, general_end, general),
                "a number of the usual shape reads as the general conversion reads it");
    if (input.size() - i >= 17) {
      double wide = 0.0;
      const char *wide_end = zanto::readPlainDecimalWide(text + i, wide);
      requireThat(wide_end == nullptr || sameReading(wide_end, wide, general_end, general),
                  "a number read eight characters at a time reads as the general conversion "
                  "reads it");
    }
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
