/*
 * Owns one stdio stream for writing: open drops any earlier file, truncates the target and writes
 * the header, keeping the stream only once that succeeded.
 */
#include "zanto/world/csv_file.h"

namespace zanto {

CsvFile::~CsvFile() {
  close();
}

bool CsvFile::open(const std::string &path, const char *header) {
  close();
  std::FILE *file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return false;
  }
  // A failed header write closes the new stream, so file_ stays null.
  if (std::fprintf(file, "%s\n", header) < 0) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  return true;
}

void CsvFile::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

} // namespace zanto
