#ifndef REPLAY_TEXT_LINES_H
#define REPLAY_TEXT_LINES_H

#include "replay/line_source.h"

namespace replay {

/// The lines of a text held whole.
class TextLines : public LineSource {
public:
  explicit TextLines(std::string_view text) : text_(text) {}
  bool next(std::string_view &line, bool &complete) override;

private:
  std::string_view text_;
};

} // namespace replay

#endif
