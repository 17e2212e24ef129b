/*
 * Builds the closing report as text, plus a one-line JSON outcome. `write` gives how the game
 * ended, the step count and wall time, each side's final types, and the record lines passed in by
 * the caller. It then adds one block per coach. All members are static and keep no state, so the
 * caller decides when to call them and with which coaches.
 */
#include "practice/recording/match_summary.h"

#include <cstdio>
#include <sstream>

namespace practice {

std::string MatchSummary::write(const std::string &ending, long steps, bool synch, double seconds,
                                const World &world, const TeamNames &names,
                                const std::vector<const ClientSession *> &coaches,
                                const std::string &record_lines) {
  std::ostringstream out;
  char duration[32];
  // Formats the wall time to two decimals, for example 3.14159 seconds as "3.14".
  std::snprintf(duration, sizeof(duration), "%.2f", seconds);
  out << "practice_server: summary\n";
  out << "  game ended: " << ending << "\n";
  out << "  steps: " << steps << " in " << duration << " seconds ("
      << (synch ? "synchronous" : "normal") << " mode)\n";
  out << "  player types: " << typesOf(world, zanto::LEFT, names.left) << "\n";
  out << "                " << typesOf(world, zanto::RIGHT, names.right) << "\n";
  out << record_lines;
  // This line appears only when the coach list is empty. Otherwise each coach gets its own block.
  if (coaches.empty()) {
    out << "  no coach registered\n";
  }
  for (const ClientSession *coach : coaches) {
    out << coachLines(*coach, synch);
  }
  return out.str();
}

std::string MatchSummary::result(bool over, long cycle, const TeamNames &names, int score_left,
                                 int score_right,
                                 const std::vector<const ClientSession *> &coaches) {
  std::ostringstream out;
  out << "{\"over\":" << (over ? "true" : "false") << ",\"cycle\":" << cycle;
  // A side is marked coached when any listed coach is on it. For example, a single right-side
  // coach gives "l" coach false and "r" coach true.
  for (const zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    bool coached = false;
    for (const ClientSession *coach : coaches) {
      coached = coached || coach->side() == side;
    }
    // Team names are plain words (the init's grammar and --opponent allow no quotes).
    out << ",\"" << (side == zanto::LEFT ? 'l' : 'r') << "\":{\"name\":\"" << names.of(side)
        << "\",\"score\":" << (side == zanto::LEFT ? score_left : score_right)
        << ",\"coach\":" << (coached ? "true" : "false") << "}";
  }
  out << "}\n";
  return out.str();
}

std::string MatchSummary::typesOf(const World &world, zanto::Side side, const std::string &name) {
  std::ostringstream out;
  out << name << " (" << (side == zanto::LEFT ? 'l' : 'r') << "):";
  // Lists unums 1 through `TEAM_SIZE` with each player's current type.
  for (int unum = 1; unum <= World::TEAM_SIZE; ++unum) {
    out << " " << unum << ":" << world.player(side, unum).type;
  }
  return out.str();
}

std::string MatchSummary::coachLines(const ClientSession &coach, bool synch) {
  std::ostringstream out;
  // The totals sum every command name's counts before the per-name lines are written.
  int received = 0;
  int accepted = 0;
  for (const auto &[name, count] : coach.commands()) {
    received += count.received;
    accepted += count.accepted;
  }
  out << "  coach " << coach.teamName() << " (side " << coach.sideLetter() << ", version "
      << coach.version() << "): " << received << " commands received, " << accepted
      << " accepted\n";
  for (const auto &[name, count] : coach.commands()) {
    out << "    " << name << ": " << count.received << " received, " << count.accepted
        << " accepted\n";
  }
  // Think and done counts are printed only in synchronous mode.
  if (synch) {
    out << "    think: " << coach.thinksSent() << " sent, " << coach.donesReceived()
        << " done received\n";
  }
  // The fault block appears only when the coach has a fault object.
  if (const NetworkFaults *faults = coach.faults()) {
    const NetFaultCounts &counts = faults->counts();
    out << "    network faults: of " << counts.offered << " datagrams " << counts.lost << " lost, "
        << counts.duplicated << " sent twice, " << counts.reordered
        << " held back behind the next one\n";
  }
  return out.str();
}

} // namespace practice
