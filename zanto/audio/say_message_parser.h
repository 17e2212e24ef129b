#ifndef ZANTO_AUDIO_SAY_MESSAGE_PARSER_H
#define ZANTO_AUDIO_SAY_MESSAGE_PARSER_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/sim_time.h"

namespace zanto {

/// Reads one kind of item of a team say message, recognised by its header
/// character, and stores what it decodes in the audio memory it was given.
class SayMessageParser {
public:
  virtual ~SayMessageParser();

  virtual char header() const = 0;

  /// msg runs from this item's header to the end of the heard message.
  /// Returns 0 when msg is not this kind, -1 when the item is broken (nothing
  /// of it stored), else the number of characters the item occupies.
  virtual int parse(int sender, const double &dir, const char *msg, const SimTime &current) = 0;

  /// Where broken items are reported; a sensor hands its own to the parsers it holds.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

protected:
  const Reporter &reporter() const { return reporter_; }

private:
  Reporter reporter_;
};

} // namespace zanto

#endif
