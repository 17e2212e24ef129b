/*
 * Fuzzes how the coach reads what teammates say. Every parser is registered on one sensor and
 * shares one audio memory, and each zero-separated text of the input is parsed as a player message
 * of the same cycle. The checks then cover the sensor's kept messages (how many, and how long) and
 * every ball and player the parsers stored. Output written while parsing is captured and must be
 * printable lines only.
 */
#include "captured_streams.h"
#include "fuzz_targets.h"
#include "zero_separated.h"

#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_goalie_message_parser.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/ball_player_message_parser.h"
#include "zanto/audio/coach_audio_sensor.h"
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

using zanto::AudioMemory;
using zanto::CoachAudioSensor;

namespace {

typedef boost::shared_ptr<AudioMemory> MemoryPtr;

// Every parser gets the same memory pointer, so whatever any of them stores ends up in the single
// memory that checkMemory inspects.
template <typename Parser> void add(CoachAudioSensor &sensor, const MemoryPtr &memory) {
  sensor.addParser(CoachAudioSensor::ParserPtr(new Parser(memory)));
}

// Every item a teammate can say, as the team's coach hears them.
void addEveryParser(CoachAudioSensor &sensor, const MemoryPtr &memory) {
  add<zanto::BallMessageParser>(sensor, memory);
  add<zanto::PassMessageParser>(sensor, memory);
  add<zanto::InterceptMessageParser>(sensor, memory);
  add<zanto::GoalieMessageParser>(sensor, memory);
  add<zanto::OffsideLineMessageParser>(sensor, memory);
  add<zanto::DefenseLineMessageParser>(sensor, memory);
  add<zanto::WaitRequestMessageParser>(sensor, memory);
  add<zanto::PassRequestMessageParser>(sensor, memory);
  add<zanto::DribbleMessageParser>(sensor, memory);
  add<zanto::BallGoalieMessageParser>(sensor, memory);
  add<zanto::OnePlayerMessageParser>(sensor, memory);
  add<zanto::BallPlayerMessageParser>(sensor, memory);
  add<zanto::StaminaMessageParser>(sensor, memory);
  add<zanto::RecoveryMessageParser>(sensor, memory);
  // The three FreeMessageParser registrations differ only in their template argument, and each is
  // added as a separate parser.
  add<zanto::FreeMessageParser<9>>(sensor, memory);
  add<zanto::FreeMessageParser<5>>(sensor, memory);
  add<zanto::FreeMessageParser<1>>(sensor, memory);
}

// Fails if either coordinate is NaN or infinite.
bool isFinite(const zanto::Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Walks every stored ball and player. A single non-finite position, velocity or body value fails
// the input.
void checkMemory(const AudioMemory &memory) {
  for (const AudioMemory::Ball &ball : memory.ball()) {
    requireThat(isFinite(ball.pos) && isFinite(ball.vel), "a heard ball is finite");
  }
  for (const AudioMemory::Player &player : memory.player()) {
    requireThat(isFinite(player.pos) && std::isfinite(player.body), "a heard player is finite");
  }
}

} // namespace

void fuzzHeardMessage(const std::string &input) {
  // The memory is shared: the sensor's parsers hold it, and it is read back here after parsing.
  const MemoryPtr memory(new AudioMemory());
  CoachAudioSensor sensor;
  sensor.assignTeamName("TeamA");
  addEveryParser(sensor, memory);

  // Several messages of one cycle, each ended by a zero byte.
  CapturedStreams streams;
  // Every text is stamped SimTime(1, 0), so all of them count as one cycle. An empty input yields
  // no texts and parses nothing.
  for (const std::string &text : zeroSeparated(input)) {
    sensor.parsePlayerMessage(text.c_str(), zanto::SimTime(1, 0));
  }

  // The cap is 11 senders times the per-sender limit, however many texts came in.
  requireThat(sensor.messages().size() <= 11 * CoachAudioSensor::MAX_MESSAGES_PER_SENDER,
              "a cycle keeps a few messages per player");
  for (const CoachAudioSensor::Message &message : sensor.messages()) {
    requireThat(message.message.size() <= CoachAudioSensor::MAX_MESSAGE_LENGTH,
                "a kept message is not overly long");
  }
  checkMemory(*memory);
  // Checked last, so it covers everything written while the texts were parsed.
  requireThat(streams.onlyPrintableLines(), "the reader writes printable lines only");
}
