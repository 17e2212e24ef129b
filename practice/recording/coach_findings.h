#ifndef PRACTICE_RECORDING_COACH_FINDINGS_H
#define PRACTICE_RECORDING_COACH_FINDINGS_H

#include <string>
#include <string_view>
#include <vector>

namespace practice {

/// When a coach's analysis found each opponent type, as the coach printed it
/// on its standard output: "[41, 0] TeamA Coach: determined opponent 4 type = 3".
/// The server only hears the freeform message that tells the players, at the
/// next moment the coach may speak; the finding itself shows nowhere else.
class CoachFindings {
public:
  /// The findings among the lines of a coach's output; other lines are skipped.
  static CoachFindings fromText(std::string_view text);
  /// The findings in the file of a coach's output; what went wrong, or empty.
  static std::string readFile(const std::string &path, CoachFindings &findings);

  /// The cycle of team's last finding that opponent unum is of this type, at
  /// or before the cycle it told its players so; -1 when there is none.
  long foundCycle(const std::string &team, int unum, int type, long told_cycle) const;
  std::size_t size() const { return findings_.size(); }

private:
  struct Finding {
    std::string team;
    long cycle = 0;
    int unum = 0;
    int type = 0;
  };

  static bool readLine(std::string_view line, Finding &finding);

  std::vector<Finding> findings_;
};

} // namespace practice

#endif
