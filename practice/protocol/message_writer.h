#ifndef PRACTICE_PROTOCOL_MESSAGE_WRITER_H
#define PRACTICE_PROTOCOL_MESSAGE_WRITER_H

#include "practice/parameters/hetero_type.h"
#include "practice/simulation/team_names.h"
#include "practice/simulation/world.h"

#include <string>

namespace practice {

/// Writes the server's sensory and announcement messages in the grammar of
/// a client's protocol version.
class MessageWriter {
public:
  /// Protocol versions from this one on use the short object names
  /// ((g r), (b), (p "TEAM" 1)); older ones the long ones ((goal r), ...).
  static constexpr double NEW_GRAMMAR_VERSION = 7.0;
  static constexpr double NAMED_PARAM_VERSION = 8.0;

  /// "(see_global T <objects>)".
  static std::string seeGlobal(long cycle, const World &world, const TeamNames &names,
                               double version);
  /// "(ok look T <objects>)": the same objects as a global view.
  static std::string lookReply(long cycle, const World &world, const TeamNames &names,
                               double version);
  /// Goals (right first), the ball, then left players 1 to 11 and right 1 to 11.
  static std::string objects(const World &world, const TeamNames &names, double version);

  /// "(hear T referee TEXT)".
  static std::string referee(long cycle, const std::string &text);
  /// '(hear T (p "TEAM" U) "MSG")', with " goalie" after a goalie's number.
  static std::string playerSpeech(long cycle, const std::string &team, int unum, bool goalie,
                                  const std::string &text);
  /// "(player_type (id N)(player_speed_max V)...)" or the positional form.
  static std::string playerType(const HeteroType &type, double version);
};

} // namespace practice

#endif
