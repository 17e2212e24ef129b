/*
 * Turns a tell log into "tell" timeline entries. read runs the line source through feedLines with
 * a reader; feed checks the first line against HEADER and hands each later non-empty line to
 * readRow. readRow parses the four CSV fields, builds an entry at the first step of its cycle and
 * charges it to the budget before keeping it. read then moves the entries out with takeEntries.
 */
#include "replay/tell_log_reader.h"

#include "replay/csv_fields.h"
#include "replay/json_text.h"
#include "replay/line_scanner.h"
#include "replay/match_builder.h"

namespace replay {

TellLogResult TellLogReader::read(LineSource &lines, InputBudget &budget, const StepStore &steps) {
  TellLogReader reader(steps, budget);
  TellLogResult result;
  result.error = feedLines(lines, reader);
  if (!result.error.empty()) {
    return result;
  }
  // A source with no lines at all gets its own error, since no line ever reached feed to be
  // rejected.
  if (reader.numbering_.lines() == 0) {
    result.error = "the tell log is empty";
    return result;
  }
  result.entries = reader.takeEntries();
  return result;
}

std::vector<TimelineEntry> TellLogReader::takeEntries() {
  std::vector<TimelineEntry> entries;
  // Swapping leaves entries_ empty, so a second call returns nothing.
  entries.swap(entries_);
  return entries;
}

std::string TellLogReader::feed(std::string_view line, bool complete) {
  numbering_.count();
  if (numbering_.lines() == 1) {
    return numbering_.place(csvHeader(line, HEADER), true);
  }
  // Blank lines still count in the numbering but add no entry and no error.
  return numbering_.place(line.empty() ? std::string() : readRow(line), complete);
}

std::string TellLogReader::readRow(std::string_view line) {
  const std::vector<std::string_view> fields = csvFields(line);
  long cycle = 0;
  long chars = 0;
  long left = 0;
  if (fields.size() != 4 || !csvNumber(fields[0], cycle) || cycle < 0 ||
      cycle > MatchBuilder::MAX_CYCLE || !csvNumber(fields[2], chars) || chars < 0 ||
      !csvNumber(fields[3], left)) {
    return "\"" + printable(line) + "\" is not a row of cycle, items, characters and budget left";
  }
  TimelineEntry entry;
  entry.step = steps_.firstAt(cycle);
  entry.cycle = cycle;
  entry.kind = "tell";
  const std::string_view items = fields[1];
  // kept is the prefix length utf8Prefix allows within MAX_ENTRY_TEXT, and cut is the bytes beyond
  // it, 0 when the whole field fits.
  const std::size_t kept = utf8Prefix(items, MAX_ENTRY_TEXT);
  entry.text = "coach told " + std::string(items.substr(0, kept)) + ": " + std::to_string(chars) +
               " characters, " + (left < 0 ? "no limit" : std::to_string(left) + " left");
  entry.cut = items.size() - kept;
  // The charge is twice the struct size plus the text's buffer; when it fails the entry is dropped
  // and the error ends the read.
  if (!budget_.charge(2 * sizeof(TimelineEntry) + entry.text.capacity())) {
    return "the messages read so far take more than " + budget_.describe();
  }
  entries_.push_back(std::move(entry));
  return std::string();
}

} // namespace replay
