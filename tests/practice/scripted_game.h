#ifndef TESTS_PRACTICE_SCRIPTED_GAME_H
#define TESTS_PRACTICE_SCRIPTED_GAME_H

#include <string>
#include <vector>

namespace practice_test {

/// What a scripted game left behind.
struct ScriptedGame {
  int status = -1;    // the server's exit status, -1 when it did not end
  std::string output; // the server's standard output and error
  bool reached_time_over = false;
};

/// Plays a whole game on the practice server in synchronous mode with the
/// given options and one coach of TeamA (protocol version 19) that sends the
/// commands right after registering, answers every think and says goodbye
/// at time_over.
ScriptedGame playScriptedGame(const std::vector<std::string> &server_options,
                              const std::vector<std::string> &commands);

/// A path for a temporary file of this test process.
std::string temporaryFile(const std::string &name);

} // namespace practice_test

#endif
