/*
 * Yields the held text line by line, each taken off its front by takeLine.
 */
#include "replay/text_lines.h"

#include "replay/line_scanner.h"

namespace replay {

bool TextLines::next(std::string_view &line, bool &complete) {
  if (text_.empty()) {
    return false;
  }
  line = takeLine(text_, complete);
  return true;
}

} // namespace replay
