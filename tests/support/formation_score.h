#ifndef ZANTO_SUPPORT_FORMATION_SCORE_H
#define ZANTO_SUPPORT_FORMATION_SCORE_H

#include "zanto/geometry/vec2d.h"

#include <map>
#include <string>
#include <vector>

namespace zanto {
namespace support {

/// One row of a formation CSV ("cycle,side,formation,unum,line,place,home_x,home_y"):
/// what the coach's log says at an update, or what a team truly played from
/// `cycle` on.
struct FormationRow {
  long cycle = 0;
  char side = 'l';
  std::string formation;
  int unum = 0;
  int line = 0;
  int place = 0;
  Vec2D home;
};

/// Reads the rows of a formation CSV's text, header and malformed lines left out.
std::vector<FormationRow> readFormationRows(const std::string &text);

/// The figures the formation analysis is measured by, for one game.
struct FormationFigures {
  int updates = 0;    ///< updates scored (400 cycles after a kick-off or switch)
  double names = 0.0; ///< share of them with the true name
  double lines = 0.0; ///< share of their player rows with the true line
  double home_median = 0.0;
  double home_p90 = 0.0;
  int switches = 0;         ///< true changes of plan after the first
  int switches_found = 0;   ///< named rightly within 400 cycles
  long worst_latency = 0;   ///< cycles from a found switch to its name
  int most_unexplained = 0; ///< name changes matching no switch, most in one team and half

  std::string table() const;
};

/// Scores the coach's rows against the truth's. `kick_offs` are the cycles
/// the halves start; `half_length` splits the count of unexplained changes.
FormationFigures scoreFormations(const std::vector<FormationRow> &estimated,
                                 const std::vector<FormationRow> &truth,
                                 const std::vector<long> &kick_offs, long half_length);

} // namespace support
} // namespace zanto

#endif
