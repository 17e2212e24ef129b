/*
 * Packs numbers, positions and velocities into the 74-character alphabet of say messages and reads
 * them back. Fixed-size encoders clamp each value, quantise it to an integer grid and pack the
 * fields into one integer. encodeInt64ToStr then writes that integer as base-74 digits, most
 * significant first. The matching decoders run decodeStrToInt64 and unpack the same fields. The
 * two-character coordinate forms put the low digit first instead. A single constant instance,
 * built on first use, holds the lookup tables both ways and a mutable reporter, and every refused
 * input is reported there.
 */
#include "zanto/audio/audio_codec.h"

#include "zanto/diagnostics/printable_text.h"
#include "zanto/game/uniform_number.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zanto {

namespace {
// A constant-initialised copy, so that the codec can be built during another
// unit's static initialisation, before CHAR_SET is.
constexpr char ALPHABET[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_";

// Ten base-74 digits are the most a signed 64-bit number holds.
const std::size_t MAX_INT64_DIGITS = 10;

const char *const SOURCE_NAME = "audio_codec";

/// Round to nearest, ties to even (the default rounding mode).
long nearest(double value) {
  // lrint follows the current rounding mode, so under the default a tie such as 255.5 becomes 256,
  // 31.5 becomes 32 and 36.5 becomes 36.
  return std::lrint(value);
}

/// Written so that a NaN ends at lo instead of passing through.
double clamp(double value, double lo, double hi) {
  // std::max(lo, NaN) gives lo, because lo < NaN is false; a value of 5 with the range [-3, 3]
  // gives 3.
  return std::min(std::max(lo, value), hi);
}

} // namespace

// Built from the same constant as the tables, so CHAR_SET and charToValue agree position for
// position.
const std::string AudioCodec::CHAR_SET = ALPHABET;
const double AudioCodec::ERROR_VALUE = INVALID_VALUE;
// Two-character coordinates therefore span -57.5 to 57.5 in x and -39.0 to 39.0 in y, in steps of
// 0.1.
const double AudioCodec::COORD_X_NORM_FACTOR = 57.5;
const double AudioCodec::COORD_Y_NORM_FACTOR = 39.0;
const double AudioCodec::SPEED_L1_MAX = 3.0;

// A function-local static: it is built on the first call and shared by every later caller.
const AudioCodec &AudioCodec::instance() {
  static const AudioCodec codec;
  return codec;
}

AudioCodec::AudioCodec() : value_to_char_(ALPHABET) {
  // Bytes outside the alphabet keep -1, which charToValue passes on as the mark of an unsupported
  // character.
  std::fill(char_to_value_, char_to_value_ + 256, -1);
  for (int value = 0; value < CHAR_SIZE; ++value) {
    // Each alphabet character maps to its index, for example '1' to 1, so this table and
    // value_to_char_ invert each other.
    char_to_value_[static_cast<unsigned char>(ALPHABET[value])] = value;
  }
}

int AudioCodec::charToValue(char c) const {
  // Casting to unsigned char keeps a negative char from indexing before the start of the table.
  return char_to_value_[static_cast<unsigned char>(c)];
}

bool AudioCodec::decodeStrToInt64(const std::string &text, std::int64_t *out) const {
  // An empty text is refused without a report.
  if (text.empty()) {
    return false;
  }
  // A longer text would overflow and cannot be a number of these formats.
  const bool readable =
      text.size() <= MAX_INT64_DIGITS &&
      std::all_of(text.begin(), text.end(), [this](char c) { return charToValue(c) >= 0; });
  if (!readable) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** AudioCodec::decodeStrToInt64."
        << " Unexpected communication message. [" << PrintableText(text) << "]";
    return false;
  }
  // Digits are read most significant first: "10" gives 1 * 74 + 0 = 74, and "101" gives 74 * 74 +
  // 1 = 5477.
  std::int64_t value = 0;
  for (char c : text) {
    value = value * CHAR_SIZE + charToValue(c);
  }
  // With a null out, the call only checks that the text is a readable number.
  if (out) {
    *out = value;
  }
  return true;
}

bool AudioCodec::encodeInt64ToStr(std::int64_t value, int length, std::string &out) const {
  // Digits collect in a local string, lowest first, so out gains nothing when a check fails.
  std::string digits;
  try {
    // The first length - 1 digits are remainders, and whatever is left must fit in the one top
    // digit. For 5477 with length 3, the remainders are 1 and 0 and 1 is left, giving "101".
    for (int i = 1; i < length; ++i) {
      // A negative value gives a negative remainder that wraps to a huge size_t, so at throws and
      // the catch below refuses the value.
      digits += value_to_char_.at(static_cast<std::size_t>(value % CHAR_SIZE));
      value /= CHAR_SIZE;
    }
    // This holds when the value is too large for length characters: 5476 with length 2 leaves 74
    // here.
    if (value >= CHAR_SIZE) {
      reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** AudioCodec::encodeInt64ToStr."
                                             << " Illegal value. ";
      return false;
    }
    digits += value_to_char_.at(static_cast<std::size_t>(value));
  } catch (const std::exception &e) {
    reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** AudioCodec::encodeInt64ToStr."
                                           << " Exception caught: " << e.what();
    return false;
  }
  // Reversing the digits puts the most significant first, the order decodeStrToInt64 reads.
  out.append(digits.rbegin(), digits.rend());
  return true;
}

double AudioCodec::decodeCharToPercentage(char c) const {
  const int value = charToValue(c);
  if (value < 0) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** AudioCodec::decodeCharToPercentage."
        << " Unsupported character [" << PrintableText(std::string(1, c)) << "]";
    return ERROR_VALUE;
  }
  // Value 0 reads as 0.0 and value 73 as 1.0, in steps of 1/73.
  return static_cast<double>(value) / (CHAR_SIZE - 1);
}

char AudioCodec::encodePercentageToChar(double rate) const {
  // Written as a negated range test so that a NaN is refused too.
  if (!(rate >= -0.000001 && rate <= 1.000001)) {
    reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** illegal value range = " << rate;
    return '\0';
  }
  // The small tolerance lets through rates a rounding error outside [0, 1]; a rate of 0.5 gives 73
  // * 0.5 = 36.5, which rounds to 36.
  const long index = nearest((CHAR_SIZE - 1) * rate);
  if (index >= CHAR_SIZE) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** generated illegal index = " << index << " <- " << rate;
    return '\0';
  }
  // max holds the index at 0 or above for a rate just under 0.
  return value_to_char_[std::max(index, 0L)];
}

double AudioCodec::decodeSpeedL1(char c) const {
  const int value = charToValue(c);
  if (value < 0) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** AudioCodec::decodeSpeedL1."
        << " Unsupported character [" << PrintableText(std::string(1, c)) << "]";
    return ERROR_VALUE;
  }
  // Values go up in steps of 0.1 from -3.0: value 0 is -3.0, 30 is 0.0 and 60 is 3.0. Characters
  // above 60 read as speeds up to 4.3, which encodeSpeedL1 never writes.
  return value * 0.1 - SPEED_L1_MAX;
}

char AudioCodec::encodeSpeedL1(double speed) const {
  // Clamping to [-3, 3] keeps the index between 0 and 60: a speed of 0.5 gives 35, and a NaN ends
  // at -3 and index 0.
  const long index = nearest((SPEED_L1_MAX + clamp(speed, -SPEED_L1_MAX, SPEED_L1_MAX)) / 0.1);
  try {
    return value_to_char_.at(static_cast<std::size_t>(index));
  } catch (const std::exception &) {
    reporter_.error(SOURCE_NAME, __LINE__) << " ***ERROR*** AudioCodec::encodeSpeedL1."
                                           << " Exception caught! Failed to encode";
    return '\0';
  }
}

char AudioCodec::unumToChar(int unum) {
  // Uniform numbers map straight to characters, not through the alphabet's values. 1 to 9 become
  // digits, 10 becomes 'A', 11 becomes 'B', and any other number gives a zero byte.
  if (1 <= unum && unum <= 9) {
    return static_cast<char>('0' + unum);
  }
  if (unum == 10) {
    return 'A';
  }
  if (unum == 11) {
    return 'B';
  }
  return '\0';
}

int AudioCodec::charToUnum(char c) {
  // Inverts unumToChar; '0' and every other character give -1.
  if ('1' <= c && c <= '9') {
    return c - '0';
  }
  if (c == 'A') {
    return 10;
  }
  if (c == 'B') {
    return 11;
  }
  return -1;
}

std::uint32_t AudioCodec::posToBits18(const Vec2D &pos) {
  // x is clamped to [-52, 52] and y to [-34, 34], and each is scaled onto 0 to 511 (9 bits). The
  // origin gives 255.5 both ways, which rounds to 256, so its code is 256 * 512 + 256 = 131328.
  // Every code is below 2^18 = 262144, so three characters hold it (74^3 = 405224).
  const long xi = nearest((52.0 + clamp(pos.x, -52.0, 52.0)) * (511.0 / 104.0));
  const long yi = nearest((34.0 + clamp(pos.y, -34.0, 34.0)) * (511.0 / 68.0));
  return static_cast<std::uint32_t>(xi) * 512u + static_cast<std::uint32_t>(yi);
}

Vec2D AudioCodec::bits18ToPos(std::uint32_t bits) {
  // Decoding 131328 gives about (0.102, 0.067). The grid step is about 0.2 m in x and 0.13 m in y,
  // so a round trip can move a point by up to half a step.
  return Vec2D(((bits >> 9) & 511u) * (104.0 / 511.0) - 52.0,
               (bits & 511u) * (68.0 / 511.0) - 34.0);
}

std::uint32_t AudioCodec::posToBits19(const Vec2D &pos) {
  // Works like posToBits18, but x spans [-52.5, 52.5] on 10 bits (0 to 1023), about 0.1 m a step,
  // so codes stay below 2^19 = 524288.
  const long xi = nearest((52.5 + clamp(pos.x, -52.5, 52.5)) * (1023.0 / 105.0));
  const long yi = nearest((34.0 + clamp(pos.y, -34.0, 34.0)) * (511.0 / 68.0));
  return static_cast<std::uint32_t>(xi) * 512u + static_cast<std::uint32_t>(yi);
}

Vec2D AudioCodec::bits19ToPos(std::uint32_t bits) {
  return Vec2D(((bits >> 9) & 1023u) * (105.0 / 1023.0) - 52.5,
               (bits & 511u) * (68.0 / 511.0) - 34.0);
}

std::uint32_t AudioCodec::posVelToBits31(const Vec2D &pos, const Vec2D &vel) {
  // The velocity grid is scaled by ball_speed_max, so sender and receiver must share that server
  // parameter.
  const double max_speed = ServerParam::instance().ball_speed_max();
  const double factor = 63.0 / (2.0 * max_speed);
  // Each velocity component is quantised to 6 bits. A zero component gives 31.5, which rounds to
  // 32 and decodes to max_speed / 63 rather than 0.
  const long vxi = nearest((max_speed + clamp(vel.x, -max_speed, max_speed)) * factor);
  const long vyi = nearest((max_speed + clamp(vel.y, -max_speed, max_speed)) * factor);
  // From high to low, the code holds 19 position bits, 6 bits for vx and 6 for vy. The total stays
  // below 2^31, and five characters hold up to 74^5 = 2219006624.
  return (posToBits19(pos) * 64u + static_cast<std::uint32_t>(vxi)) * 64u +
         static_cast<std::uint32_t>(vyi);
}

void AudioCodec::bits31ToPosVel(std::uint32_t bits, Vec2D *pos, Vec2D *vel) {
  const double max_speed = ServerParam::instance().ball_speed_max();
  const double step = 2.0 * max_speed / 63.0;
  // Shifting off the 12 velocity bits leaves the position code.
  if (pos) {
    *pos = bits19ToPos(bits >> 12);
  }
  if (vel) {
    *vel = Vec2D(((bits >> 6) & 63u) * step - max_speed, (bits & 63u) * step - max_speed);
  }
}

bool AudioCodec::decodeFixedLength(const std::string &text, std::size_t length,
                                   std::int64_t &value) const {
  // Only a text of exactly the expected length is read; decodeStrToInt64 then refuses unknown
  // characters with a report.
  return text.size() == length && decodeStrToInt64(text, &value);
}

bool AudioCodec::encodePosToStr3(const Vec2D &pos, std::string &out) const {
  return encodeInt64ToStr(posToBits18(pos), 3, out);
}

bool AudioCodec::decodeStr3ToPos(const std::string &text, Vec2D *pos) const {
  std::int64_t value = 0;
  if (!decodeFixedLength(text, 3, value)) {
    return false;
  }
  if (pos) {
    *pos = bits18ToPos(static_cast<std::uint32_t>(value));
  }
  return true;
}

bool AudioCodec::encodeUnumPosToStr4(int unum, const Vec2D &pos, std::string &out) const {
  if (!isUnum(unum)) {
    return false;
  }
  // The uniform number takes the low 4 bits under the 19-bit position, 23 bits in all, well inside
  // four characters (74^4 = 29986576).
  return encodeInt64ToStr(static_cast<std::int64_t>(posToBits19(pos)) * 16 + unum, 4, out);
}

bool AudioCodec::decodeStr4ToUnumPos(const std::string &text, int *unum, Vec2D *pos) const {
  std::int64_t value = 0;
  if (!decodeFixedLength(text, 4, value)) {
    return false;
  }
  if (unum) {
    *unum = static_cast<int>(value & 15);
  }
  if (pos) {
    *pos = bits19ToPos(static_cast<std::uint32_t>(value >> 4));
  }
  return true;
}

bool AudioCodec::encodePosVelToStr5(const Vec2D &pos, const Vec2D &vel, std::string &out) const {
  return encodeInt64ToStr(posVelToBits31(pos, vel), 5, out);
}

bool AudioCodec::decodeStr5ToPosVel(const std::string &text, Vec2D *pos, Vec2D *vel) const {
  std::int64_t value = 0;
  if (!decodeFixedLength(text, 5, value)) {
    return false;
  }
  // Five characters can reach 74^5 - 1, which is above 2^31. Bit 31 lands above the x field, and
  // bits19ToPos masks it off.
  bits31ToPosVel(static_cast<std::uint32_t>(value & 0xffffffff), pos, vel);
  return true;
}

std::string AudioCodec::encodeCoordToStr2(double value, double norm_factor) const {
  // The value is clamped to [-norm_factor, norm_factor] and counted in steps of 0.1 from the low
  // end. With 57.5, x = 0 gives index 575, so high = 7 and low = 575 - 518 = 57.
  const long index = nearest((clamp(value, -norm_factor, norm_factor) + norm_factor) / 0.1);
  const long high = index / CHAR_SIZE;
  const long low = index % CHAR_SIZE;
  // A negative factor spans no range at all, even where it is small enough to
  // round to index 0; a NaN factor is refused with it.
  if (!(norm_factor >= 0.0) || index < 0 || high >= CHAR_SIZE) {
    // high reaches 74 once 20 * norm_factor rounds to 5476 or more, that is for a factor of about
    // 273.8 or more.
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** AudioCodec::encodeCoordToStr2."
        << " range over. value = " << value << " norm_factor = " << norm_factor;
    return std::string();
  }
  // The low digit comes first, unlike in encodeInt64ToStr, and decodeStr2ToCoord expects this
  // order.
  return std::string{value_to_char_[low], value_to_char_[high]};
}

double AudioCodec::decodeStr2ToCoord(char c1, char c2, double norm_factor) const {
  const int low = charToValue(c1);
  const int high = charToValue(c2);
  if (low < 0 || high < 0) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << " ***ERROR*** AudioCodec::decodeStr2ToCoord()."
        << " Unsupported character [" << PrintableText(std::string(1, low < 0 ? c1 : c2)) << "]";
    return ERROR_VALUE;
  }
  // Reverses the encoder: for the example above, (57 + 74 * 7) * 0.1 - 57.5 gives 0.0.
  return (low + CHAR_SIZE * high) * 0.1 - norm_factor;
}

std::string AudioCodec::encodePosToStr4(const Vec2D &pos) const {
  // A half comes back empty when it fails, so any length other than 4 means at least one
  // coordinate was refused.
  const std::string text =
      encodeCoordToStr2(pos.x, COORD_X_NORM_FACTOR) + encodeCoordToStr2(pos.y, COORD_Y_NORM_FACTOR);
  if (text.size() != 4) {
    reporter_.error() << "AudioCodec::encodePosToStr4(). "
                      << "Failed to encode (" << pos.x << ", " << pos.y << ")";
    return std::string();
  }
  return text;
}

Vec2D AudioCodec::decodeStr4ToPos(const std::string &text) const {
  // Only the first four characters are read, so a longer text is accepted.
  if (text.size() <= 3) {
    reporter_.error() << "AudioCodec::decodeStr4ToPos(). "
                      << "message length is too short " << PrintableText(text);
    return INVALID_VECTOR;
  }
  const double x = decodeStr2ToCoord(text[0], text[1], COORD_X_NORM_FACTOR);
  // The check depends on decodeStr2ToCoord returning exactly ERROR_VALUE when it fails.
  if (x == ERROR_VALUE) {
    reporter_.error() << "AudioCodec::decodeStr4ToPos(). "
                      << "Unexpected x value " << PrintableText(text);
    return INVALID_VECTOR;
  }
  const double y = decodeStr2ToCoord(text[2], text[3], COORD_Y_NORM_FACTOR);
  if (y == ERROR_VALUE) {
    reporter_.error() << "AudioCodec::decodeStr4ToPos(). "
                      << "Unexpected y value " << PrintableText(text);
    return INVALID_VECTOR;
  }
  return Vec2D(x, y);
}

} // namespace zanto
