/*
 * Builds and writes one team-graphic tile request. The constructor copies the lines and cuts them
 * to at most 8 lines of at most 8 characters. It reports each cut to the given reporter, or to the
 * stream sink by default. toStr then writes the position and each kept line in double quotes.
 */
#include "zanto/commands/coach_team_graphic_command.h"

#include <ostream>

namespace zanto {

namespace {

const std::size_t MAX_TILE_LINES = 8;
const std::size_t MAX_TILE_LINE_LENGTH = 8;

} // namespace

CoachTeamGraphicCommand::CoachTeamGraphicCommand(unsigned int x, unsigned int y,
                                                 const std::vector<std::string> &lines)
    : CoachTeamGraphicCommand(x, y, lines, Reporter()) {}

CoachTeamGraphicCommand::CoachTeamGraphicCommand(unsigned int x, unsigned int y,
                                                 const std::vector<std::string> &lines,
                                                 const Reporter &reporter)
    : x_(x), y_(y), lines_(lines) {
  // Example: 10 lines of 9 characters give one error for the line count. Then the loop gives 8
  // line-length errors, one for each kept line, as each is cut to 8 characters.
  if (lines_.size() > MAX_TILE_LINES) {
    reporter.error() << "team_graphic: xpm over flow";
    lines_.resize(MAX_TILE_LINES);
  }
  for (std::string &line : lines_) {
    if (line.size() > MAX_TILE_LINE_LENGTH) {
      reporter.error() << "team_graphic: xpm line over flow";
      line.resize(MAX_TILE_LINE_LENGTH);
    }
  }
}

std::ostream &CoachTeamGraphicCommand::toStr(std::ostream &os) const {
  // Example: x 1, y 2 and lines "ab", "cd" give (team_graphic (1 2 "ab" "cd")).
  os << "(team_graphic (" << x_ << ' ' << y_;
  for (const std::string &line : lines_) {
    os << " \"" << line << '"';
  }
  return os << "))";
}

} // namespace zanto
