#ifndef ZANTO_FUZZ_CAPTURED_STREAMS_H
#define ZANTO_FUZZ_CAPTURED_STREAMS_H

#include <sstream>
#include <streambuf>
#include <string>

/// What is written on std::cout and std::cerr while this object lives; both
/// streams are restored when it goes.
class CapturedStreams {
public:
  CapturedStreams();
  ~CapturedStreams();
  CapturedStreams(const CapturedStreams &) = delete;
  CapturedStreams &operator=(const CapturedStreams &) = delete;

  std::string text() const { return text_.str(); }
  /// True when every line written holds printable characters only, so no
  /// received byte reached a terminal as it came.
  bool onlyPrintableLines() const;

private:
  std::ostringstream text_;
  std::streambuf *out_;
  std::streambuf *err_;
};

#endif
