/*
 * Wraps a zlib gzFile opened "rb". gzread passes a plain file through unchanged and inflates a
 * gzip one. readSome records its first error in error_ and then returns 0 on every later call.
 * read loops readSome into a single string.
 */
#include "replay/log_file.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace replay {

namespace {

gzFile handle(void *file) {
  return static_cast<gzFile>(file);
}

} // namespace

LogFile::LogFile(const std::string &path) : path_(path) {
  // Cleared so that a zero errno after a failed gzopen means zlib's own allocation failure.
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    error_ =
        "cannot open " + path + ": " + (errno != 0 ? std::strerror(errno) : "not enough memory");
    return;
  }
  // Sets a 128 KiB buffer for reading and inflating.
  gzbuffer(file, 1 << 17);
  file_ = file;
}

LogFile::~LogFile() {
  if (file_ != nullptr) {
    gzclose(handle(file_));
  }
}

std::size_t LogFile::readSome(char *out, std::size_t size) {
  if (file_ == nullptr || !error_.empty() || size == 0) {
    return 0;
  }
  // gzread counts in unsigned and answers in int.
  const unsigned wanted = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30));
  const int read = gzread(handle(file_), out, wanted);
  int code = Z_OK;
  const char *message = gzerror(handle(file_), &code);
  if (read < 0 || (code != Z_OK && code != Z_STREAM_END)) {
    // gzerror reports Z_BUF_ERROR when the input ends in the middle of a compressed stream.
    error_ = path_ + ": " +
             (code == Z_BUF_ERROR ? std::string("the compressed log is cut short")
                                  : std::string("cannot be read: ") + message);
    return 0;
  }
  return static_cast<std::size_t>(read);
}

FileText LogFile::read(const std::string &path) {
  FileText result;
  LogFile file(path);
  char buffer[1 << 16];
  std::size_t read = 0;
  while ((read = file.readSome(buffer, sizeof(buffer))) > 0) {
    result.text.append(buffer, read);
  }
  if (!file.error().empty()) {
    // The partial text is dropped, so a caller gets either the text or an error, never both.
    result.text.clear();
    result.error = file.error();
  }
  return result;
}

} // namespace replay
