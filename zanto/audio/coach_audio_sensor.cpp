/*
 * Implements CoachAudioSensor. parsePlayerMessage reads a player's hear line with sscanf and
 * checks the sender kind, the number, the body, the team, the length and the count per sender.
 * Only then does it keep the body for the current time. walkItems then hands the body, piece by
 * piece, to the parser registered for each header character in parsers_. Every registered parser
 * shares the sensor's reporter. assignTeamName must be called first, because until then every
 * message is dropped silently.
 */
#include "zanto/audio/coach_audio_sensor.h"

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/game/uniform_number.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace zanto {

namespace {
const char *const SOURCE_NAME = "coach_audio_sensor";
}

CoachAudioSensor::CoachAudioSensor() : message_time_(-1, 0) {}

void CoachAudioSensor::assignTeamName(const std::string &name) {
  // The %31s team token read by sscanf keeps its quotes, so the stored name carries them too for
  // the comparison in parsePlayerMessage. For example, abc is stored as "abc".
  team_name_ = '"' + name + '"';
}

void CoachAudioSensor::addParser(const ParserPtr &parser) {
  if (!parser) {
    reporter_.error(SOURCE_NAME, __LINE__) << "  ***ERROR*** CoachAudioSensor::addParser()"
                                           << " NULL parser object.";
    return;
  }
  const char header = parser->header();
  // When a header is registered twice, the first parser stays and the second is only reported.
  if (parsers_.count(header) != 0) {
    reporter_.error(SOURCE_NAME, __LINE__)
        << "  ***ERROR*** CoachAudioSensor::addParser()"
        << " parser for [" << header << "] is already registered.";
    return;
  }
  // The parser takes the current reporter; a later setReporter replaces it on every parser.
  parser->setReporter(reporter_);
  parsers_.insert(std::make_pair(header, parser));
}

void CoachAudioSensor::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  for (const auto &entry : parsers_) {
    entry.second->setReporter(reporter);
  }
}

void CoachAudioSensor::removeParser(char header) {
  // erase returns how many entries were removed, so 0 means the header was not registered.
  if (parsers_.erase(header) == 0) {
    reporter_.warning() << " ***WARNING*** CoachAudioSensor::removeParser()"
                        << " header [" << header << "] is not registered.";
  }
}

void CoachAudioSensor::parsePlayerMessage(const char *message, const SimTime &current) {
  // With no team name or a null message, the call returns without any report.
  if (team_name_.empty() || !message) {
    return;
  }

  long cycle = 0;
  char sender_kind[8] = {};
  char team[32] = {};
  int unum = 0;
  int team_end = 0;
  int n_read = 0;
  // team_end tells a token cut at 31 characters from a whole one: the rest of
  // a longer token must not be taken for the uniform number.
  if (std::sscanf(message, " ( hear %ld ( %7s %31s%n %d %n ", &cycle, sender_kind, team, &team_end,
                  &unum, &n_read) != 4 ||
      sender_kind[0] != 'p' || n_read == 0 ||
      !std::isspace(static_cast<unsigned char>(message[team_end]))) {
    // Only player senders, whose kind starts with 'p', get past this check; everything else is
    // reported.
    reporter_.error() << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage()"
                      << " heard unsupported message. [" << PrintableText(message) << "]";
    return;
  }
  if (!isUnum(unum)) {
    reporter_.error() << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                      << " Illegal player number = " << unum;
    return;
  }

  // Past the sender part, whatever stands before its closing ')'.
  const char *body_start = message + n_read;
  // This skips the rest of the sender part, such as the ')' in the example, up to the next space.
  while (*body_start != '\0' && *body_start != ' ') {
    ++body_start;
  }
  // With no space after the sender part there is no body, and the message is dropped without a
  // report.
  if (*body_start == '\0') {
    return;
  }
  while (*body_start == ' ') {
    ++body_start;
  }

  std::string body;
  // The body is extracted before the team is compared, so a badly quoted message from the other
  // team is still reported. An empty body is dropped silently.
  if (!extractBody(body_start, current, body) || body.empty() || team_name_ != team) {
    return;
  }
  if (body.size() > MAX_MESSAGE_LENGTH) {
    reporter_.error() << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                      << " Too long message of player " << unum << ", " << body.size()
                      << " characters";
    return;
  }

  // The list is reset only for a message that passed every check above, so rejected messages never
  // clear the previous time's messages.
  if (current != message_time_) {
    message_time_ = current;
    messages_.clear();
    debug_logger.logText(DebugLogger::SENSOR,
                         "CoachAudioSensor: new cycle teammate audio [%ld,%ld]", current.cycle,
                         current.stopped);
  }
  // When 4 messages from unum are already kept for this time, a fifth is reported and dropped.
  if (countMessagesFrom(unum) >= MAX_MESSAGES_PER_SENDER) {
    reporter_.error() << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                      << " Too many messages of player " << unum << " in one cycle";
    return;
  }
  // The stored dir is always 0.0.
  messages_.push_back(Message{unum, 0.0, body});
  // At this point message_time_ equals current, and walkItems passes it on to the parsers.
  walkItems(unum, body);
}

bool CoachAudioSensor::extractBody(const char *body_start, const SimTime &current,
                                   std::string &body) const {
  char end_mark = ')';
  // A body that starts with a quote ends at the last quote; otherwise it ends at the last ')'.
  if (*body_start == '"') {
    end_mark = '"';
    ++body_start;
  }
  const std::string rest(body_start);
  // rfind finds the last end mark, so earlier marks stay inside the body. For example, the
  // unquoted text abc)) gives the body abc).
  const std::string::size_type end = rest.rfind(end_mark);
  if (end == std::string::npos) {
    reporter_.error() << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                      << " Illegal quated message. [" << PrintableText(rest) << "]";
    return false;
  }
  body = rest.substr(0, end);
  return true;
}

int CoachAudioSensor::countMessagesFrom(int sender) const {
  return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                        [sender](const Message &m) { return m.sender == sender; }));
}

void CoachAudioSensor::walkItems(int sender, const std::string &body) {
  std::string::size_type pos = 0;
  while (pos < body.size()) {
    // Each item is looked up by its first character. At an unknown header the walk stops, and the
    // items before it have already been stored.
    const std::map<char, ParserPtr>::const_iterator it = parsers_.find(body[pos]);
    if (it == parsers_.end()) {
      debug_logger.logText(DebugLogger::SENSOR,
                           "CoachAudioSensor: unsupported message [%s] in [%s]", body.c_str() + pos,
                           body.c_str());
      return;
    }
    // parse returns how many characters it consumed; a negative value means the item was refused.
    // Items after a refused one are dropped.
    const int used = it->second->parse(sender, 0.0, body.c_str() + pos, message_time_);
    // A parser found by its header never answers 0; stopping on it too keeps
    // a faulty parser from holding the walk in place.
    if (used <= 0) {
      return;
    }
    // For example, the body b12345d9 moves pos from 0 to 6 with the 6-character 'b' item, then to
    // 8 with the 2-character 'd' item, and the walk ends.
    pos += used;
  }
}

} // namespace zanto
