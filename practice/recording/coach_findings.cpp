/*
 * Collects a coach's findings from its printed output. fromText takes the text line by line and
 * keeps each line that readLine matches completely, readFile feeds a whole file through fromText,
 * and foundCycle searches the kept findings in their printed order.
 */
#include "practice/recording/coach_findings.h"

#include "replay/line_scanner.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace practice {

namespace {

const std::string_view FINDING = " Coach: determined opponent ";
const std::string_view TYPE = " type = ";

// A whole non-negative number at the start of text, which it then leaves.
bool readNumber(std::string_view &text, long &value) {
  // Reads at most nine digits; a tenth digit makes the read fail, though the nine are still
  // consumed. An empty or non-digit start also fails. Example: "41, 0]" gives 41 and leaves ",
  // 0]".
  std::size_t used = 0;
  value = 0;
  while (used < text.size() && text[used] >= '0' && text[used] <= '9' && used < 9) {
    value = 10 * value + (text[used] - '0');
    ++used;
  }
  const bool read = used > 0 && (used == text.size() || text[used] < '0' || text[used] > '9');
  text.remove_prefix(used);
  return read;
}

bool skip(std::string_view &text, std::string_view part) {
  if (text.substr(0, part.size()) != part) {
    return false;
  }
  text.remove_prefix(part.size());
  return true;
}

} // namespace

CoachFindings CoachFindings::fromText(std::string_view text) {
  CoachFindings findings;
  while (!text.empty()) {
    bool complete = false;
    const std::string_view line = replay::takeLine(text, complete);
    Finding finding;
    if (readLine(line, finding)) {
      findings.findings_.push_back(finding);
    }
  }
  return findings;
}

// "[CYCLE, STOPPED] TEAM Coach: determined opponent UNUM type = TYPE"
bool CoachFindings::readLine(std::string_view line, Finding &finding) {
  long stopped = 0;
  long unum = 0;
  long type = 0;
  // The second bracketed number is read to check the form but not kept.
  if (!skip(line, "[") || !readNumber(line, finding.cycle) || !skip(line, ", ") ||
      !readNumber(line, stopped) || !skip(line, "] ")) {
    return false;
  }
  const std::size_t team_end = line.find(FINDING);
  // Position 0 would mean an empty team name, which is rejected.
  if (team_end == 0 || team_end == std::string_view::npos) {
    return false;
  }
  finding.team = std::string(line.substr(0, team_end));
  line.remove_prefix(team_end + FINDING.size());
  // The line must end right after the type: "... opponent 4 type = 3" gives unum 4 and type 3,
  // while any trailing character rejects the line.
  if (!readNumber(line, unum) || !skip(line, TYPE) || !readNumber(line, type) || !line.empty()) {
    return false;
  }
  finding.unum = static_cast<int>(unum);
  finding.type = static_cast<int>(type);
  return true;
}

std::string CoachFindings::readFile(const std::string &path, CoachFindings &findings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "cannot read the coach's output " + path + ": " + std::strerror(errno);
  }
  std::ostringstream text;
  text << in.rdbuf();
  // findings is replaced only once the file has opened; on failure it is left untouched and errno
  // describes the failed open.
  findings = fromText(text.str());
  return std::string();
}

long CoachFindings::foundCycle(const std::string &team, int unum, int type, long told_cycle) const {
  long found = -1;
  for (const Finding &finding : findings_) {
    if (finding.team == team && finding.unum == unum && finding.type == type &&
        finding.cycle <= told_cycle) {
      found = finding.cycle; // the coach prints its findings in the order of time
    }
  }
  return found;
}

} // namespace practice
