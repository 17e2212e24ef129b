#ifndef TESTS_TYPES_FIXTURE_MESSAGES_H
#define TESTS_TYPES_FIXTURE_MESSAGES_H

#include <string>
#include <vector>

namespace zanto {

/// Every message of the recorded real-server session that starts with `prefix`.
std::vector<std::string> fixtureMessages(const std::string &prefix);

/// The first such message; the test fails when there is none.
std::string fixtureMessage(const std::string &prefix);

struct NamedValue {
  std::string name;
  std::string value;
};

/// The "(name value)" items of a named parameter message, quotes kept.
std::vector<NamedValue> namedValues(const std::string &message);

/// How many lines of `text` contain `part` (every line for an empty part).
std::size_t countLines(const std::string &text, const std::string &part);
std::size_t countLines(const std::vector<std::string> &lines, const std::string &part);

} // namespace zanto

#endif
