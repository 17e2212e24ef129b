#ifndef REPLAY_GAME_LOG_READER_H
#define REPLAY_GAME_LOG_READER_H

#include "replay/input_budget.h"
#include "replay/json_log_parser.h"
#include "replay/line_numbering.h"
#include "replay/line_source.h"
#include "replay/match_builder.h"
#include "replay/match_record.h"
#include "replay/text_log_parser.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace replay {

/// A match read from a game log, or what is wrong with the log.
struct GameLogResult {
  MatchRecord match;
  std::string error; // "line N: ...", empty when the log was read
};

/// Reads a game log in any format rcssserver writes it as text: ULG4 to
/// ULG6 (as rcssserver and the practice server write them) and JSON
/// (rcssserver 19 with game_log_version -1), told apart by the first line;
/// the binary formats (ULG3 and older) are refused. The match is built as
/// the lines come, so the reader can follow a log that is still being
/// written (feed a line at a time, look at match()) as well as read a whole one.
///
/// Texts that only name things (team names, play modes) must look like the
/// server's names, so a hostile log is refused rather than carried into the
/// page; messages may hold any text, which the page shows as text, and a
/// message longer than MAX_ENTRY_TEXT is kept only that far.
///
/// What the match keeps is charged to the budget as it grows; past the
/// limit the log is refused.
class GameLogReader {
public:
  explicit GameLogReader(InputBudget &budget) : budget_(budget) {}

  static GameLogResult read(LineSource &lines, InputBudget &budget);
  /// A text held whole, without a limit.
  static GameLogResult read(std::string_view text);

  /// The next line of the log; what is wrong with it ("line N: ..."), or
  /// empty. complete: whether the line ended (false for the log's last
  /// line when it was cut short).
  std::string feed(std::string_view line, bool complete);
  /// What is wrong with a log that ended after the lines fed, or empty.
  std::string end() const;
  const MatchBuilder &builder() const { return builder_; }
  MatchRecord finish() { return builder_.finish(); }
  std::size_t lines() const { return numbering_.lines(); }

private:
  enum class Format { Unknown, Text, Json };

  std::string readHeader(std::string_view line);

  InputBudget &budget_;
  MatchBuilder builder_;
  TextLogParser text_{builder_};
  JsonLogParser json_{builder_};
  Format format_ = Format::Unknown;
  LineNumbering numbering_;
  std::size_t charged_ = 0;
};

} // namespace replay

#endif
