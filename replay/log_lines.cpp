/*
 * Holds only the unfinished line in a realloc'd buffer. next searches for '\n' starting at
 * searched_, so no byte is scanned twice. When no '\n' is found, fill moves the unfinished line to
 * the front and appends another piece. At the end, a last line without '\n' is returned with
 * complete false. A returned line points into the buffer, which fill moves or reallocates.
 */
#include "replay/log_lines.h"

#include <algorithm>
#include <cstring>

namespace replay {

namespace {

std::string_view withoutReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

} // namespace

LogLines::LogLines(const std::string &path, InputBudget &budget, std::size_t piece)
    : file_(path), budget_(budget), piece_(std::max<std::size_t>(piece, 1)), error_(file_.error()) {
}

bool LogLines::next(std::string_view &line, bool &complete) {
  while (error_.empty()) {
    const char *text = buffer_.get();
    const void *found =
        searched_ < end_ ? std::memchr(text + searched_, '\n', end_ - searched_) : nullptr;
    if (found != nullptr) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char *>(found) - text);
      line = withoutReturn(std::string_view(text + begin_, at - begin_));
      begin_ = searched_ = at + 1;
      complete = true;
      return true;
    }
    searched_ = end_;
    // After the end, a tail left without '\n' is returned once; an empty tail means no more lines.
    if (ended_) {
      if (begin_ == end_) {
        return false;
      }
      line = withoutReturn(std::string_view(text + begin_, end_ - begin_));
      begin_ = end_;
      complete = false;
      return true;
    }
    if (!fill()) {
      return false;
    }
  }
  // Reached only when an error ended the loop.
  return false;
}

// Reads the next piece after the unfinished line, moved to the front.
bool LogLines::fill() {
  // Moving the unfinished line to the front lets the buffer grow only for long lines, not for the
  // whole file.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    searched_ -= begin_;
    begin_ = 0;
  }
  // From an empty buffer with a 64 KiB piece, this grows to 64 KiB; after that the size at least
  // doubles each time.
  if (capacity_ - end_ < piece_ && !grow(std::max(2 * capacity_, end_ + piece_))) {
    return false;
  }
  const std::size_t read = file_.readSome(buffer_.get() + end_, piece_);
  if (read == 0) {
    error_ = file_.error();
    ended_ = true;
    // A clean end returns true so the loop can give back the last tail.
    return error_.empty();
  }
  inflated_ += read;
  end_ += read;
  // What is inflated counts, and so does the longest unfinished line held.
  const std::size_t held = end_ > held_ ? end_ - held_ : 0;
  held_ = std::max(held_, end_);
  if (!budget_.charge(read) || !budget_.charge(held)) {
    error_ = file_.path() + ": reading it takes more than " + budget_.describe();
    return false;
  }
  return true;
}

bool LogLines::grow(std::size_t capacity) {
  char *grown = static_cast<char *>(std::realloc(buffer_.get(), capacity));
  if (grown == nullptr) {
    error_ = file_.path() + ": not enough memory for a line of " + std::to_string(end_) + " bytes";
    return false;
  }
  // realloc has already freed or kept the old block, so the pointer is released before reset;
  // otherwise it would be freed a second time.
  buffer_.release();
  buffer_.reset(grown);
  capacity_ = capacity;
  return true;
}

} // namespace replay
