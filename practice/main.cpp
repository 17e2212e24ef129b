// practice_server: a stand-in for the soccer simulator server, so that an
// online coach can be run, shown and tested without the real server.

#include "practice/parameters/option_reader.h"
#include "practice/practice_server.h"

#include <csignal>
#include <iostream>

namespace {

// Set by the termination signals; the server then ends the game cleanly and
// prints its summary.
volatile std::sig_atomic_t stop_requested = 0;

void requestStop(int) {
  stop_requested = 1;
}

bool installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    if (sigaction(signal_number, &action, nullptr) != 0) {
      return false;
    }
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  practice::ServerOptions options;
  practice::OptionReader reader;
  std::string error;
  if (!reader.read(argc, argv, options, error)) {
    std::cerr << "practice_server: " << error << " (see --help)" << std::endl;
    return 1;
  }
  if (options.help) {
    std::cout << practice::OptionReader::helpText();
    return 0;
  }
  practice::ParameterSets params;
  if (!practice::PracticeServer::prepareParameters(options, params, error)) {
    std::cerr << "practice_server: " << error << std::endl;
    return 1;
  }
  if (!installSignalHandlers()) {
    std::perror("sigaction");
    return 1;
  }
  practice::PracticeServer server(options, params);
  return server.run(stop_requested);
}
