#ifndef ZANTO_TESTS_PARAM_STREAM_CAPTURE_H
#define ZANTO_TESTS_PARAM_STREAM_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

namespace zanto {
namespace testing_support {

/// Collects what is written to a standard stream while it lives.
class StreamCapture {
public:
  explicit StreamCapture(std::ostream &stream) : stream_(stream), saved_(stream.rdbuf()) {
    stream_.rdbuf(buffer_.rdbuf());
  }
  ~StreamCapture() { stream_.rdbuf(saved_); }
  StreamCapture(const StreamCapture &) = delete;
  StreamCapture &operator=(const StreamCapture &) = delete;

  std::string text() const { return buffer_.str(); }

private:
  std::ostream &stream_;
  std::streambuf *saved_;
  std::ostringstream buffer_;
};

} // namespace testing_support
} // namespace zanto

#endif
