#include "stamina/gz_lines.h"

#include <zlib.h>

namespace zanto {
namespace test {

std::vector<std::string> readGzipLines(const std::string &path) {
  std::vector<std::string> lines;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    return lines;
  }
  std::string line;
  char buffer[1 << 16];
  while (gzgets(file, buffer, sizeof(buffer)) != nullptr) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  gzclose(file);
  return lines;
}

} // namespace test
} // namespace zanto
