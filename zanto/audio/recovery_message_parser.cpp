/*
 * Parses the recovery item: the one character after the header decodes to a ratio, which is stored
 * unchanged for the sender. The recovery value itself is computed only for the debug record, from
 * recover_min and recover_init.
 */
#include "zanto/audio/recovery_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/server_param.h"

namespace zanto {

RecoveryMessageParser::RecoveryMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : SayItemParser(memory, {"RecoveryMessageParser", HEADER, ITEM_LENGTH,
                             "RecoveryMessageParser::parse() Illegal message ", false,
                             "RecoveryMessageParser: Failed to decode Recovery Rate [%s]"}) {}

bool RecoveryMessageParser::readItem(int sender, const char *msg, const SimTime &current) {
  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  // Only the codec's exact error value counts as a failure; any other ratio is stored without the
  // range test the stamina parser makes.
  if (rate == AudioCodec::ERROR_VALUE) {
    return cannotReadRate(msg + 1, "recovery rate");
  }
  const ServerParam &param = ServerParam::instance();
  // The logged recovery interpolates linearly: a ratio of 0 logs recover_min, and 1 logs
  // recover_init.
  debug_logger.logText(DebugLogger::SENSOR,
                       "RecoverMessageParser::parse() success! rate=%f recovery=%.3f", rate,
                       param.recover_min() + rate * (param.recover_init() - param.recover_min()));
  memory().setHeardRecovery(sender, rate, current);
  return true;
}

} // namespace zanto
