#include "replay/line_numbering.h"

namespace replay {

std::string LineNumbering::place(const std::string &error, bool complete) const {
  if (error.empty()) {
    return error;
  }
  return "line " + std::to_string(count_) + ": " +
         (complete ? error : "the log is cut short in the middle of this line (" + error + ")");
}

} // namespace replay
