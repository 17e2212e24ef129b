/*
 * Splits a command in one left-to-right pass into parenthesis tokens, double-quoted strings and
 * bare words, with whitespace only separating them. For example '(say "hi there")' gives '(',
 * 'say', '"hi there"' and ')'.
 */
#include "practice/protocol/command_tokens.h"

#include <cctype>

namespace practice {

std::vector<std::string> tokenizeCommand(const std::string &text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // The cast to unsigned char keeps isspace from receiving a negative value, which would be
    // undefined.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '(' || c == ')') {
      tokens.emplace_back(1, c);
      ++i;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
      tokens.push_back(text.substr(i, stop - i));
      i = stop;
    } else {
      std::size_t end = i;
      // A word also ends at a quote, so 'a"b"' yields 'a' and '"b"'.
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
             text[end] != '(' && text[end] != ')' && text[end] != '"') {
        ++end;
      }
      tokens.push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

} // namespace practice
