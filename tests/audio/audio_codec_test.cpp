/*
 * Tests the shared AudioCodec: the 74-character alphabet, base-74 whole numbers, the one-character
 * percentage and speed forms, uniform-number characters, the 18-, 19- and 31-bit position and
 * ball-state codes, their fixed-length string forms, and two-character coordinates. Failures are
 * checked three ways: the return value, an output argument left as it was, and the exact report
 * text caught by a ReportRecorder. Many expectations are derived from the bit-code functions
 * themselves, so the string tests only cover the base-74 layer on top of them.
 */
#include "zanto/audio/audio_codec.h"

#include "zanto/rules/server_param.h"

#include "audio/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zanto {
namespace {

using test::ReportRecorder;

// Every test goes through this one shared instance, so no test builds its own codec.
const AudioCodec &codec() {
  return AudioCodec::instance();
}

// Computes 74 to the power of exponent by repeated multiplication. A 64-bit value holds up to
// 74^10 (about 4.9e18), so this is only used with exponents up to 10.
std::int64_t power74(int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) {
    value *= 74;
  }
  return value;
}

TEST(AudioCodecTest, AlphabetValuesFollowCharacterOrder) {
  // Values run through digits, lowercase letters and uppercase letters, then twelve symbols take
  // 62 to 73.
  EXPECT_EQ(74u, AudioCodec::CHAR_SET.size());
  const struct {
    char c;
    int value;
  } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'z', 35}, {'A', 36}, {'Z', 61},
               {' ', 62}, {'(', 63}, {')', 64}, {'.', 65}, {'+', 66}, {'-', 67},
               {'*', 68}, {'/', 69}, {'?', 70}, {'<', 71}, {'>', 72}, {'_', 73}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.value, codec().charToValue(c.c)) << c.c;
  }
  // A string built from a literal stops before the terminating zero, so the zero byte is checked
  // on its own line below.
  for (char c : std::string("\"!#,;[]\\\t")) {
    EXPECT_EQ(-1, codec().charToValue(c)) << c;
  }
  EXPECT_EQ(-1, codec().charToValue('\0'));
  // This byte is above 127, so as a plain char it may be negative; it must still map to -1 rather
  // than index outside the table.
  EXPECT_EQ(-1, codec().charToValue(static_cast<char>(0xE9)));
}

TEST(AudioCodecTest, DecodesBase74Numbers) {
  const struct {
    const char *text;
    std::int64_t value;
  } cases[] = {{"b", 11}, {"10", 74}, {"_", 73}, {"000", 0}, {"__________", power74(10) - 1}};
  for (const auto &c : cases) {
    std::int64_t value = -1;
    EXPECT_TRUE(codec().decodeStrToInt64(c.text, &value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
  // A null output pointer still counts as a successful decode.
  EXPECT_TRUE(codec().decodeStrToInt64("b", nullptr));
}

TEST(AudioCodecTest, EmptyTextIsNoNumberAndNotReported) {
  ReportRecorder reports;
  std::int64_t value = 5;
  // Empty text fails without any report, unlike a bad character.
  EXPECT_FALSE(codec().decodeStrToInt64("", &value));
  EXPECT_EQ(5, value);
  EXPECT_TRUE(reports.takeReports().empty());
}

TEST(AudioCodecTest, CharacterOutsideAlphabetIsReportedAndLeavesOutputAlone) {
  ReportRecorder reports;
  std::int64_t value = 5;
  EXPECT_FALSE(codec().decodeStrToInt64("1!2", &value));
  EXPECT_EQ(5, value);
  // One bad character rejects the whole text, and the report echoes the text in brackets.
  EXPECT_EQ(" ***ERROR*** AudioCodec::decodeStrToInt64. Unexpected communication message. [1!2]\n",
            reports.takeErrors("audio_codec"));
}

TEST(AudioCodecTest, NumberTooLongForSixtyFourBitsIsRefused) {
  ReportRecorder reports;
  std::int64_t value = 5;
  // Eleven '_' give 74^11 - 1, which is beyond the 64-bit range; it is refused with the same
  // report as a bad character.
  EXPECT_FALSE(codec().decodeStrToInt64("___________", &value));
  EXPECT_EQ(5, value);
  EXPECT_EQ(" ***ERROR*** AudioCodec::decodeStrToInt64. Unexpected communication message. "
            "[___________]\n",
            reports.takeErrors("audio_codec"));
}

TEST(AudioCodecTest, EncodesAndDecodesWholeNumbersAcrossLengths) {
  const struct {
    std::int64_t value;
    int length;
    const char *text;
  } cases[] = {{0, 1, "0"},
               {73, 1, "_"},
               {74, 2, "10"},
               {5475, 2, "__"},
               {0, 3, "000"},
               {131328, 3, "n>Q"},
               {power74(5) - 1, 5, "_____"},
               {power74(9), 10, "1000000000"}};
  for (const auto &c : cases) {
    // The output starts as "x" to show that the encoder appends to it rather than replacing it.
    std::string out = "x";
    ASSERT_TRUE(codec().encodeInt64ToStr(c.value, c.length, out)) << c.value;
    EXPECT_EQ(std::string("x") + c.text, out);
    std::int64_t decoded = -1;
    ASSERT_TRUE(codec().decodeStrToInt64(out.substr(1), &decoded));
    EXPECT_EQ(c.value, decoded);
  }
}

TEST(AudioCodecTest, EncodingRefusesValuesThatDoNotFit) {
  {
    ReportRecorder reports;
    std::string out = "x";
    // 74*74 needs three digits, so length 2 fails and nothing is appended.
    EXPECT_FALSE(codec().encodeInt64ToStr(74 * 74, 2, out));
    EXPECT_EQ("x", out);
    EXPECT_EQ(" ***ERROR*** AudioCodec::encodeInt64ToStr. Illegal value. \n",
              reports.takeErrors("audio_codec"));
  }
  {
    ReportRecorder reports;
    std::string out = "x";
    EXPECT_FALSE(codec().encodeInt64ToStr(-1, 2, out));
    EXPECT_EQ("x", out);
    const std::string report = reports.takeErrors("audio_codec");
    // Only the prefix and a single line end are fixed, because the rest of the message comes from
    // the caught exception.
    EXPECT_EQ(0u, report.find(" ***ERROR*** AudioCodec::encodeInt64ToStr. Exception caught: "))
        << report;
    EXPECT_EQ(1, std::count(report.begin(), report.end(), '\n')) << report;
  }
}

TEST(AudioCodecTest, PercentageCharacters) {
  EXPECT_EQ(0.0, codec().decodeCharToPercentage('0'));
  EXPECT_EQ(1.0, codec().decodeCharToPercentage('_'));
  // The decoded value is the character's alphabet value divided by 73, so 'z' (35) gives 35/73.
  EXPECT_EQ(35.0 / 73.0, codec().decodeCharToPercentage('z'));

  const struct {
    double rate;
    char c;
  } cases[] = {{0.0, '0'},         {1.0, '_'},
               {35.0 / 73.0, 'z'}, {0.5, 'A'} /* 36.5 ties to the even 36 */,
               {1.0000009, '_'},   {-0.0000009, '0'}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.c, codec().encodePercentageToChar(c.rate)) << c.rate;
  }
  // Decoding then encoding gives back each of the 74 characters.
  for (char c : AudioCodec::CHAR_SET) {
    EXPECT_EQ(c, codec().encodePercentageToChar(codec().decodeCharToPercentage(c))) << c;
  }
}

TEST(AudioCodecTest, PercentageErrorsAreReported) {
  {
    ReportRecorder reports;
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeCharToPercentage('!'));
    EXPECT_EQ(" ***ERROR*** AudioCodec::decodeCharToPercentage. Unsupported character [!]\n",
              reports.takeErrors("audio_codec"));
  }
  {
    // A heard character is echoed so that it cannot act on a terminal.
    ReportRecorder reports;
    // The escape byte is reported as the text \x1b instead of being written raw.
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeCharToPercentage('\x1b'));
    EXPECT_EQ(" ***ERROR*** AudioCodec::decodeCharToPercentage. Unsupported character [\\x1b]\n",
              reports.takeErrors("audio_codec"));
  }
  const struct {
    double rate;
    const char *report;
  } cases[] = {{1.1, " ***ERROR*** illegal value range = 1.1\n"},
               {-0.5, " ***ERROR*** illegal value range = -0.5\n"},
               {std::nan(""), " ***ERROR*** illegal value range = nan\n"}};
  for (const auto &c : cases) {
    ReportRecorder reports;
    EXPECT_EQ('\0', codec().encodePercentageToChar(c.rate));
    EXPECT_EQ(c.report, reports.takeErrors("audio_codec"));
  }
}

TEST(AudioCodecTest, SpeedCharacters) {
  // The speed is the character's value / 10 - 3: '0' (0) gives -3, 'u' (30) gives 0 and 'Y' (60)
  // gives 3, in steps of 0.1.
  EXPECT_DOUBLE_EQ(-3.0, codec().decodeSpeedL1('0'));
  EXPECT_DOUBLE_EQ(0.0, codec().decodeSpeedL1('u'));
  EXPECT_DOUBLE_EQ(3.0, codec().decodeSpeedL1('Y'));

  const struct {
    double speed;
    char c;
  } cases[] = {{-3.0, '0'},
               {3.0, 'Y'},
               {5.0, 'Y'},
               {-7.0, '0'},
               {0.0, 'u'},
               {-2.75, '2'} /* 2.5 -> 2 */,
               {2.75, 'W'} /* 57.5 -> 58 */,
               {0.25, 'w'} /* 32.5 -> 32 */};
  for (const auto &c : cases) {
    EXPECT_EQ(c.c, codec().encodeSpeedL1(c.speed)) << c.speed;
  }
  // Only values 0 to 60 are valid speed characters, so the round trip stops at 'Y'.
  for (int value = 0; value <= 60; ++value) {
    const char c = AudioCodec::CHAR_SET[value];
    EXPECT_EQ(c, codec().encodeSpeedL1(codec().decodeSpeedL1(c))) << c;
  }

  ReportRecorder reports;
  EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeSpeedL1('"'));
  EXPECT_EQ(" ***ERROR*** AudioCodec::decodeSpeedL1. Unsupported character [\"]\n",
            reports.takeErrors("audio_codec"));
}

TEST(AudioCodecTest, UniformNumberCharacters) {
  // Numbers 1 to 11 map to '1'..'9', 'A' and 'B'; anything else gives a zero character, and
  // lowercase 'a' is refused too.
  const char chars[] = "123456789AB";
  for (int unum = 1; unum <= 11; ++unum) {
    EXPECT_EQ(chars[unum - 1], AudioCodec::unumToChar(unum));
    EXPECT_EQ(unum, AudioCodec::charToUnum(chars[unum - 1]));
  }
  EXPECT_EQ('\0', AudioCodec::unumToChar(0));
  EXPECT_EQ('\0', AudioCodec::unumToChar(12));
  EXPECT_EQ(-1, AudioCodec::charToUnum('0'));
  EXPECT_EQ(-1, AudioCodec::charToUnum('C'));
  EXPECT_EQ(-1, AudioCodec::charToUnum('a'));
}

TEST(AudioCodecTest, Bits18FixedExamples) {
  // The 18-bit code is x index * 512 + y index. x spans -52..52 in 511 steps and y spans -34..34.
  // No grid point falls on zero, so the origin becomes index 256 in each axis and decodes about
  // 0.1 m off.
  EXPECT_EQ(131328u, AudioCodec::posToBits18(Vec2D(0.0, 0.0)));
  const Vec2D origin = AudioCodec::bits18ToPos(131328u);
  EXPECT_DOUBLE_EQ(256 * (104.0 / 511.0) - 52.0, origin.x);
  EXPECT_DOUBLE_EQ(256 * (68.0 / 511.0) - 34.0, origin.y);
  EXPECT_NEAR(0.102, origin.x, 0.001);
  EXPECT_NEAR(0.067, origin.y, 0.001);

  // x clamps at 52, so 60 gives the same code as 52.
  EXPECT_EQ(AudioCodec::posToBits18(Vec2D(52.0, 0.0)), AudioCodec::posToBits18(Vec2D(60.0, 0.0)));
  EXPECT_EQ(0u, AudioCodec::posToBits18(Vec2D(-60.0, -40.0)));
  EXPECT_EQ(511u * 512u + 511u, AudioCodec::posToBits18(Vec2D(52.0, 34.0)));
  // Bits above the code's width are ignored.
  const Vec2D low = AudioCodec::bits18ToPos(131328u);
  const Vec2D high = AudioCodec::bits18ToPos(131328u | (1u << 18) | (1u << 25));
  EXPECT_EQ(low.x, high.x);
  EXPECT_EQ(low.y, high.y);
}

TEST(AudioCodecTest, Bits19FixedExamples) {
  // 52.5 * 1023/105 lands just below 511.5, so the origin's x index is 511.
  EXPECT_EQ(511u * 512u + 256u, AudioCodec::posToBits19(Vec2D(0.0, 0.0)));
  EXPECT_EQ(AudioCodec::posToBits19(Vec2D(52.5, 0.0)), AudioCodec::posToBits19(Vec2D(60.0, 0.0)));
  // Points off the pitch clamp to its corners: ±52.5 in x and ±34 in y.
  const Vec2D corner = AudioCodec::bits19ToPos(AudioCodec::posToBits19(Vec2D(60.0, 50.0)));
  EXPECT_DOUBLE_EQ(52.5, corner.x);
  EXPECT_DOUBLE_EQ(34.0, corner.y);
  const Vec2D other = AudioCodec::bits19ToPos(AudioCodec::posToBits19(Vec2D(-60.0, -50.0)));
  EXPECT_DOUBLE_EQ(-52.5, other.x);
  EXPECT_DOUBLE_EQ(-34.0, other.y);
}

// Every index decodes to a point that encodes back to the same index, and a
// point anywhere on the pitch decodes back within half a step.
TEST(AudioCodecTest, PositionCodesRoundTripEveryIndex) {
  for (std::uint32_t xi = 0; xi < 512; ++xi) {
    for (std::uint32_t yi = 0; yi < 512; ++yi) {
      const std::uint32_t bits = xi * 512 + yi;
      ASSERT_EQ(bits, AudioCodec::posToBits18(AudioCodec::bits18ToPos(bits)));
    }
  }
  for (std::uint32_t xi = 0; xi < 1024; ++xi) {
    // Only every seventh y index is tried, which keeps the 1024-wide loop small.
    for (std::uint32_t yi = 0; yi < 512; yi += 7) {
      const std::uint32_t bits = xi * 512 + yi;
      ASSERT_EQ(bits, AudioCodec::posToBits19(AudioCodec::bits19ToPos(bits)));
    }
  }
  for (double x = -52.5; x <= 52.5; x += 0.37) {
    for (double y = -34.0; y <= 34.0; y += 0.53) {
      const Vec2D pos18 = AudioCodec::bits18ToPos(AudioCodec::posToBits18(Vec2D(x, y)));
      // The 18-bit x range is narrower than the pitch, so the expected value is clamped to ±52
      // first. The tolerance is half of one grid step.
      ASSERT_NEAR(std::max(-52.0, std::min(52.0, x)), pos18.x, 0.5 * 104.0 / 511.0 + 1e-9);
      ASSERT_NEAR(y, pos18.y, 0.5 * 68.0 / 511.0 + 1e-9);
      const Vec2D pos19 = AudioCodec::bits19ToPos(AudioCodec::posToBits19(Vec2D(x, y)));
      ASSERT_NEAR(x, pos19.x, 0.5 * 105.0 / 1023.0 + 1e-9);
      ASSERT_NEAR(y, pos19.y, 0.5 * 68.0 / 511.0 + 1e-9);
    }
  }
}

// The low 12 bits hold two 6-bit velocity indices, y lowest, above the 19-bit position. Each
// velocity component maps linearly from -max..max onto 0..63.
TEST(AudioCodecTest, BallStateRoundTripsEveryVelocityIndex) {
  const double max_speed = ServerParam::instance().ball_speed_max();
  const Vec2D pos(10.0, -5.0);
  const std::uint32_t pos_bits = AudioCodec::posToBits19(pos);
  for (std::uint32_t vxi = 0; vxi < 64; ++vxi) {
    for (std::uint32_t vyi = 0; vyi < 64; ++vyi) {
      const std::uint32_t bits = (pos_bits * 64 + vxi) * 64 + vyi;
      Vec2D p, v;
      AudioCodec::bits31ToPosVel(bits, &p, &v);
      ASSERT_EQ(bits, AudioCodec::posVelToBits31(p, v));
      ASSERT_GE(v.x, -max_speed - 1e-9);
      ASSERT_LE(v.x, max_speed + 1e-9);
    }
  }
  // A component beyond the limit is clamped to the top index.
  const std::uint32_t fast = AudioCodec::posVelToBits31(pos, Vec2D(max_speed * 2, -max_speed * 2));
  EXPECT_EQ(63u, (fast >> 6) & 63u);
  EXPECT_EQ(0u, fast & 63u);
  Vec2D v;
  AudioCodec::bits31ToPosVel(fast, nullptr, &v);
  EXPECT_DOUBLE_EQ(max_speed, v.x);
  EXPECT_DOUBLE_EQ(-max_speed, v.y);
  // A resting ball sits on a tie (31.5), which goes to the even index 32.
  EXPECT_EQ(32u, AudioCodec::posVelToBits31(pos, Vec2D(0.0, 0.0)) & 63u);
}

TEST(AudioCodecTest, StringFormsRoundTrip) {
  const Vec2D points[] = {Vec2D(0.0, 0.0), Vec2D(-52.5, -34.0), Vec2D(52.5, 34.0),
                          Vec2D(12.3, -7.7), Vec2D(-60.0, 40.0)};
  for (const Vec2D &p : points) {
    std::string text;
    // Three characters give 74^3 = 405224 codes, which is enough for the 2^18 position codes.
    ASSERT_TRUE(codec().encodePosToStr3(p, text));
    ASSERT_EQ(3u, text.size());
    Vec2D decoded;
    ASSERT_TRUE(codec().decodeStr3ToPos(text, &decoded));
    const Vec2D expected = AudioCodec::bits18ToPos(AudioCodec::posToBits18(p));
    EXPECT_EQ(expected.x, decoded.x);
    EXPECT_EQ(expected.y, decoded.y);

    for (int unum = 1; unum <= 11; unum += 5) {
      text.clear();
      // The unum steps 1, 6, 11 cover the lowest, a middle and the highest number.
      ASSERT_TRUE(codec().encodeUnumPosToStr4(unum, p, text));
      ASSERT_EQ(4u, text.size());
      int decoded_unum = 0;
      ASSERT_TRUE(codec().decodeStr4ToUnumPos(text, &decoded_unum, &decoded));
      EXPECT_EQ(unum, decoded_unum);
      const Vec2D expected19 = AudioCodec::bits19ToPos(AudioCodec::posToBits19(p));
      EXPECT_EQ(expected19.x, decoded.x);
      EXPECT_EQ(expected19.y, decoded.y);
    }

    const Vec2D vel(1.2, -0.4);
    text.clear();
    // Five characters give about 2.2e9 codes, which is enough for 2^31 ball states; here only x of
    // the position and y of the velocity are compared.
    ASSERT_TRUE(codec().encodePosVelToStr5(p, vel, text));
    ASSERT_EQ(5u, text.size());
    Vec2D decoded_vel;
    ASSERT_TRUE(codec().decodeStr5ToPosVel(text, &decoded, &decoded_vel));
    Vec2D expected_pos, expected_vel;
    AudioCodec::bits31ToPosVel(AudioCodec::posVelToBits31(p, vel), &expected_pos, &expected_vel);
    EXPECT_EQ(expected_pos.x, decoded.x);
    EXPECT_EQ(expected_vel.y, decoded_vel.y);
  }
  std::string origin;
  ASSERT_TRUE(codec().encodePosToStr3(Vec2D(0.0, 0.0), origin));
  // This matches the 131328 traced in the whole-number test.
  EXPECT_EQ("n>Q", origin);
}

TEST(AudioCodecTest, StringDecodersNeedTheirExactLength) {
  const int untouched_unum = 42;
  const Vec2D untouched(7.0, 8.0);
  // These are wrong lengths for the four-character form, including the empty text.
  const char *const wrong_lengths[] = {"", "abc", "abcde"};
  for (const char *text : wrong_lengths) {
    int unum = untouched_unum;
    Vec2D pos = untouched;
    EXPECT_FALSE(codec().decodeStr4ToUnumPos(text, &unum, &pos)) << text;
    EXPECT_EQ(untouched_unum, unum);
    EXPECT_EQ(untouched.x, pos.x);
  }
  Vec2D pos = untouched, vel = untouched;
  // Each fixed-length decoder rejects text one character short or long and leaves its outputs
  // unchanged.
  EXPECT_FALSE(codec().decodeStr3ToPos("ab", &pos));
  EXPECT_FALSE(codec().decodeStr3ToPos("abcd", &pos));
  EXPECT_FALSE(codec().decodeStr5ToPosVel("abcd", &pos, &vel));
  EXPECT_FALSE(codec().decodeStr5ToPosVel("abcdef", &pos, &vel));
  EXPECT_EQ(untouched.x, pos.x);
  EXPECT_EQ(untouched.y, vel.y);

  ReportRecorder reports;
  // With the right length, a bad character still fails, leaves the position alone and echoes the
  // text in the report.
  EXPECT_FALSE(codec().decodeStr5ToPosVel("ab!de", &pos, &vel));
  EXPECT_EQ(untouched.x, pos.x);
  EXPECT_NE(std::string::npos,
            reports.takeErrors("audio_codec").find("Unexpected communication message. [ab!de]\n"));
}

TEST(AudioCodecTest, UnumPositionEncoderRefusesOtherNumbers) {
  // Numbers outside 1 to 11 are refused without appending anything.
  for (int unum : {0, 12, -1}) {
    std::string out = "x";
    EXPECT_FALSE(codec().encodeUnumPosToStr4(unum, Vec2D(0.0, 0.0), out));
    EXPECT_EQ("x", out);
  }
}

TEST(AudioCodecTest, BallStateDecoderUsesLowThirtyTwoBits) {
  // "_____" is 74^5 - 1, more than 32 bits; only its low 32 bits count.
  const std::uint32_t low = static_cast<std::uint32_t>((power74(5) - 1) & 0xffffffff);
  Vec2D pos, vel, expected_pos, expected_vel;
  ASSERT_TRUE(codec().decodeStr5ToPosVel("_____", &pos, &vel));
  AudioCodec::bits31ToPosVel(low, &expected_pos, &expected_vel);
  EXPECT_EQ(expected_pos.x, pos.x);
  EXPECT_EQ(expected_pos.y, pos.y);
  EXPECT_EQ(expected_vel.x, vel.x);
  EXPECT_EQ(expected_vel.y, vel.y);
  // Null outputs are allowed and the decode still succeeds.
  EXPECT_TRUE(codec().decodeStr5ToPosVel("_____", nullptr, nullptr));
}

TEST(AudioCodecTest, TwoCharacterCoordinates) {
  // The index is (value + norm) * 10 = 575. The low base-74 digit comes first: 'V' is 57 and '7'
  // is 7.
  EXPECT_EQ("V7", codec().encodeCoordToStr2(0.0, 57.5)); // 575 = 7 * 74 + 57
  // A value below -norm clamps to index 0, which is "00".
  EXPECT_EQ("00", codec().encodeCoordToStr2(-80.0, 57.5));
  for (double v = -57.5; v <= 57.5; v += 0.73) {
    const std::string text = codec().encodeCoordToStr2(v, 57.5);
    ASSERT_EQ(2u, text.size());
    // Steps are 0.1, so rounding keeps each value within 0.05.
    ASSERT_NEAR(v, codec().decodeStr2ToCoord(text[0], text[1], 57.5), 0.05 + 1e-9);
  }

  const Vec2D p(-20.25, 13.6);
  const std::string text = codec().encodePosToStr4(p);
  ASSERT_EQ(4u, text.size());
  const Vec2D decoded = codec().decodeStr4ToPos(text);
  EXPECT_NEAR(p.x, decoded.x, 0.05 + 1e-9);
  EXPECT_NEAR(p.y, decoded.y, 0.05 + 1e-9);
}

TEST(AudioCodecTest, TwoCharacterCoordinateErrors) {
  {
    ReportRecorder reports;
    // (0 + 1000) * 10 = 10000 exceeds the largest two-digit index, 5475, so the text is empty and
    // the range is reported.
    EXPECT_EQ("", codec().encodeCoordToStr2(0.0, 1000.0));
    EXPECT_EQ(" ***ERROR*** AudioCodec::encodeCoordToStr2. range over. value = 0 norm_factor = "
              "1000\n",
              reports.takeErrors("audio_codec"));
  }
  {
    ReportRecorder reports;
    EXPECT_EQ("", codec().encodeCoordToStr2(0.0, -5.0));
    EXPECT_NE(std::string::npos, reports.takeErrors("audio_codec").find("range over."));
  }
  {
    // Small enough to round to index 0, but still no range.
    ReportRecorder reports;
    // The norm factor itself must be positive; a valid index alone is not enough.
    EXPECT_EQ("", codec().encodeCoordToStr2(0.0, -0.01));
    EXPECT_NE(std::string::npos, reports.takeErrors("audio_codec").find("range over."));
  }
  {
    ReportRecorder reports;
    // A bad character in either position returns ERROR_VALUE.
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeStr2ToCoord('a', '!', 57.5));
    EXPECT_EQ(" ***ERROR*** AudioCodec::decodeStr2ToCoord(). Unsupported character [!]\n",
              reports.takeErrors("audio_codec"));
  }
  const struct {
    const char *text;
    const char *report;
  } cases[] = {{"abc", "AudioCodec::decodeStr4ToPos(). message length is too short abc\n"},
               {"!bcd", "AudioCodec::decodeStr4ToPos(). Unexpected x value !bcd\n"},
               {"ab!d", "AudioCodec::decodeStr4ToPos(). Unexpected y value ab!d\n"}};
  for (const auto &c : cases) {
    ReportRecorder reports;
    const Vec2D pos = codec().decodeStr4ToPos(c.text);
    EXPECT_EQ(AudioCodec::ERROR_VALUE, pos.x);
    EXPECT_EQ(AudioCodec::ERROR_VALUE, pos.y);
    std::vector<Report> problems = reports.takeReports();
    // The codec's character report from the coordinate decoder may come first.
    ASSERT_FALSE(problems.empty());
    // One report or two are accepted, and the last one always comes with an empty source.
    EXPECT_EQ(problems.size() == 1 ? 1u : 2u, problems.size());
    if (problems.size() == 2) {
      EXPECT_EQ("audio_codec", problems[0].source);
    }
    EXPECT_EQ(Severity::Error, problems.back().severity);
    EXPECT_EQ("", problems.back().source);
    EXPECT_EQ(c.report, problems.back().text + "\n");
  }
}

} // namespace
} // namespace zanto
