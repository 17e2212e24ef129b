/*
 * Packs a column of 32-bit integers into text and back, using the scheme the header describes.
 * encode and decode must agree on DIGITS, on taking differences from the value before (starting
 * from 0) and on the zig-zag fold.
 */
#include "replay/column_codec.h"

#include <cstring>

namespace replay {

const char ColumnCodec::DIGITS[65] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ColumnCodec::encode(const std::vector<std::int32_t> &values) {
  std::string out;
  out.reserve(values.size() * 2);
  std::int64_t last = 0;
  for (const std::int32_t value : values) {
    // last is 64-bit, so the difference is taken in 64 bits. This means the gap between the
    // smallest and largest int32 cannot overflow.
    const std::int64_t difference = value - last;
    last = value;
    // Zig-zag fold: 3 becomes 6, -3 becomes 5 and -1 becomes 1, so odd numbers mark negatives.
    std::uint64_t folded = difference < 0 ? (static_cast<std::uint64_t>(-difference) << 1) - 1
                                          : static_cast<std::uint64_t>(difference) << 1;
    while (folded >= 32) {
      out += DIGITS[32 + (folded & 31)];
      folded >>= 5;
    }
    out += DIGITS[folded];
  }
  return out;
}

std::optional<std::vector<std::int32_t>> ColumnCodec::decode(const std::string &text,
                                                             std::size_t count) {
  std::vector<std::int32_t> values;
  values.reserve(count);
  std::int64_t value = 0;
  std::size_t at = 0;
  while (values.size() < count) {
    std::uint64_t folded = 0;
    int shift = 0;
    int digit = 32;
    while (digit >= 32) {
      // decoding fails when the text runs out, a character is a NUL (which strchr would match as
      // the terminator), or a character is outside DIGITS. Allowing shifts only up to 40 limits
      // one number to nine groups.
      const char *found =
          at < text.size() && text[at] != '\0' ? std::strchr(DIGITS, text[at]) : nullptr;
      if (found == nullptr || shift > 40) {
        return std::nullopt;
      }
      digit = static_cast<int>(found - DIGITS);
      folded |= static_cast<std::uint64_t>(digit & 31) << shift;
      shift += 5;
      ++at;
    }
    const std::int64_t difference = (folded & 1) != 0
                                        ? -static_cast<std::int64_t>((folded + 1) >> 1)
                                        : static_cast<std::int64_t>(folded >> 1);
    value += difference;
    values.push_back(static_cast<std::int32_t>(value));
  }
  // Characters left over after count values mean the text is not a column of exactly that many.
  if (at != text.size()) {
    return std::nullopt;
  }
  return values;
}

} // namespace replay
