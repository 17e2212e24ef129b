/*
 * Parses a coach's freeform say command and judges its text against the limits. The checks run in
 * a fixed order: length and alphabet, then the play-on window, then the count, so a text failing
 * several gets the earliest verdict. reply turns each verdict into the server's answer.
 */
#include "practice/simulation/freeform_rules.h"

#include "practice/simulation/team_message_encoder.h"

namespace practice {

namespace {
const std::string HEAD = "(say (freeform \"";
const std::string TAIL = "\"))";
} // namespace

bool FreeformRules::extractText(const std::string &command, std::string &text) {
  // The command must match exactly, with nothing before HEAD or after TAIL; quotes inside the text
  // are kept as part of it.
  if (command.size() < HEAD.size() + TAIL.size() || command.compare(0, HEAD.size(), HEAD) != 0 ||
      command.compare(command.size() - TAIL.size(), TAIL.size(), TAIL) != 0) {
    return false;
  }
  text = command.substr(HEAD.size(), command.size() - HEAD.size() - TAIL.size());
  return true;
}

FreeformRules::Verdict FreeformRules::judge(const std::string &text, bool play_on, long cycle,
                                            long play_on_start, int sent) const {
  if (text.empty() || static_cast<long>(text.size()) > limits_.msg_size ||
      !TeamMessageEncoder::inAlphabet(text)) {
    return Verdict::CouldNotParse;
  }
  if (play_on && !windowOpen(cycle, play_on_start)) {
    return Verdict::WhilePlayOn;
  }
  const bool extra_time = limits_.normal_end >= 0 && cycle > limits_.normal_end;
  // With count_max 128, a coach may have 128 accepted before normal_end and 256 after it.
  if (limits_.count_max >= 0 && sent >= (extra_time ? 2 : 1) * limits_.count_max) {
    return Verdict::TooMany;
  }
  return Verdict::Accepted;
}

bool FreeformRules::windowOpen(long cycle, long play_on_start) const {
  if (limits_.wait_period <= 0) {
    return true;
  }
  const long since = cycle - play_on_start;
  // With wait 600 and send 20, the window is open for since 601 to 619, 1200 to 1219 and so on;
  // since 600 is closed because it is not greater than the wait.
  return since > limits_.wait_period && since % limits_.wait_period < limits_.send_period;
}

std::string FreeformRules::reply(Verdict verdict) {
  switch (verdict) {
  case Verdict::Accepted:
    return "(ok say)";
  case Verdict::WhilePlayOn:
    return "(error cannot_say_freeform_while_playon)";
  case Verdict::TooMany:
    return "(error said_too_many_freeform_messages)";
  case Verdict::CouldNotParse:
    break;
  }
  return "(error could_not_parse_say)";
}

} // namespace practice
