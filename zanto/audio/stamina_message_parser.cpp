/*
 * Parses the stamina item: the one character after the header decodes to a ratio, which must lie
 * in 0..1 before it is stored for the sender. The stamina itself, the ratio times stamina_max,
 * appears only in the debug record.
 */
#include "zanto/audio/stamina_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/server_param.h"

namespace zanto {

StaminaMessageParser::StaminaMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"StaminaMessageParser", HEADER, ITEM_LENGTH,
                             "StaminaMessageParser::parse() Illegal message ", false,
                             "StaminaMessageParser: Failed to decode Stamina Rate [%s]"}) {}

bool StaminaMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  // The error value of the codec lies far above the range and fails here too.
  if (rate < 0.0 || 1.00001 < rate) {
    return cannotReadRate(msg + 1, "stamina rate");
  }
  debug_logger.logText(DebugLogger::SENSOR,
                       "StaminaMessageParser::parse() success! rate=%f stamina=%.1f", rate,
                       rate * ServerParam::instance().stamina_max());
  memory().setHeardStamina(sender, rate, current);
  return true;
}

} // namespace zanto
