#include "replay/json_text.h"

#include <cstdint>
#include <cstdio>

namespace replay {

namespace {

void appendEscape(std::string &out, std::uint32_t unit) {
  char escaped[8];
  std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(unit));
  out += escaped;
}

void appendCodePoint(std::string &out, std::uint32_t code) {
  if (code >= 0x10000) {
    code -= 0x10000;
    appendEscape(out, 0xd800 + (code >> 10));
    appendEscape(out, 0xdc00 + (code & 0x3ff));
  } else {
    appendEscape(out, code);
  }
}

// The code point of the UTF-8 sequence at text[at], and its length; length 0
// when the bytes there are not one.
std::uint32_t decodeUtf8(std::string_view text, std::size_t at, std::size_t &length) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // The lead byte fixes the length: C2 to DF give two bytes, E0 to EF three, F0 to F4 four.
  // Continuation bytes, C0 and C1 give 0, and F5 and above are zeroed just below.
  length = lead >= 0xf0 && lead < 0xf5 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (lead >= 0xf5 || at + length > text.size()) {
    length = 0;
  }
  std::uint32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0fu : lead & 0x1fu;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) {
      length = 0;
      return 0;
    }
    code = (code << 6) | (next & 0x3fu);
  }
  const std::uint32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
  // Overlong forms, values past U+10FFFF and surrogate code points are refused. For example, E0 80
  // 80 decodes to 0, which is below 0x800.
  if (length == 0 || code < least || code > 0x10ffff || (code >= 0xd800 && code < 0xe000)) {
    length = 0;
  }
  return code;
}

} // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x7f) {
      appendEscape(out, c);
    } else if (c >= 0x80) {
      std::size_t length = 0;
      const std::uint32_t code = decodeUtf8(text, at, length);
      // A refused sequence becomes U+FFFD and only its first byte is skipped, so decoding resumes
      // at the next byte.
      appendCodePoint(out, length == 0 ? 0xfffd : code);
      at += length == 0 ? 1 : length;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++at;
  }
  return out + "\"";
}

std::size_t utf8Prefix(std::string_view text, std::size_t max) {
  if (text.size() <= max) {
    return text.size();
  }
  // Back over at most three continuation bytes to the start of their character.
  std::size_t end = max;
  // Steps back while text[end] is a continuation byte, at most three times. For example, max 5
  // with a three-byte character in bytes 4 to 6 cuts at 4. If end still sits on a continuation
  // byte, max is kept.
  for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80;
       ++back) {
    --end;
  }
  return (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80 ? max : end;
}

} // namespace replay
