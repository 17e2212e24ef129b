/*
 * Collects page text and, when a file is given, writes it on each time a string append brings the
 * held text to a mebibyte; single characters never start a write, and flush sends the rest.
 */
#include "replay/page_output.h"

namespace replay {

PageOutput &PageOutput::operator+=(std::string_view text) {
  held_ += text;
  if (file_ != nullptr && held_.size() >= PIECE) {
    flush();
  }
  return *this;
}

PageOutput &PageOutput::operator+=(char c) {
  held_ += c;
  return *this;
}

bool PageOutput::flush() {
  if (file_ != nullptr && !held_.empty()) {
    failed_ = failed_ || std::fwrite(held_.data(), 1, held_.size(), file_) != held_.size();
    held_.clear();
  }
  return !failed_;
}

} // namespace replay
