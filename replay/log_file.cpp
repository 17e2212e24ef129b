#include "replay/log_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace replay {

FileText LogFile::read(const std::string &path) {
  FileText result;
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    result.error =
        "cannot open " + path + ": " + (errno != 0 ? std::strerror(errno) : "not enough memory");
    return result;
  }
  gzbuffer(file, 1 << 17);
  char buffer[1 << 16];
  int read = 0;
  while ((read = gzread(file, buffer, sizeof(buffer))) > 0) {
    result.text.append(buffer, static_cast<std::size_t>(read));
  }
  int code = Z_OK;
  const char *message = gzerror(file, &code);
  if (read < 0 || (code != Z_OK && code != Z_STREAM_END)) {
    result.text.clear();
    result.error = path + ": " +
                   (code == Z_BUF_ERROR ? std::string("the compressed log is cut short")
                                        : std::string("cannot be read: ") + message);
  }
  gzclose(file);
  return result;
}

} // namespace replay
