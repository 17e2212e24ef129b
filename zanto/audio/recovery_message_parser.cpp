#include "zanto/audio/recovery_message_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/rules/server_param.h"

#include <cassert>
#include <cstring>

namespace zanto {

RecoveryMessageParser::RecoveryMessageParser(const boost::shared_ptr<AudioMemory> &memory)
    : memory_(memory) {
  assert(memory_);
}

int RecoveryMessageParser::parse(int sender, const double &, const char *msg,
                                 const SimTime &current) {
  if (!msg || msg[0] != HEADER) {
    return 0;
  }
  if (strnlen(msg, ITEM_LENGTH) < ITEM_LENGTH) {
    reporter().error() << "RecoveryMessageParser::parse()"
                       << " Illegal message [" << PrintableText(msg) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "RecoveryMessageParser: Failed to decode Recovery Rate [%s]", msg);
    return -1;
  }

  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  if (rate == AudioCodec::ERROR_VALUE) {
    reporter().error() << "RecoveryMessageParser::parser()"
                       << " Failed to read recovery rate [" << PrintableText(msg + 1) << "]";
    debug_logger.logText(DebugLogger::SENSOR,
                         "RecoveryMessageParser: Failed to decode Recovery Rate [%s]", msg + 1);
    return -1;
  }

  const ServerParam &param = ServerParam::instance();
  debug_logger.logText(DebugLogger::SENSOR,
                       "RecoverMessageParser::parse() success! rate=%f recovery=%.3f", rate,
                       param.recover_min() + rate * (param.recover_init() - param.recover_min()));
  memory_->setHeardRecovery(sender, rate, current);
  return ITEM_LENGTH;
}

} // namespace zanto
