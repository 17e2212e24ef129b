#ifndef REPLAY_LINE_SOURCE_H
#define REPLAY_LINE_SOURCE_H

#include <string_view>

namespace replay {

/// Where a log reader takes its lines from, one at a time: a text already
/// held, or a file read piece by piece.
class LineSource {
public:
  virtual ~LineSource() = default;
  /// The next line as takeLine gives it, valid until the next call; false
  /// when there is none (at the end, or when the source failed).
  virtual bool next(std::string_view &line, bool &complete) = 0;
};

} // namespace replay

#endif
