#ifndef ZANTO_COMMANDS_COACH_COMMAND_H
#define ZANTO_COMMANDS_COACH_COMMAND_H

#include <iosfwd>
#include <string>

namespace zanto {

/// A command of the coach protocol. An object only writes its text; the
/// agent sends what was written as one datagram, and an empty text means the
/// command was refused and nothing is sent.
class CoachCommand {
public:
  enum Kind {
    Init,
    Bye,
    CheckBall,
    Look,
    TeamNames,
    Eye,
    ChangePlayerType,
    ChangePlayerTypes,
    Say,
    TeamGraphic,
    Compression,
    Done,
  };

  virtual ~CoachCommand();

  virtual Kind kind() const = 0;
  /// Writes the command text, without a line end, and returns `os`.
  virtual std::ostream &toStr(std::ostream &os) const = 0;
  /// The protocol word that names the command.
  virtual std::string commandName() const = 0;
};

} // namespace zanto

#endif
