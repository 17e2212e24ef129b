/*
 * Reads a formation log into snapshots. The first line must be the header. Each later row is
 * checked field by field and added to the snapshot of its cycle and side, and a new snapshot
 * starts whenever either changes. Exceeding the budget or the per-snapshot row cap ends reading
 * with an error. takeSnapshots moves out finished snapshots, holding back the last while it may
 * still grow.
 */
#include "replay/formation_log_reader.h"

#include "replay/csv_fields.h"
#include "replay/line_scanner.h"
#include "replay/match_builder.h"

namespace replay {

FormationLogResult FormationLogReader::read(LineSource &lines, InputBudget &budget) {
  FormationLogReader reader(budget);
  FormationLogResult result;
  result.error = feedLines(lines, reader);
  if (!result.error.empty()) {
    return result;
  }
  // A log without even a header line is an error, while a header alone yields no snapshots and no
  // error.
  if (reader.numbering_.lines() == 0) {
    result.error = "the formation log is empty";
    return result;
  }
  result.snapshots = reader.takeSnapshots(true);
  return result;
}

std::vector<FormationSnapshot> FormationLogReader::takeSnapshots(bool all) {
  std::vector<FormationSnapshot> taken;
  if (snapshots_.empty()) {
    return taken;
  }
  // With three snapshots and all false, two are taken and the third stays, moved to the front by
  // erase.
  const std::size_t count = all ? snapshots_.size() : snapshots_.size() - 1;
  taken.assign(std::make_move_iterator(snapshots_.begin()),
               std::make_move_iterator(snapshots_.begin() + static_cast<long>(count)));
  snapshots_.erase(snapshots_.begin(), snapshots_.begin() + static_cast<long>(count));
  return taken;
}

std::string FormationLogReader::feed(std::string_view line, bool complete) {
  numbering_.count();
  if (numbering_.lines() == 1) {
    return numbering_.place(csvHeader(line, HEADER), true);
  }
  return numbering_.place(line.empty() ? std::string() : readRow(line), complete);
}

std::string FormationLogReader::readRow(std::string_view line) {
  const std::vector<std::string_view> fields = csvFields(line);
  if (fields.size() != 8) {
    return "\"" + printable(line) + "\" does not have the header's eight fields";
  }
  long cycle = 0;
  FormationHome home;
  const std::string_view side = fields[1];
  const std::string_view name = fields[2];
  if (!csvNumber(fields[0], cycle) || cycle < 0 || cycle > MatchBuilder::MAX_CYCLE ||
      (side != "l" && side != "r")) {
    return "\"" + printable(line) + "\" has a bad cycle or side";
  }
  if (!MatchBuilder::isName(name, MatchBuilder::MAX_MODE_NAME)) {
    return "the formation's name \"" + printable(name) +
           "\" is not a plain name (letters, digits, '-' and '_')";
  }
  // line and place may be 0. Home positions may lie up to MAX_POSITION either side of 0.
  if (!csvNumber(fields[3], home.unum) || home.unum < 1 || home.unum > TEAM_SIZE ||
      !csvNumber(fields[4], home.line) || home.line < 0 || home.line > TEAM_SIZE ||
      !csvNumber(fields[5], home.place) || home.place < 0 || home.place > TEAM_SIZE ||
      !csvReal(fields[6], home.x, MatchBuilder::MAX_POSITION) ||
      !csvReal(fields[7], home.y, MatchBuilder::MAX_POSITION)) {
    return "\"" + printable(line) + "\" has a bad number, line, place or home";
  }
  // Rows of one snapshot must be adjacent: the same cycle and side coming back after another pair
  // starts a second snapshot.
  if (snapshots_.empty() || snapshots_.back().cycle != cycle || snapshots_.back().side != side[0]) {
    FormationSnapshot snapshot;
    snapshot.cycle = cycle;
    snapshot.side = side[0];
    snapshot.name = std::string(name);
    snapshots_.push_back(std::move(snapshot));
    if (!budget_.charge(2 * sizeof(FormationSnapshot) + name.size())) {
      return "the formations read so far take more than " + budget_.describe();
    }
  }
  std::vector<FormationHome> &homes = snapshots_.back().homes;
  // A snapshot holds at most TEAM_SIZE rows; a further row for the same cycle and side is an
  // error.
  if (homes.size() >= TEAM_SIZE) {
    return "more than eleven rows for one side at one cycle";
  }
  homes.push_back(home);
  if (!budget_.charge(sizeof(FormationHome))) {
    return "the formations read so far take more than " + budget_.describe();
  }
  return std::string();
}

} // namespace replay
