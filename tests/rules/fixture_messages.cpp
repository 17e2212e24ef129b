/*
 * Helpers over the recorded real-server session at version 9.4: they fetch its messages by prefix,
 * split a named parameter message into name and value pairs, and count lines that contain a
 * substring. fixtureMessage records a test failure when no message matches, yet returns an empty
 * string so the calling test can carry on.
 */
#include "rules/fixture_messages.h"

#include "support/fixture_messages.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace zanto {

std::vector<std::string> fixtureMessages(const std::string &prefix) {
  return support::fixtureMessages("real_server_v9.4.txt", prefix);
}

std::string fixtureMessage(const std::string &prefix) {
  const std::vector<std::string> messages = fixtureMessages(prefix);
  EXPECT_FALSE(messages.empty()) << "no fixture message starts with " << prefix;
  return messages.empty() ? std::string() : messages.front();
}

std::vector<NamedValue> namedValues(const std::string &message) {
  // The regex matches a word name and a space, then either a quoted string, with its quotes kept,
  // or text free of parentheses and quotes. In "(player_param (a 1)(b \"x y\"))" it finds a=1 and
  // b="x y"; the outer "(player_param (" fails because a value cannot hold a parenthesis.
  static const std::regex item("\\((\\w+) (\"[^\"]*\"|[^()\"]*)\\)");
  std::vector<NamedValue> values;
  for (std::sregex_iterator it(message.begin(), message.end(), item), end; it != end; ++it) {
    values.push_back(NamedValue{(*it)[1].str(), (*it)[2].str()});
  }
  return values;
}

std::size_t countLines(const std::string &text, const std::string &part) {
  std::istringstream in(text);
  std::size_t count = 0;
  std::string line;
  while (std::getline(in, line)) {
    // find of an empty part returns 0, so an empty part counts every line.
    if (line.find(part) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

std::size_t countLines(const std::vector<std::string> &lines, const std::string &part) {
  std::size_t count = 0;
  for (const std::string &line : lines) {
    if (line.find(part) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

} // namespace zanto
