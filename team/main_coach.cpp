#include "team/tarvo_coach.h"

#include "zanto/agent/basic_client.h"
#include "zanto/agent/termination_signal.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// The process's one agent, reached by the termination path below.
TarvoCoach agent;

const int TERMINATED_STATUS = 1;

// The handler itself only records the signal. SA_RESTART keeps output and
// other calls running when a signal lands inside them; the loop's select is
// interrupted all the same. A failure is reported with the caller's line.
bool installHandler(int signal_number, int line) {
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = &zanto::TerminationSignal::record;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(signal_number, &action, nullptr) == 0) {
    return true;
  }
  const int error = errno;
  const char *slash = std::strrchr(__FILE__, '/');
  std::cerr << (slash != nullptr ? slash + 1 : __FILE__) << ": " << line
            << ": could not set signal handler: " << std::strerror(error) << std::endl;
  return false;
}

// What a termination signal leads to, done outside the handler.
int carryOutTermination() {
  std::cerr << "Killed. Exiting..." << std::endl;
  agent.finish();
  return TERMINATED_STATUS;
}

} // namespace

int main(int argc, char **argv) {
  if (!installHandler(SIGINT, __LINE__) || !installHandler(SIGTERM, __LINE__) ||
      !installHandler(SIGHUP, __LINE__)) {
    return TERMINATED_STATUS;
  }
  zanto::BasicClient client;
  const bool configured = agent.init(&client, argc, argv);
  if (zanto::TerminationSignal::isRecorded()) {
    return carryOutTermination();
  }
  if (!configured) {
    return 1;
  }
  client.run(&agent);
  if (zanto::TerminationSignal::isRecorded()) {
    return carryOutTermination();
  }
  return agent.exitStatus();
}
