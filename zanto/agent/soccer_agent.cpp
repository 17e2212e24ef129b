#include "zanto/agent/soccer_agent.h"

namespace zanto {

SoccerAgent::SoccerAgent() : client_(nullptr) {}

SoccerAgent::~SoccerAgent() = default;

} // namespace zanto
