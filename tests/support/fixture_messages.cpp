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

} // namespace support
} // namespace zanto
