#ifndef REPLAY_REPLAY_PROGRAM_H
#define REPLAY_REPLAY_PROGRAM_H

#include "replay/replay_options.h"

#include <iosfwd>

namespace replay {

/// zanto_replay's work: read the game log (and the stamina log), write the
/// page, and say in a line or two what it holds, or in one line what went
/// wrong. A log that cannot be read leaves no page behind.
class ReplayProgram {
public:
  /// The exit status: 0 when the page was written, 1 when a file could not
  /// be read or written, 2 for a command line that could not be understood.
  static int run(const ReplayOptions &options, std::ostream &out, std::ostream &err);
};

} // namespace replay

#endif
