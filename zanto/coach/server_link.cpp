/*
 * Forwards liveness, stop and send calls to whichever client the lookup returns at that moment,
 * and does nothing when there is none.
 */
#include "zanto/coach/server_link.h"

#include "zanto/agent/basic_client.h"

namespace zanto {

bool ServerLink::alive() const {
  const BasicClient *bound = client();
  return bound != nullptr && bound->isAlive();
}

void ServerLink::stopRun() const {
  if (BasicClient *bound = client()) {
    bound->setAlive(false);
  }
}

int ServerLink::sendText(const std::string &text) const {
  BasicClient *bound = client();
  return bound != nullptr ? bound->sendText(text.c_str()) : 0;
}

} // namespace zanto
