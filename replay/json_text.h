#ifndef REPLAY_JSON_TEXT_H
#define REPLAY_JSON_TEXT_H

#include <string>
#include <string_view>

namespace replay {

/// A text as a JSON string literal that is also safe inside a script
/// element: quotes, backslashes, control characters and the markup
/// characters < > & are escaped, so no text can end the script or start a
/// comment; other characters outside ASCII are written as \u escapes of
/// their code points (bytes that are not UTF-8 as U+FFFD).
std::string jsonString(std::string_view text);

/// The length of the longest start of text, at most max bytes, that does
/// not end inside a UTF-8 character.
std::size_t utf8Prefix(std::string_view text, std::size_t max);

} // namespace replay

#endif
