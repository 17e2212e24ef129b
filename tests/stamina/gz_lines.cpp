/*
 * Reads a file through the replay log reader and splits its text into lines.
 */
#include "stamina/gz_lines.h"

#include "replay/line_scanner.h"
#include "replay/log_file.h"

namespace zanto {
namespace test {

std::vector<std::string> readGzipLines(const std::string &path) {
  return replay::splitLines(replay::LogFile::read(path).text);
}

} // namespace test
} // namespace zanto
