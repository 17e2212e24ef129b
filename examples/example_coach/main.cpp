// The program's entry: one coach, one client loop.

#include "example_coach.h"

#include <zanto/agent/basic_client.h>
#include <zanto/agent/termination_signal.h>

#include <csignal>

int main(int argc, char **argv) {
  // The handler only records the signal; the loop stops at its next turn.
  std::signal(SIGINT, &zanto::TerminationSignal::record);
  std::signal(SIGTERM, &zanto::TerminationSignal::record);

  static ExampleCoach coach;
  zanto::BasicClient client;
  if (!coach.init(&client, argc, argv)) {
    return 1; // help was asked for, or the options stopped the program
  }
  client.run(&coach);
  if (zanto::TerminationSignal::isRecorded()) {
    coach.finish(); // says goodbye to the server and prints the finish line
    return 1;
  }
  // 0 after the game's end, 2 when the coach never registered, 3 when the
  // server went silent after registration.
  return coach.exitStatus();
}
