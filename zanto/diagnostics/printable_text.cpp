/*
 * Writes a text byte by byte, up to MAX_LENGTH bytes. Printable ASCII passes through, and any
 * other byte becomes a backslash-x escape of two lowercase hex digits. A cut text ends with its
 * full length in bytes.
 */
#include "zanto/diagnostics/printable_text.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace zanto {

namespace {

// Space (0x20) through tilde (0x7e); delete and every byte from 0x80 up are escaped.
bool isPrintable(unsigned char c) {
  return c >= 0x20 && c < 0x7f;
}

void writeEscaped(std::ostream &os, unsigned char c) {
  static const char DIGITS[] = "0123456789abcdef";
  // The high nibble comes first. Example: byte 0x0a becomes \x0a and byte 0xe9 becomes \xe9.
  const char escaped[] = {'\\', 'x', DIGITS[c >> 4], DIGITS[c & 0x0f]};
  os.write(escaped, sizeof(escaped));
}

} // namespace

// A null pointer is shown as empty text.
PrintableText::PrintableText(const char *text)
    : text_(text != nullptr ? text : ""), length_(std::strlen(text_)) {}

// Keeps a pointer into the string's buffer along with its size, so the string must outlive this
// object. Zero bytes inside the string are shown as \x00.
PrintableText::PrintableText(const std::string &text) : text_(text.c_str()), length_(text.size()) {}

std::ostream &operator<<(std::ostream &os, const PrintableText &text) {
  const std::size_t shown = std::min(text.length_, PrintableText::MAX_LENGTH);
  for (std::size_t i = 0; i < shown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text.text_[i]);
    if (isPrintable(c)) {
      os.put(static_cast<char>(c));
    } else {
      writeEscaped(os, c);
    }
  }
  // Example: a 500-byte text shows its first 300 bytes, then "...[500 bytes]".
  if (shown < text.length_) {
    os << "...[" << text.length_ << " bytes]";
  }
  return os;
}

} // namespace zanto
