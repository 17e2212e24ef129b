/*
 * Puts a team say message into words with the zanto say-message parsers. The constructor builds
 * one parser per message kind, all writing into one Words memory, and keys each by its header
 * character. decode picks a parser by the character where the last item ended, and that parser's
 * callback on Words appends one phrase to items. Reading stops at a character no parser claims, or
 * at an item a parser rejects. The phrases are then joined with commas, and any unread tail is
 * quoted as it was said. items is shared across calls and cleared at the start of each decode.
 */
#include "replay/team_message_decoder.h"

#include "replay/line_scanner.h"

#include "zanto/audio/ball_goalie_message_parser.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/ball_player_message_parser.h"
#include "zanto/audio/defense_line_message_parser.h"
#include "zanto/audio/dribble_message_parser.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/goalie_message_parser.h"
#include "zanto/audio/intercept_message_parser.h"
#include "zanto/audio/offside_line_message_parser.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/audio/pass_message_parser.h"
#include "zanto/audio/pass_request_message_parser.h"
#include "zanto/audio/recovery_message_parser.h"
#include "zanto/audio/stamina_message_parser.h"
#include "zanto/audio/wait_request_message_parser.h"

#include <cmath>
#include <cstdio>

namespace replay {

namespace {

// One decimal place. A NaN or infinite value prints as 0.0, so the text stays readable.
std::string fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f", std::isfinite(value) ? value : 0.0);
  return text;
}

std::string at(const zanto::Vec2D &pos) {
  return "(" + fixed(pos.x) + ", " + fixed(pos.y) + ")";
}

// A rate of 0.62 prints as "62%", rounded to the nearest whole percent.
std::string percent(double rate) {
  return std::to_string(std::lround(100.0 * rate)) + "%";
}

// Numbers 12 to 22 stand for the opponents 1 to 11.
std::string someone(int number) {
  // 14 reads as "opponent 3" and 5 as "teammate 5".
  return number > 11 ? "opponent " + std::to_string(number - 11)
                     : "teammate " + std::to_string(number);
}

} // namespace

// Each override ignores the sender and the time, and adds exactly one phrase to items.
void TeamMessageDecoder::Words::setHeardBall(int, const zanto::Vec2D &pos, const zanto::Vec2D &vel,
                                             const zanto::SimTime &) {
  items.push_back("ball at " + at(pos) + " moving " + at(vel));
}
void TeamMessageDecoder::Words::setHeardPass(int, int receiver, const zanto::Vec2D &pos,
                                             const zanto::SimTime &) {
  items.push_back("pass to " + std::to_string(receiver) + " at " + at(pos));
}
void TeamMessageDecoder::Words::setHeardIntercept(int, int number, int cycle,
                                                  const zanto::SimTime &) {
  items.push_back(someone(number) + " reaches the ball in " + std::to_string(cycle) + " cycles");
}
void TeamMessageDecoder::Words::setHeardGoalie(int, const zanto::Vec2D &pos, double body,
                                               const zanto::SimTime &) {
  items.push_back("goalie at " + at(pos) + " facing " + fixed(body));
}
void TeamMessageDecoder::Words::setHeardPlayer(int, int unum, const zanto::Vec2D &pos, double body,
                                               const zanto::SimTime &) {
  items.push_back(someone(unum) + " at " + at(pos) + " facing " + fixed(body));
}
void TeamMessageDecoder::Words::setHeardOffsideLine(int, double x, const zanto::SimTime &) {
  items.push_back("offside line at x " + fixed(x));
}
void TeamMessageDecoder::Words::setHeardDefenseLine(int, double x, const zanto::SimTime &) {
  items.push_back("defense line at x " + fixed(x));
}
void TeamMessageDecoder::Words::setHeardWaitRequest(int, const zanto::SimTime &) {
  items.push_back("wait");
}
void TeamMessageDecoder::Words::setHeardPassRequest(int, const zanto::Vec2D &pos,
                                                    const zanto::SimTime &) {
  items.push_back("pass to me at " + at(pos));
}
void TeamMessageDecoder::Words::setHeardStamina(int, double rate, const zanto::SimTime &) {
  items.push_back("stamina " + percent(rate));
}
void TeamMessageDecoder::Words::setHeardRecovery(int, double rate, const zanto::SimTime &) {
  items.push_back("recovery " + percent(rate));
}
void TeamMessageDecoder::Words::setHeardDribbleTarget(int, const zanto::Vec2D &target, int count,
                                                      const zanto::SimTime &) {
  items.push_back("dribbling to " + at(target) + " for " + std::to_string(count) + " cycles");
}
void TeamMessageDecoder::Words::setHeardFreeMessage(int, const std::string &message,
                                                    const zanto::SimTime &) {
  items.push_back("\"" + message + "\"");
}

namespace {

// Each parser is wrapped as the base type, so all of them fit one array and one map.
template <typename Parser>
boost::shared_ptr<zanto::SayMessageParser>
make(const boost::shared_ptr<zanto::AudioMemory> &memory) {
  return boost::shared_ptr<zanto::SayMessageParser>(new Parser(memory));
}

} // namespace

TeamMessageDecoder::TeamMessageDecoder() : words_(new Words()) {
  // Every parser gets this same memory, so whatever any of them parses lands in words_->items.
  const boost::shared_ptr<zanto::AudioMemory> memory = words_;
  const boost::shared_ptr<zanto::SayMessageParser> parsers[] = {
      make<zanto::BallMessageParser>(memory),        make<zanto::PassMessageParser>(memory),
      make<zanto::InterceptMessageParser>(memory),   make<zanto::GoalieMessageParser>(memory),
      make<zanto::OffsideLineMessageParser>(memory), make<zanto::DefenseLineMessageParser>(memory),
      make<zanto::WaitRequestMessageParser>(memory), make<zanto::PassRequestMessageParser>(memory),
      make<zanto::DribbleMessageParser>(memory),     make<zanto::BallGoalieMessageParser>(memory),
      make<zanto::OnePlayerMessageParser>(memory),   make<zanto::BallPlayerMessageParser>(memory),
      make<zanto::StaminaMessageParser>(memory),     make<zanto::RecoveryMessageParser>(memory),
      make<zanto::FreeMessageParser<1>>(memory),     make<zanto::FreeMessageParser<2>>(memory),
      make<zanto::FreeMessageParser<3>>(memory),     make<zanto::FreeMessageParser<4>>(memory),
      make<zanto::FreeMessageParser<5>>(memory),     make<zanto::FreeMessageParser<6>>(memory),
      make<zanto::FreeMessageParser<7>>(memory),     make<zanto::FreeMessageParser<8>>(memory),
      make<zanto::FreeMessageParser<9>>(memory)};
  for (const boost::shared_ptr<zanto::SayMessageParser> &parser : parsers) {
    // Reports go to silence_, a member that lives as long as the decoder and its parsers.
    parser->setReporter(zanto::Reporter(silence_));
    // Parsers are keyed by header character. If two parsers shared a header, the later one in the
    // array would replace the earlier.
    parsers_[parser->header()] = parser;
  }
}

std::string TeamMessageDecoder::decode(int sender, std::string_view message) {
  // The parsers read up to a terminating zero.
  const std::string text(message);
  words_->items.clear();
  std::size_t read = 0;
  while (read < text.size()) {
    const auto parser = parsers_.find(text[read]);
    if (parser == parsers_.end()) {
      break;
    }
    const std::size_t before = words_->items.size();
    // The length is the number of characters this item took, and the next item starts right after
    // it.
    const int length = parser->second->parse(sender, 0.0, text.c_str() + read, zanto::SimTime());
    if (length <= 0) {
      // Drops any phrases the rejected item added, so only items read whole are shown.
      words_->items.resize(before);
      break;
    }
    read += static_cast<std::size_t>(length);
  }
  std::string words;
  for (const std::string &item : words_->items) {
    words += (words.empty() ? "" : ", ") + item;
  }
  // Items "wait" and "stamina 62%" followed by an unknown "xyz" give: wait, stamina 62%, then
  // "xyz". With no items read, the result is just "xyz" in quotes.
  if (read < text.size()) {
    words += (words.empty() ? "\"" : ", then \"") + text.substr(read) + "\"";
  }
  return words;
}

} // namespace replay
