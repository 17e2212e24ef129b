#ifndef REPLAY_LOG_FILE_H
#define REPLAY_LOG_FILE_H

#include <string>

namespace replay {

/// A file's whole text, or why it could not be read.
struct FileText {
  std::string text;
  std::string error; // empty when the file was read
};

/// Reads a log whole, plain or gzip-compressed (as rcssserver writes it with
/// game_log_compression): the compression is recognised by its content.
class LogFile {
public:
  static FileText read(const std::string &path);
};

} // namespace replay

#endif
