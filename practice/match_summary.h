#ifndef PRACTICE_MATCH_SUMMARY_H
#define PRACTICE_MATCH_SUMMARY_H

#include "practice/client_session.h"

#include <memory>
#include <string>
#include <vector>

namespace practice {

/// The closing report: how the game ended, and per coach what it sent, what
/// the server carried out and how its thinks were answered.
class MatchSummary {
public:
  static std::string write(const std::string &ending, long steps, bool synch, double seconds,
                           const std::vector<const ClientSession *> &coaches);

private:
  static std::string coachLines(const ClientSession &coach, bool synch);
};

} // namespace practice

#endif
