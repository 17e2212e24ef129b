/*
 * Turns the lines of a game log into a match: the first line fed picks the format, later lines go
 * to the text or JSON parser, and both parsers fill the one shared builder. After each line, feed
 * charges the budget with only what the builder's held bytes grew by, keeping the running total in
 * charged_. The static read feeds every line, then calls end to check the log as a whole, and only
 * then calls finish to take the match.
 */
#include "replay/game_log_reader.h"

#include "replay/line_scanner.h"
#include "replay/text_lines.h"

namespace replay {

GameLogResult GameLogReader::read(std::string_view text) {
  TextLines lines(text);
  // With no limit, the charges made in feed cannot stop the read; the text is already held whole.
  InputBudget budget = InputBudget::unlimited();
  return read(lines, budget);
}

GameLogResult GameLogReader::read(LineSource &lines, InputBudget &budget) {
  GameLogReader reader(budget);
  GameLogResult result;
  result.error = feedLines(lines, reader);
  if (!result.error.empty()) {
    return result;
  }
  result.error = reader.end();
  if (result.error.empty()) {
    result.match = reader.finish();
  }
  return result;
}

std::string GameLogReader::readHeader(std::string_view line) {
  if (line == "ULG4" || line == "ULG5" || line == "ULG6") {
    format_ = Format::Text;
    return std::string();
  }
  if (!line.empty() && line[0] == '[') {
    format_ = Format::Json;
    // A JSON log's first line is the array's opening bracket, and anything after it on the same
    // line is read as a first element.
    return json_.readLine(line.substr(1));
  }
  if (line.substr(0, 3) == "ULG") {
    return "a binary game log (" + printable(line.substr(0, 4), 4) +
           "): rcssserver writes text with game_log_version 4 to 6 or -1 (JSON)";
  }
  return "not a game log of format ULG4 to ULG6 or JSON: it starts with \"" + printable(line, 20) +
         "\"";
}

std::string GameLogReader::feed(std::string_view line, bool complete) {
  numbering_.count();
  std::string error;
  if (format_ == Format::Unknown) {
    // The header says what the log is; cut short or not, it is no other.
    error = readHeader(line);
    // A refused first line is never reported as cut short: no further bytes would have made it a
    // log.
    complete = complete || format_ == Format::Unknown;
  } else if (format_ == Format::Json) {
    error = json_.readLine(line);
  } else if (!line.empty()) {
    error = text_.readLine(line);
  }
  const std::size_t held = builder_.heldBytes();
  // Only growth is charged. For example, held 5000 after charged_ 4200 charges 800. A line that
  // adds nothing charges nothing.
  if (error.empty() && held > charged_) {
    if (!budget_.charge(held - charged_)) {
      error = "the match read so far takes more than " + budget_.describe();
      complete = true; // the line was read: the limit stopped it
    }
    charged_ = held;
  }
  return numbering_.place(error, complete);
}

std::string GameLogReader::end() const {
  if (numbering_.lines() == 0) {
    return "the log is empty";
  }
  if (builder_.match().steps.empty()) {
    return "the log holds no show line: there is nothing to replay";
  }
  return std::string();
}

} // namespace replay
