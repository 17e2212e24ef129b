/*
 * Reads rcssserver's command log into timeline entries. feed numbers each line. readLine splits
 * the time from the message. readCommand or readAnswer then turns coach says, substitutions,
 * player says and the server's answers to coaches into entries through add. add places each entry
 * on a step of the match and charges the budget. Lines with nothing to show give neither an error
 * nor an entry. read keeps the entries only when no line failed.
 */
#include "replay/command_log_reader.h"

#include "replay/coach_message_text.h"
#include "replay/csv_fields.h"
#include "replay/json_text.h"
#include "replay/line_scanner.h"

#include <algorithm>

namespace replay {

namespace {

// Bounds both the cycle and the stopped count, which keeps the stopped count within the int it is
// later narrowed to.
constexpr long MAX_CYCLE = 1L << 30;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text of (say "TEXT") or (say TEXT): from the first quote to the last,
// or what stands before the closing parenthesis.
std::string_view sayText(std::string_view said) {
  const std::size_t first = said.find('"');
  const std::size_t last = said.rfind('"');
  // Two distinct quotes are needed. A lone quote falls through to the parenthesis rule, so '(say
  // hello)' after the prefix gives "hello".
  if (first != std::string_view::npos && last > first) {
    return said.substr(first + 1, last - first - 1);
  }
  const std::size_t close = said.rfind(')');
  return close == std::string_view::npos ? said : said.substr(0, close);
}

// An opening group up to its closing parenthesis, with the blanks between
// words made single: "(change_player_type 9 4)" as "change_player_type 9 4".
std::string commandWords(std::string_view command) {
  std::string words;
  // Every parenthesis is dropped, so nested groups flatten: "(ok (change_player_type 9 4))" reads
  // "ok change_player_type 9 4".
  for (const char c : command) {
    if (c == '(' || c == ')') {
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (!words.empty() && words.back() != ' ') {
        words += ' ';
      }
    } else {
      words += c;
    }
  }
  // A blank just before a dropped ')' would otherwise be left at the end.
  while (!words.empty() && words.back() == ' ') {
    words.pop_back();
  }
  return words;
}

} // namespace

CommandLogResult CommandLogReader::read(LineSource &lines, InputBudget &budget,
                                        const MatchRecord &match) {
  CommandLogReader reader(match, budget);
  CommandLogResult result;
  // On any line's error the result carries only the message, and entries read before it are
  // dropped.
  result.error = feedLines(lines, reader);
  if (result.error.empty()) {
    result.entries = reader.takeEntries();
  }
  return result;
}

std::vector<TimelineEntry> CommandLogReader::takeEntries() {
  std::vector<TimelineEntry> entries;
  // Swapping leaves the reader's list empty, so a later call returns only newer entries.
  entries.swap(entries_);
  return entries;
}

std::string CommandLogReader::feed(std::string_view line, bool complete) {
  numbering_.count();
  // An empty line is no error. The budget is checked after every line because add charges it
  // without looking at the answer.
  std::string error = line.empty() ? std::string() : readLine(line);
  if (error.empty() && budget_.exceeded()) {
    error = "the messages read so far take more than " + budget_.describe();
  }
  return numbering_.place(error, complete);
}

std::string CommandLogReader::readLine(std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    return "not a command log line (CYCLE,STOPPED, a tab and what was received)";
  }
  const std::string_view time = line.substr(0, tab);
  const std::size_t comma = time.find(',');
  long cycle = 0;
  long stopped = 0;
  // Without a comma the stopped count stays 0, and time.substr(0, npos) takes the whole field.
  // "120,3" gives cycle 120 with stopped 3.
  if (!csvNumber(time.substr(0, comma), cycle) || cycle < 0 || cycle > MAX_CYCLE ||
      (comma != std::string_view::npos &&
       (!csvNumber(time.substr(comma + 1), stopped) || stopped < 0 || stopped > MAX_CYCLE))) {
    return "the time \"" + printable(line.substr(0, tab)) + "\" is not CYCLE,STOPPED";
  }
  const std::string_view what = line.substr(tab + 1);
  const bool received = startsWith(what, "Recv ");
  if (!received && !startsWith(what, "Send ")) {
    return std::string(); // the referee's calls, which the game log holds too
  }
  const std::size_t colon = what.find(": ");
  if (colon == std::string_view::npos) {
    return "a command line is not \"Recv SENDER: COMMAND\"";
  }
  // The offset 5 skips "Recv " or "Send ", both five characters long.
  const std::string_view who = what.substr(5, colon - 5);
  const std::string_view text = what.substr(colon + 2);
  const int stopped_count = static_cast<int>(stopped);
  return received ? readCommand(cycle, stopped_count, who, text)
                  : readAnswer(cycle, stopped_count, who, text);
}

std::string CommandLogReader::readCommand(long cycle, int stopped, std::string_view sender,
                                          std::string_view command) {
  // The sender splits at its last underscore, so a team name may hold underscores: "my_team_7" is
  // team "my_team", player "7".
  const std::size_t underscore = sender.rfind('_');
  if (underscore == std::string_view::npos) {
    return std::string(); // a monitor, or a client not yet known by its number
  }
  const std::string_view team = sender.substr(0, underscore);
  const std::string_view who = sender.substr(underscore + 1);
  const char side = sideOf(team);
  const std::string team_name = team.empty() ? "?" : std::string(team);
  if (who == "Coach") {
    if (startsWith(command, "(say ")) {
      std::string_view said = command.substr(5);
      // A coach's say may wrap its text in "(freeform "; 10 is that prefix's length.
      if (startsWith(said, "(freeform ")) {
        said = said.substr(10);
      }
      // A message in the compact format the coach tells its players in, in words.
      const std::string_view text = sayText(said);
      const std::string decoded = coachMessageText(text);
      // Decoded text comes first, with the raw text after it in parentheses, so nothing sent is
      // lost.
      add(cycle, stopped, side, "freeform",
          team_name + " coach: " +
              (decoded.empty() ? std::string(text) : decoded + " (" + std::string(text) + ")"));
    } else if (startsWith(command, "(change_player_type")) {
      add(cycle, stopped, side, "coach_command", team_name + " coach: " + commandWords(command));
    }
    return std::string();
  }
  if (!startsWith(command, "(say ")) {
    return std::string();
  }
  int unum = 0;
  // Only digits are accepted. Reading stops once the number exceeds TEAM_SIZE, so a long digit run
  // cannot grow unbounded. "07" reads as 7.
  for (const char c : who) {
    if (c < '0' || c > '9' || unum > TEAM_SIZE) {
      return std::string(); // not a player of the team
    }
    unum = unum * 10 + (c - '0');
  }
  if (unum < 1 || unum > TEAM_SIZE) {
    return std::string();
  }
  const std::string_view said = sayText(command.substr(5));
  add(cycle, stopped, side, "team_message",
      team_name + " " + std::to_string(unum) + ": " + decoder_.decode(unum, said));
  return std::string();
}

std::string CommandLogReader::readAnswer(long cycle, int stopped, std::string_view receiver,
                                         std::string_view answer) {
  const std::size_t underscore = receiver.rfind('_');
  // Only answers sent to a team's coach are considered, and of those only ok, error and warning
  // replies become entries.
  if (underscore == std::string_view::npos || receiver.substr(underscore + 1) != "Coach") {
    return std::string();
  }
  if (startsWith(answer, "(ok ") || startsWith(answer, "(error ") ||
      startsWith(answer, "(warning ")) {
    const std::string_view team = receiver.substr(0, underscore);
    add(cycle, stopped, sideOf(team), "server_answer",
        "to " + std::string(team) + " coach: " + commandWords(answer));
  }
  return std::string();
}

char CommandLogReader::sideOf(std::string_view team) const {
  // An empty team never matches, even when a match name is empty. Unknown teams get '-'.
  if (!team.empty() && team == match_.left_name) {
    return 'l';
  }
  if (!team.empty() && team == match_.right_name) {
    return 'r';
  }
  return '-';
}

// The first step at or after the time, counting a stopped clock's steps.
std::size_t CommandLogReader::stepAt(long cycle, int stopped) const {
  const StepStore &steps = match_.steps;
  std::size_t step = steps.firstAt(cycle);
  const std::size_t first = step;
  // The step advances once per stopped count but never past the cycle's last step: with three
  // steps at cycle 120, stopped 5 lands on the third.
  while (step + 1 < steps.size() && steps.cycle(step + 1) == cycle &&
         static_cast<int>(step - first) < stopped) {
    ++step;
  }
  return step;
}

void CommandLogReader::add(long cycle, int stopped, char side, const char *kind, std::string text) {
  TimelineEntry entry;
  entry.step = stepAt(cycle, stopped);
  entry.cycle = cycle;
  entry.side = side;
  entry.kind = kind;
  // Text longer than MAX_ENTRY_TEXT is cut to the prefix utf8Prefix gives, and the entry records
  // how many bytes were cut.
  const std::size_t kept = utf8Prefix(text, MAX_ENTRY_TEXT);
  entry.cut = text.size() - kept;
  text.resize(kept);
  entry.text = std::move(text);
  budget_.charge(2 * sizeof(TimelineEntry) + entry.text.capacity());
  entries_.push_back(std::move(entry));
}

} // namespace replay
