#ifndef ZANTO_AUDIO_AUDIO_CODEC_H
#define ZANTO_AUDIO_AUDIO_CODEC_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/geometry/vec2d.h"

#include <cstdint>
#include <string>

namespace zanto {

/// The character set of team say messages and the ways numbers, positions and
/// velocities are packed into it. Senders and receivers must agree on every
/// range, step and rounding rule here: they are the wire format.
class AudioCodec {
public:
  /// The 74 characters a say message may carry, in value order.
  static const std::string CHAR_SET;
  static const int CHAR_SIZE = 74;
  /// Returned by single-number decoders that fail.
  static const double ERROR_VALUE;
  static const double COORD_X_NORM_FACTOR;
  static const double COORD_Y_NORM_FACTOR;
  static const double SPEED_L1_MAX;

  static const AudioCodec &instance();

  /// Where texts and values the codec cannot take are reported. The codec is
  /// reached only as a constant, and where it reports is no part of what it
  /// encodes: hence a const setter.
  void setReporter(const Reporter &reporter) const { reporter_ = reporter; }

  /// The value of c in the alphabet, or -1.
  int charToValue(char c) const;

  // Whole base-74 numbers, most significant character first.
  bool decodeStrToInt64(const std::string &text, std::int64_t *out) const;
  /// Appends exactly length characters to out; nothing on failure.
  bool encodeInt64ToStr(std::int64_t value, int length, std::string &out) const;

  // One character.
  double decodeCharToPercentage(char c) const;
  char encodePercentageToChar(double rate) const;
  double decodeSpeedL1(char c) const;
  char encodeSpeedL1(double speed) const;
  static char unumToChar(int unum);
  static int charToUnum(char c);

  // Positions and ball state packed into bits.
  static std::uint32_t posToBits18(const Vec2D &pos);
  static Vec2D bits18ToPos(std::uint32_t bits);
  static std::uint32_t posToBits19(const Vec2D &pos);
  static Vec2D bits19ToPos(std::uint32_t bits);
  static std::uint32_t posVelToBits31(const Vec2D &pos, const Vec2D &vel);
  static void bits31ToPosVel(std::uint32_t bits, Vec2D *pos, Vec2D *vel);

  // String forms of the bit codes. Decoders leave their outputs untouched on
  // failure and skip outputs given as null.
  bool encodePosToStr3(const Vec2D &pos, std::string &out) const;
  bool decodeStr3ToPos(const std::string &text, Vec2D *pos) const;
  bool encodeUnumPosToStr4(int unum, const Vec2D &pos, std::string &out) const;
  bool decodeStr4ToUnumPos(const std::string &text, int *unum, Vec2D *pos) const;
  bool encodePosVelToStr5(const Vec2D &pos, const Vec2D &vel, std::string &out) const;
  bool decodeStr5ToPosVel(const std::string &text, Vec2D *pos, Vec2D *vel) const;

  // Two-character coordinates, low digit first.
  std::string encodeCoordToStr2(double value, double norm_factor) const;
  double decodeStr2ToCoord(char c1, char c2, double norm_factor) const;
  std::string encodePosToStr4(const Vec2D &pos) const;
  Vec2D decodeStr4ToPos(const std::string &text) const;

private:
  AudioCodec();
  AudioCodec(const AudioCodec &) = delete;
  AudioCodec &operator=(const AudioCodec &) = delete;

  bool decodeFixedLength(const std::string &text, std::size_t length, std::int64_t &value) const;

  int char_to_value_[256];
  std::string value_to_char_;
  mutable Reporter reporter_;
};

} // namespace zanto

#endif
