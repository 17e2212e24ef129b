/*
 * Checks the team message encoder against a local decoder. That decoder reads base-74 digits
 * through the encoder's alphabet and unpacks position and ball bits as a receiving player would.
 * Items recorded from real players are decoded, encoded again, and must come back character for
 * character.
 */
#include "practice/simulation/team_message_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace practice {
namespace {

// Decoding as a receiving player does it, to check items real players said.
std::int64_t decodeNumber(const std::string &digits) {
  std::int64_t value = 0;
  for (char c : digits) {
    // Each character adds its index in the alphabet as the next base-74 digit, most significant
    // first.
    value = value * 74 + static_cast<std::int64_t>(TeamMessageEncoder::alphabet().find(c));
  }
  return value;
}

Vec2 positionFromBits(std::int64_t bits) {
  // x takes 10 bits above 9 bits of y. The range 0..1023 spans the 105 m from −52.5, and 0..511
  // spans the 68 m from −34.
  return Vec2(((bits >> 9) & 1023) * 105.0 / 1023.0 - 52.5, (bits & 511) * 68.0 / 511.0 - 34.0);
}

void ballFromBits(std::int64_t bits, double m, Vec2 &pos, Vec2 &vel) {
  pos = positionFromBits(bits >> 12);
  // The position sits above 12 bits of velocity, 6 bits per component, each index 0..63 spread
  // evenly over −m..m.
  vel = Vec2(((bits >> 6) & 63) * 2.0 * m / 63.0 - m, (bits & 63) * 2.0 * m / 63.0 - m);
}

TEST(TeamMessageEncoder, NumbersAreBase74MostSignificantFirst) {
  std::string out = "x";
  EXPECT_TRUE(TeamMessageEncoder::encodeNumber(74, 2, out));
  // 74 in two digits is 1·74 + 0, appended after the existing "x".
  EXPECT_EQ(out, "x10");
  out.clear();
  EXPECT_FALSE(TeamMessageEncoder::encodeNumber(74 * 74, 2, out));
  EXPECT_FALSE(TeamMessageEncoder::encodeNumber(-1, 2, out));
  // A number that does not fit, or is negative, leaves out as it was.
  EXPECT_EQ(out, "");
  EXPECT_TRUE(TeamMessageEncoder::encodeNumber(73, 1, out));
  EXPECT_EQ(out, "_");
}

TEST(TeamMessageEncoder, PositionsRoundHalfToEvenAndClampToThePitch) {
  // x index 511.5 and y index 255.5 both go to the even neighbour.
  EXPECT_EQ(TeamMessageEncoder::positionBits(Vec2(0.0, 0.0)), 512 * 512 + 256);
  EXPECT_EQ(TeamMessageEncoder::positionBits(Vec2(60.0, -50.0)),
            TeamMessageEncoder::positionBits(Vec2(52.5, -34.0)));
}

TEST(TeamMessageEncoder, ItemsRealPlayersSaidEncodeBackToTheSameCharacters) {
  const double m = 3.0; // ball_speed_max of the recorded match
  const TeamMessageEncoder encoder(m);
  Vec2 pos, vel;
  ballFromBits(decodeNumber("G<<Yo"), m, pos, vel);
  EXPECT_EQ(encoder.ballItem(pos, vel), "bG<<Yo");
  ballFromBits(decodeNumber("mglEg"), m, pos, vel);
  EXPECT_EQ(encoder.ballItem(pos, vel), "bmglEg");

  const std::int64_t receiver_bits = decodeNumber("cQtR");
  Vec2 ball_pos, ball_vel;
  ballFromBits(decodeNumber("G<<Yo"), m, ball_pos, ball_vel);
  // The low 4 bits of the receiver's number give its unum, and the bits above give its position.
  EXPECT_EQ(encoder.passItem(static_cast<int>(receiver_bits & 15),
                             positionFromBits(receiver_bits >> 4), ball_pos, ball_vel),
            "pcQtRG<<Yo");
  EXPECT_EQ(TeamMessageEncoder::interceptItem(12, 5), "ic5");
  EXPECT_EQ(TeamMessageEncoder::staminaItem(1.0), "s_");
  EXPECT_EQ(TeamMessageEncoder::recoveryItem(1.0), "r_");
  EXPECT_EQ(TeamMessageEncoder::recoveryItem(0.0), "r0");
  EXPECT_EQ(TeamMessageEncoder::recoveryItem(-0.2), "r0");
  EXPECT_EQ(TeamMessageEncoder::recoveryItem(10.0 / 73), "ra");
  EXPECT_EQ(TeamMessageEncoder::freeItem("abc"), "3abc");
}

TEST(TeamMessageEncoder, BallSpeedBeyondTheLimitUsesTheTopIndex) {
  const TeamMessageEncoder encoder(3.0);
  // Velocities of 9 and −9 against a limit of 3 clamp to indices 63 and 0, hence 63·64 + 0 in the
  // low 12 bits.
  EXPECT_EQ(encoder.ballBits(Vec2(), Vec2(9.0, -9.0)) & 4095, 63 * 64 + 0);
}

TEST(TeamMessageEncoder, FreeTextMustFitOneDigitAndTheAlphabet) {
  EXPECT_EQ(TeamMessageEncoder::freeItem(""), "");
  EXPECT_EQ(TeamMessageEncoder::freeItem("0123456789"), "");
  EXPECT_EQ(TeamMessageEncoder::freeItem("a,b"), "");
  EXPECT_EQ(TeamMessageEncoder::freeItem("a b"), "3a b");
}

} // namespace
} // namespace practice
