/*
 * Reads a recorded session from the fixtures folder line by line, keeps the lines that match a
 * prefix, and cuts out the part before the first global view.
 */
#include "support/fixture_messages.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zanto {
namespace support {

std::vector<std::string> fixtureMessages(const std::string &file_name, const std::string &prefix) {
  std::ifstream in(std::string(ZANTO_FIXTURES_DIR) + "/" + file_name);
  EXPECT_TRUE(in.good()) << "fixture file missing: " << file_name;
  std::vector<std::string> messages;
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      messages.push_back(line);
    }
  }
  return messages;
}

std::vector<std::string> recordedStart(const std::string &file_name) {
  const std::vector<std::string> all = fixtureMessages(file_name, "");
  std::vector<std::string> start;
  // Index 0 is skipped, so the first recorded line is left out; a file with one line or none gives
  // an empty result.
  for (std::size_t i = 1; i < all.size() && all[i].compare(0, 12, "(see_global ") != 0; ++i) {
    start.push_back(all[i]);
  }
  return start;
}

} // namespace support
} // namespace zanto
