/*
 * Reads a coach's registration text into a team name, an optional coach name and a version, and
 * tells a malformed request apart from an unsupported version. The text is tokenized first; the
 * shape is then checked by counting from both ends, since the coach name may be absent.
 */
#include "practice/protocol/init_request.h"

#include "practice/parameters/number_text.h"
#include "practice/protocol/command_tokens.h"

namespace practice {

bool InitRequest::looksLikeInit(const std::string &text) {
  // A shorter text fails the compare, and '(initX' is not taken for an init because the next
  // character must be a space, a tab or ')'.
  return text.compare(0, 5, "(init") == 0 &&
         (text.size() == 5 || text[5] == ' ' || text[5] == ')' || text[5] == '\t');
}

InitRequest::Outcome InitRequest::parse(const std::string &text) {
  // (init TEAM [COACH] (version V))
  const std::vector<std::string> t = tokenizeCommand(text);
  const std::size_t n = t.size();
  // Counting from the end lets one test serve both lengths: with 8 tokens the version is t[5],
  // with 9 it is t[6].
  const bool framed = (n == 8 || n == 9) && t[0] == "(" && t[1] == "init" && t[n - 5] == "(" &&
                      t[n - 4] == "version" && t[n - 2] == ")" && t[n - 1] == ")";
  if (!framed || !isName(t[2]) || (n == 9 && !isName(t[3]))) {
    return Outcome::IllegalForm;
  }
  double version = 0.0;
  if (!parseReal(t[n - 3], version)) {
    return Outcome::IllegalForm;
  }
  // The names and version are stored before the range check, so they are kept even when the
  // version is refused.
  team_name_ = t[2];
  coach_name_ = n == 9 ? t[3] : std::string();
  version_ = version;
  // For example 19.9 is valid, while 4.9 and 20 are refused as illegal versions.
  if (version < LOWEST_VERSION || version >= VERSION_LIMIT) {
    return Outcome::IllegalVersion;
  }
  return Outcome::Valid;
}

bool InitRequest::isName(const std::string &word) {
  // Team and coach names are made of letters, digits, '-' and '_'.
  return !word.empty() &&
         word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
}

std::string InitRequest::refusal(Outcome outcome) {
  return outcome == Outcome::IllegalVersion ? "(error illegal_client_version)"
                                            : "(error illegal_command_form)";
}

} // namespace practice
