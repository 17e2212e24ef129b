#ifndef PRACTICE_PROTOCOL_COMMAND_TOKENS_H
#define PRACTICE_PROTOCOL_COMMAND_TOKENS_H

#include <string>
#include <vector>

namespace practice {

/// Splits a client's command into '(' and ')' tokens, double-quoted strings
/// (quotes kept; an unclosed one runs to the end) and words. Works in one
/// pass, so texts of any length and shape are safe to read.
std::vector<std::string> tokenizeCommand(const std::string &text);

} // namespace practice

#endif
