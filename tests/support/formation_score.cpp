/*
 * Scores a coach's estimated formations against the true ones for one game. Parsed rows are
 * grouped per side into plans, one per cycle. Each estimated plan is compared with the true plan
 * in force at its cycle, once the settling time after a kick-off or switch has passed. Switch
 * detection and unexplained name changes are counted per side in the same loop.
 */
#include "support/formation_score.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace zanto {
namespace support {

namespace {

// Cycles after a kick-off or true switch before updates are scored, and also the window in which a
// switch must be named to count as found.
const long SETTLING = 400;

/// The rows of one side at one cycle.
struct Plan {
  long cycle = 0;
  std::string name;
  std::map<int, FormationRow> players;
};

// A new plan begins whenever a row's cycle differs from the side's last plan, so rows must come
// grouped by cycle; a repeated unum overwrites the earlier row.
std::map<char, std::vector<Plan>> bySideAndCycle(const std::vector<FormationRow> &rows) {
  std::map<char, std::vector<Plan>> plans;
  for (const FormationRow &row : rows) {
    std::vector<Plan> &side = plans[row.side];
    if (side.empty() || side.back().cycle != row.cycle) {
      side.push_back(Plan{row.cycle, row.formation, {}});
    }
    side.back().players[row.unum] = row;
  }
  return plans;
}

// Returns the last plan starting at or before the cycle, which is the plan in force when plans are
// in cycle order; nullptr when all of them start later.
const Plan *planAt(const std::vector<Plan> &plans, long cycle) {
  const Plan *found = nullptr;
  for (const Plan &plan : plans) {
    if (plan.cycle <= cycle) {
      found = &plan;
    }
  }
  return found;
}

double quantile(std::vector<double> values, double share) {
  if (values.empty()) {
    return 0.0;
  }
  std::sort(values.begin(), values.end());
  // The index is share times (n - 1) rounded down: with 10 errors the median is the fifth smallest
  // (4.5 to 4) and p90 the ninth.
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

} // namespace

std::vector<FormationRow> readFormationRows(const std::string &text) {
  std::vector<FormationRow> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    FormationRow row;
    char side = 0;
    char name[32] = {0};
    // A line where any of the eight fields fails to parse is dropped, the header among them;
    // %31[^,] keeps the name within the 32-byte buffer.
    if (std::sscanf(line.c_str(), "%ld,%c,%31[^,],%d,%d,%d,%lf,%lf", &row.cycle, &side, name,
                    &row.unum, &row.line, &row.place, &row.home.x, &row.home.y) == 8) {
      row.side = side;
      row.formation = name;
      rows.push_back(row);
    }
  }
  return rows;
}

FormationFigures scoreFormations(const std::vector<FormationRow> &estimated,
                                 const std::vector<FormationRow> &truth,
                                 const std::vector<long> &kick_offs, long half_length) {
  FormationFigures figures;
  const auto true_plans = bySideAndCycle(truth);
  const auto coach_plans = bySideAndCycle(estimated);
  int names_right = 0;
  int player_rows = 0;
  int lines_right = 0;
  std::vector<double> errors;
  for (const auto &[side, truths] : true_plans) {
    const auto found = coach_plans.find(side);
    if (found == coach_plans.end()) {
      continue;
    }
    const std::vector<Plan> &updates = found->second;
    // Each update is measured from the latest start at or before it: with a kick-off at 0 and a
    // switch at 3000, an update at 3200 is skipped (before 3400) and one at 3500 is scored.
    std::vector<long> starts = kick_offs;
    for (std::size_t at = 1; at < truths.size(); ++at) {
      starts.push_back(truths[at].cycle);
    }
    for (const Plan &update : updates) {
      long start = -1;
      for (const long cycle : starts) {
        if (cycle <= update.cycle) {
          start = std::max(start, cycle);
        }
      }
      const Plan *truth_now = planAt(truths, update.cycle);
      if (start < 0 || update.cycle < start + SETTLING || truth_now == nullptr) {
        continue;
      }
      ++figures.updates;
      names_right += update.name == truth_now->name ? 1 : 0;
      for (const auto &[unum, row] : truth_now->players) {
        ++player_rows;
        const auto seen = update.players.find(unum);
        // A truth player missing from the estimate still counts in the line share's denominator
        // but adds no home error.
        if (seen == update.players.end()) {
          continue;
        }
        lines_right += seen->second.line == row.line ? 1 : 0;
        errors.push_back(seen->second.home.distance(row.home));
      }
    }
    // Switches: named rightly within the settling time.
    for (std::size_t at = 1; at < truths.size(); ++at) {
      ++figures.switches;
      for (const Plan &update : updates) {
        if (update.cycle >= truths[at].cycle && update.cycle <= truths[at].cycle + SETTLING &&
            update.name == truths[at].name) {
          ++figures.switches_found;
          // Only the first matching update in the window counts, and the latency is its distance
          // from the switch.
          figures.worst_latency = std::max(figures.worst_latency, update.cycle - truths[at].cycle);
          break;
        }
      }
    }
    // A change of name is explained when it names a true plan for the first
    // time.
    std::map<long, int> unexplained;
    std::vector<long> named;
    std::string last_name = "unknown";
    for (const Plan &update : updates) {
      if (update.name == last_name) {
        continue;
      }
      last_name = update.name;
      const Plan *truth_now = planAt(truths, update.cycle);
      const bool first = truth_now != nullptr && update.name == truth_now->name &&
                         std::find(named.begin(), named.end(), truth_now->cycle) == named.end();
      if (first) {
        named.push_back(truth_now->cycle);
      } else {
        // half_length must be positive; with 3000, an unexplained change at cycle 4500 falls in
        // half 1.
        ++unexplained[update.cycle / half_length];
      }
    }
    for (const auto &entry : unexplained) {
      figures.most_unexplained = std::max(figures.most_unexplained, entry.second);
    }
  }
  if (figures.updates > 0) {
    figures.names = static_cast<double>(names_right) / figures.updates;
  }
  if (player_rows > 0) {
    figures.lines = static_cast<double>(lines_right) / player_rows;
  }
  figures.home_median = quantile(errors, 0.5);
  figures.home_p90 = quantile(errors, 0.9);
  return figures;
}

std::string FormationFigures::table() const {
  char text[400];
  std::snprintf(text, sizeof(text),
                "formation figures: %d updates, names %.1f%%, lines %.1f%%, homes median %.2f m, "
                "p90 %.2f m, switches found %d of %d (latest after %ld cycles), unexplained name "
                "changes at most %d per team and half\n",
                updates, 100.0 * names, 100.0 * lines, home_median, home_p90, switches_found,
                switches, worst_latency, most_unexplained);
  return text;
}

} // namespace support
} // namespace zanto
