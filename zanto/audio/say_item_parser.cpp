/*
 * Implements the shared parsing of fixed-length say items. parse checks the header and that the
 * message does not end inside the item, then hands the whole item to the subclass's readItem and
 * turns its answer into the number of characters consumed, or -1. Each report helper writes an
 * error line and a debug record and returns false, so readItem can return its result directly.
 * readLine decodes a single-ratio line item and stores it through a member pointer into
 * AudioMemory.
 */
#include "zanto/audio/say_item_parser.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"

#include <cassert>
#include <cstring>

namespace zanto {

SayItemParser::SayItemParser(const boost::shared_ptr<AudioMemory> &memory, const SayItemForm &form)
    : memory_(memory), form_(form) {
  // memory() dereferences this pointer for every subclass, so a null one is refused here in debug
  // builds.
  assert(memory_);
}

int SayItemParser::parse(int sender, const double &, const char *msg, const SimTime &current) {
  // A null message or another header means this is not the kind; it returns 0 and reports nothing.
  if (!msg || msg[0] != form_.header) {
    return 0;
  }
  const std::size_t length = static_cast<std::size_t>(form_.length);
  // strnlen stops after length characters, so a long message is never scanned to its end. For a
  // five-character item in "g12", strnlen gives 3 < 5, and the item counts as cut.
  if (strnlen(msg, length) < length) {
    {
      // The inner scope closes the report line before broken() writes the debug record, keeping
      // the order broken() documents.
      ReportLine line = reporter().error();
      line << form_.cut_text << '[' << PrintableText(msg) << ']';
      if (form_.cut_with_length) {
        line << " len = " << std::strlen(msg);
      }
    }
    broken(msg);
    return -1;
  }
  // A complete item returns its length so the caller can step past it, for example 10 for a pass.
  return readItem(sender, msg, current) ? form_.length : -1;
}

bool SayItemParser::broken(const char *part) const {
  if (form_.broken_record) {
    debug_logger.logText(DebugLogger::SENSOR, form_.broken_record, part);
  }
  return false;
}

bool SayItemParser::cannotParse(const char *part, const char *what) const {
  reporter().error() << form_.name << "::parse() Failed to parse [" << PrintableText(part) << ']';
  debug_logger.logText(DebugLogger::SENSOR, "%s: Failed to decode %s Info [%s]", form_.name, what,
                       part);
  return false;
}

bool SayItemParser::cannotDecodeBall(const char *part) const {
  reporter().error() << "***ERROR*** " << form_.name << "::parse() Failed to decode ball ["
                     << PrintableText(part) << ']';
  debug_logger.logText(DebugLogger::SENSOR, "%s: Failed to decode Ball Info [%s]", form_.name,
                       part);
  return false;
}

bool SayItemParser::cannotReadRate(const char *part, const char *what) const {
  reporter().error() << form_.name << "::parser() Failed to read " << what << " ["
                     << PrintableText(part) << ']';
  // Unlike cannotParse, this uses the kind's own form text as the debug record, and writes none
  // when that text is null.
  return broken(part);
}

bool SayItemParser::readLine(int sender, const char *msg, const SimTime &current,
                             const LineItem &line) const {
  const double rate = AudioCodec::instance().decodeCharToPercentage(msg[1]);
  // Only the codec's exact error value is refused; any other ratio is mapped onto the line's span.
  if (rate == AudioCodec::ERROR_VALUE) {
    reporter().error() << form_.name << "::parse() Failed to read " << line.what;
    return broken(msg + 1);
  }
  const double x = line.min_x + line.span * rate;
  debug_logger.logText(DebugLogger::SENSOR, "%s success! x=%.1f rate=%.3f", line.decoded_record, x,
                       rate);
  (*memory_.*line.store)(sender, x, current);
  return true;
}

} // namespace zanto
