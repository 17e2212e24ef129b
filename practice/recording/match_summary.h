#ifndef PRACTICE_RECORDING_MATCH_SUMMARY_H
#define PRACTICE_RECORDING_MATCH_SUMMARY_H

#include "practice/protocol/client_session.h"
#include "practice/protocol/message_writer.h"
#include "practice/simulation/world.h"

#include <memory>
#include <string>
#include <vector>

namespace practice {

/// The closing report: how the game ended, the players' final types (to
/// compare with what a coach found out), the record's lines on the scheduled
/// substitutions and the kick-off rule (what became of each), and per coach
/// what it sent, what the server carried out, how its thinks were answered
/// and what the network faults did to the datagrams it was sent.
class MatchSummary {
public:
  static std::string write(const std::string &ending, long steps, bool synch, double seconds,
                           const World &world, const TeamNames &names,
                           const std::vector<const ClientSession *> &coaches,
                           const std::string &record_lines = std::string());
  /// The outcome as one JSON line, for programs that run many games:
  /// {"over":true,"cycle":6000,"l":{"name":"A","score":1,"coach":true},"r":{...}}.
  static std::string result(bool over, long cycle, const TeamNames &names, int score_left,
                            int score_right, const std::vector<const ClientSession *> &coaches);
  /// "NAME (l): 1:0 2:5 ..." in uniform number order.
  static std::string typesOf(const World &world, zanto::Side side, const std::string &name);

private:
  static std::string coachLines(const ClientSession &coach, bool synch);
};

} // namespace practice

#endif
