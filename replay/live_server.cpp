#include "replay/live_server.h"

#include <ostream>

namespace replay {

int LiveServer::run(const ReplayOptions &, std::ostream &, std::ostream &err) {
  err << "zanto_replay: live mode is not built yet" << std::endl;
  return 1;
}

} // namespace replay
