#ifndef ZANTO_TELL_TELL_ENCODER_H
#define ZANTO_TELL_TELL_ENCODER_H

#include "zanto/tell/tell_decoder.h"

#include <string>
#include <vector>

namespace zanto {
namespace tell {

/// Writes items and messages of the compact format that `decode` reads.
class Encoder {
public:
  /// The item's text, header first; empty when a value lies outside what its
  /// field can hold (such an item is never sent, rather than sent wrong).
  static std::string item(const Item &item);
  /// The mark, the version, the items' texts in order and the check character.
  static std::string message(const std::vector<std::string> &item_texts);
  /// The length of a message of items of `item_chars` characters in all.
  static int messageLength(int item_chars) { return item_chars + MESSAGE_OVERHEAD; }
};

} // namespace tell
} // namespace zanto

#endif
