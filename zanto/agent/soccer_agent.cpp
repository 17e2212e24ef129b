/*
 * Binds an agent to its client, then hands the parsed command line to the subclass's configure,
 * whose answer init returns.
 */
#include "zanto/agent/soccer_agent.h"

#include "zanto/param/cmd_line_parser.h"

#include <cassert>

namespace zanto {

SoccerAgent::SoccerAgent() : client_(nullptr) {}

SoccerAgent::~SoccerAgent() = default;

bool SoccerAgent::init(BasicClient *client, int argc, const char *const *argv) {
  assert(client != nullptr);
  client_ = client;
  CmdLineParser cmd_parser(argc, argv, "");
  return configure(cmd_parser);
}

} // namespace zanto
