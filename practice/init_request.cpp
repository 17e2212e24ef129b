/*
 * Recognizes and parses a client's init command. looksLikeInit only checks the head, while parse
 * demands the full form: a team name, an optional coach name, and a version clause. refusal turns
 * an outcome into the error text sent back.
 */
#include "practice/init_request.h"

#include "practice/number_text.h"

#include <regex>

namespace practice {

bool InitRequest::looksLikeInit(const std::string &text) {
  // "(init" alone or followed by a space, tab or ')' passes; "(initx" does not.
  return text.compare(0, 5, "(init") == 0 &&
         (text.size() == 5 || text[5] == ' ' || text[5] == ')' || text[5] == '\t');
}

InitRequest::Outcome InitRequest::parse(const std::string &text) {
  // Team and coach names are made of letters, digits, '-' and '_'.
  static const std::regex kForm(R"(\(init\s+([A-Za-z0-9_\-]+)(?:\s+([A-Za-z0-9_\-]+))?)"
                                R"(\s+\(version\s+([^\s()]+)\s*\)\s*\)\s*)");
  std::smatch match;
  // regex_match must cover the whole text, though trailing whitespace is allowed.
  if (!std::regex_match(text, match, kForm)) {
    return Outcome::IllegalForm;
  }
  double version = 0.0;
  if (!parseReal(match[3].str(), version)) {
    return Outcome::IllegalForm;
  }
  // Names and version are stored before the range check, so they stay set even when the outcome is
  // IllegalVersion.
  team_name_ = match[1].str();
  coach_name_ = match[2].str();
  version_ = version;
  // The lower bound is inclusive and the upper bound exclusive.
  if (version < kLowestVersion || version >= kVersionLimit) {
    return Outcome::IllegalVersion;
  }
  return Outcome::Valid;
}

std::string InitRequest::refusal(Outcome outcome) {
  // Every outcome other than IllegalVersion, including Valid, maps to illegal_command_form.
  return outcome == Outcome::IllegalVersion ? "(error illegal_client_version)"
                                            : "(error illegal_command_form)";
}

} // namespace practice
