/*
 * Hands out the lines a growing log has gained since the last poll. Each poll reopens the file,
 * seeks to the saved offset and reads 64 KiB pieces. The pieces are split at '\n', and the
 * unfinished tail is kept in partial_ for the next poll.
 */
#include "replay/file_follower.h"

#include <cstdio>

namespace replay {

bool FileFollower::poll(std::vector<std::string> &lines) {
  std::FILE *file = std::fopen(path_.c_str(), "rb");
  if (file == nullptr) {
    return true; // not written yet
  }
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    error_ = path_ + ": cannot be read as it grows";
    return false;
  }
  const long size = std::ftell(file);
  // If the file is now shorter than the offset, the saved position no longer matches its contents,
  // so following stops.
  if (size >= 0 && static_cast<std::uint64_t>(size) < offset_) {
    std::fclose(file);
    error_ = path_ + ": the file became shorter than what was read of it";
    return false;
  }
  std::fseek(file, static_cast<long>(offset_), SEEK_SET);
  char piece[1 << 16];
  std::size_t read = 0;
  while ((read = std::fread(piece, 1, sizeof(piece), file)) > 0) {
    // Only the first bytes of the file are checked; 0x1f 0x8b begins a gzip stream.
    if (offset_ == 0 && read >= 2 && static_cast<unsigned char>(piece[0]) == 0x1f &&
        static_cast<unsigned char>(piece[1]) == 0x8b) {
      std::fclose(file);
      error_ = path_ + ": a compressed log cannot be followed as it is written (the server "
                       "writes it plain with game_log_compression 0)";
      return false;
    }
    offset_ += read;
    std::string_view text(piece, read);
    std::size_t end = 0;
    while ((end = text.find('\n')) != std::string_view::npos) {
      partial_.append(text.substr(0, end));
      // The '\r' is stripped after the previous poll's piece has been joined, so a "\r\n" split
      // across two reads is still removed.
      if (!partial_.empty() && partial_.back() == '\r') {
        partial_.pop_back();
      }
      lines.push_back(std::move(partial_));
      partial_.clear();
      text.remove_prefix(end + 1);
    }
    partial_.append(text);
  }
  std::fclose(file);
  return true;
}

} // namespace replay
