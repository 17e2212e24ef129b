#ifndef ZANTO_WORLD_CSV_FILE_H
#define ZANTO_WORLD_CSV_FILE_H

#include <cstdio>
#include <string>

namespace zanto {

/// A log file the coach writes as CSV: opened with its header line, closed
/// with its owner. The owner writes the rows through stream().
class CsvFile {
public:
  CsvFile() = default;
  CsvFile(const CsvFile &) = delete;
  CsvFile &operator=(const CsvFile &) = delete;
  ~CsvFile();

  /// Starts the file at `path` with `header`; false when it cannot be
  /// written (errno tells why), and the file stays closed.
  bool open(const std::string &path, const char *header);
  bool isOpen() const { return file_ != nullptr; }
  void close();
  /// Null while closed.
  std::FILE *stream() const { return file_; }

private:
  std::FILE *file_ = nullptr;
};

} // namespace zanto

#endif
