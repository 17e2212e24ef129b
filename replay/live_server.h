#ifndef REPLAY_LIVE_SERVER_H
#define REPLAY_LIVE_SERVER_H

#include "replay/replay_options.h"

#include <iosfwd>

namespace replay {

/// zanto_replay --live: follows the logs as they are written and serves the
/// page to browsers.
class LiveServer {
public:
  static int run(const ReplayOptions &options, std::ostream &out, std::ostream &err);
};

} // namespace replay

#endif
