#include "zanto/commands/coach_init_command.h"

#include <ostream>
#include <sstream>

namespace zanto {

CoachInitCommand::CoachInitCommand(const std::string &team_name, double version,
                                   const std::string &coach_name)
    : team_name_(team_name), version_(version), coach_name_(coach_name) {}

std::ostream &CoachInitCommand::toStr(std::ostream &os) const {
  // The version goes through a fresh stream so that its default format
  // (such as "9.4") holds whatever format flags the caller's stream carries.
  std::ostringstream version_text;
  version_text << version_;
  os << "(init " << team_name_;
  if (!coach_name_.empty()) {
    os << ' ' << coach_name_;
  }
  return os << " (version " << version_text.str() << "))";
}

} // namespace zanto
