#ifndef ZANTO_AUDIO_SAY_ITEM_PARSER_H
#define ZANTO_AUDIO_SAY_ITEM_PARSER_H

#include "zanto/audio/say_message_parser.h"

#include <boost/shared_ptr.hpp>

namespace zanto {

class AudioMemory;

/// What a say-message item kind is called and how it words the report on an
/// item that the end of the message cuts short.
struct SayItemForm {
  /// The parser's class name, which starts its report lines.
  const char *name;
  char header;
  /// Characters of the item, its header included.
  int length;
  /// The report line on a cut item up to the item, which follows in brackets.
  const char *cut_text;
  /// Whether " len = " and the length of what is there end that line.
  bool cut_with_length;
  /// The debug record of a broken item; its "%s" takes the broken part. None when null.
  const char *broken_record;
};

/// An item that tells where a line of the team stands across the field: one
/// character, the ratio of the span from min_x to min_x + span.
struct LineItem {
  double min_x;
  double span;
  /// Ends the report line on a broken ratio, such as "defense line".
  const char *what;
  /// Starts the debug record of a decoded line.
  const char *decoded_record;
  void (AudioMemory::*store)(int sender, double x, const SimTime &current);
};

/// The shared body of the say-message parsers, whose items have a fixed
/// length: recognising the header, refusing a cut item, and the reports on a
/// broken one. Each kind adds only how its characters decode and where they
/// are stored.
class SayItemParser : public SayMessageParser {
public:
  char header() const final { return form_.header; }
  int parse(int sender, const double &dir, const char *msg, const SimTime &current) final;

protected:
  SayItemParser(const boost::shared_ptr<AudioMemory> &memory, const SayItemForm &form);

  /// Decodes the complete item at msg (its header first) and stores it. False
  /// when a part of it is broken: that part is reported and nothing stored.
  virtual bool readItem(int sender, const char *msg, const SimTime &current) = 0;

  AudioMemory &memory() const { return *memory_; }

  /// "<name>::parse() Failed to parse [part]", and the debug record
  /// "<name>: Failed to decode <what> Info [part]".
  bool cannotParse(const char *part, const char *what) const;
  /// "***ERROR*** <name>::parse() Failed to decode ball [part]", and the
  /// debug record "<name>: Failed to decode Ball Info [part]".
  bool cannotDecodeBall(const char *part) const;
  /// "<name>::parser() Failed to read <what> [part]", and the kind's debug record.
  bool cannotReadRate(const char *part, const char *what) const;

  /// Reads and stores the line item at msg.
  bool readLine(int sender, const char *msg, const SimTime &current, const LineItem &line) const;

private:
  /// Writes the kind's debug record of a broken part, after its report line; answers false.
  bool broken(const char *part) const;

  boost::shared_ptr<AudioMemory> memory_;
  SayItemForm form_;
};

} // namespace zanto

#endif
