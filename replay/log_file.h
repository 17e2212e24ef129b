#ifndef REPLAY_LOG_FILE_H
#define REPLAY_LOG_FILE_H

#include <cstddef>
#include <string>

namespace replay {

/// A file's whole text, or why it could not be read.
struct FileText {
  std::string text;
  std::string error; // empty when the file was read
};

/// A log, plain or gzip-compressed (as rcssserver writes it with
/// game_log_compression), read a piece at a time: the compression is
/// recognised by its content.
class LogFile {
public:
  explicit LogFile(const std::string &path);
  ~LogFile();
  LogFile(const LogFile &) = delete;
  LogFile &operator=(const LogFile &) = delete;

  /// Up to size bytes of the text into out, inflated when compressed; 0 at
  /// the end and on an error, which error() then tells ("PATH: ...").
  std::size_t readSome(char *out, std::size_t size);
  const std::string &error() const { return error_; }
  const std::string &path() const { return path_; }

  /// The whole text at once, for callers that know the file to be small.
  static FileText read(const std::string &path);

private:
  void *file_ = nullptr; // the gzFile
  std::string path_;
  std::string error_;
};

} // namespace replay

#endif
