#ifndef REPLAY_COLUMN_CODEC_H
#define REPLAY_COLUMN_CODEC_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace replay {

/// A column of integers as the page stores it: each value as its difference
/// from the one before, zig-zag folded so that small differences of either
/// sign are small numbers, in groups of five bits, lowest first, one
/// character per group from the 64 that need no escaping in a script. A
/// group below 32 is the last of its number. A still player costs one
/// character per step, a running one two or three.
class ColumnCodec {
public:
  /// The 64 characters: a character's index is its group, plus 32 when more follow.
  static const char DIGITS[65];

  static std::string encode(const std::vector<std::int32_t> &values);
  /// The values of a text encode wrote; nothing when the text is not such a
  /// column of count values.
  static std::optional<std::vector<std::int32_t>> decode(const std::string &text,
                                                         std::size_t count);
};

} // namespace replay

#endif
