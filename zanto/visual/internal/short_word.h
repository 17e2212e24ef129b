#ifndef ZANTO_VISUAL_INTERNAL_SHORT_WORD_H
#define ZANTO_VISUAL_INTERNAL_SHORT_WORD_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zanto {

/// A word of up to eight characters held as one number in the byte order of
/// the text, so that a scanner finds it in the text with one comparison. A
/// longer word keeps no characters and is found nowhere.
class ShortWord {
public:
  static constexpr std::size_t MOST = sizeof(std::uint64_t);

  ShortWord() = default;
  explicit ShortWord(std::string_view word) {
    if (word.size() <= MOST) {
      length_ = word.size();
      std::memcpy(&bytes_, word.data(), length_);
      std::memset(&mask_, 0xff, length_);
    }
  }

  /// 0 for no word.
  std::size_t length() const { return length_; }
  char at(std::size_t index) const {
    char text[MOST];
    std::memcpy(text, &bytes_, MOST);
    return text[index];
  }
  /// Whether the eight characters loaded as `text` start with the word.
  bool starts(std::uint64_t text) const { return length_ > 0 && (text & mask_) == bytes_; }
  /// Whether `text`, whose first eight characters must be readable at once,
  /// starts with the word.
  bool startsText(const char *text) const {
    std::uint64_t characters = 0;
    std::memcpy(&characters, text, MOST);
    return starts(characters);
  }

private:
  std::uint64_t bytes_ = 0;
  std::uint64_t mask_ = 0;
  std::size_t length_ = 0;
};

} // namespace zanto

#endif
