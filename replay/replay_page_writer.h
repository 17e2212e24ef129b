#ifndef REPLAY_REPLAY_PAGE_WRITER_H
#define REPLAY_REPLAY_PAGE_WRITER_H

#include "replay/match_record.h"
#include "replay/page_output.h"

#include <cstdio>
#include <string>

namespace replay {

/// Writes the replay page of a match: one self-contained web page (styles,
/// script and data inline, nothing fetched) with the pitch, the ball and
/// the 22 numbered players, play/pause, speed and a step slider, the
/// timeline, the teams' logos and the stamina panel. "#step=N" in the
/// address opens it at step N, "#player=r4" or "#team=l" chooses the
/// stamina panel's view, "#play" starts playing.
///
/// Every text of the match reaches the page as an escaped JSON string that
/// the page's script only ever sets as text; a timeline text longer than
/// MAX_ENTRY_TEXT is cut there with a mark "… [cut: N bytes]". The page is
/// written to its file as it is made, never held whole.
class ReplayPageWriter {
public:
  ReplayPageWriter() = default;
  ~ReplayPageWriter();
  ReplayPageWriter(const ReplayPageWriter &) = delete;
  ReplayPageWriter &operator=(const ReplayPageWriter &) = delete;

  /// Creates the file now, so that a path that cannot be written is known
  /// before the match is read or played; what went wrong, or empty.
  std::string open(const std::string &path);
  bool isOpen() const { return file_ != nullptr; }
  /// Writes the page and closes the file; what went wrong, or empty.
  std::string write(const MatchRecord &match);

  /// The page held whole. With live_events, the address of the server-sent
  /// events that carry the rest of a match still being played.
  static std::string render(const MatchRecord &match, const std::string &live_events = "");

private:
  static void page(const MatchRecord &match, PageOutput &out, const std::string &live_events);

  std::FILE *file_ = nullptr;
  std::string path_;
};

} // namespace replay

#endif
