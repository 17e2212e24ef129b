#include "zanto/audio/stamina_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/rules/server_param.h"

#include <cassert>
#include <cstring>

namespace zanto {

StaminaMessageParser::StaminaMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int StaminaMessageParser::parse(int sender, const double &, const char *msg,
                                const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "StaminaMessageParser::parse()"
                       << " Illegal message [" << PrintableText(msg) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "StaminaMessageParser: Failed to decode Stamina Rate [%s]", msg);
    return -1;
  }

  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  // The error value of the codec lies far above the range and fails here too.
  if (rate < 0.0 || 1.00001 < rate) {
    reporter().error() << "StaminaMessageParser::parser()"
                       << " Failed to read stamina rate [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "StaminaMessageParser: Failed to decode Stamina Rate [%s]", msg + 1);
    return -1;
  }

  debug_logger.logText(DebugLogger::SENSOR,
                       "StaminaMessageParser::parse() success! rate=%f stamina=%.1f", rate,
                       rate * ServerParam::instance().stamina_max());
  memory_->setHeardStamina(sender, rate, current);
  return ITEM_LENGTH;
}

} // namespace zanto
