/*
 * Plays a whole practice game against a server started in synchronous mode, with only a TeamA
 * coach connected. The coach client registers, then sends the caller's commands once the server
 * confirms it on the left. It answers every think message, leaves when the referee announces
 * time_over, and then returns the server's exit status and output.
 */
#include "scripted_game.h"

#include "server_harness.h"

#include <unistd.h>

namespace practice_test {

ScriptedGame playScriptedGame(const std::vector<std::string> &server_options,
                              const std::vector<std::string> &commands) {
  ScriptedGame game;
  ServerProcess server;
  // --synch always comes first; the caller's options are appended after it.
  std::vector<std::string> options{"--synch"};
  options.insert(options.end(), server_options.begin(), server_options.end());
  // When the server fails to start, only its output is filled in and no client ever connects.
  if (!server.start(options)) {
    game.output = server.process().output();
    return game;
  }
  UdpClient coach;
  coach.sendTo(server.port(), "(init TeamA (version 19))");
  std::string text;
  bool registered = false;
  while (coach.receive(text, 10000)) {
    // The commands are sent only once, right after the left-side registration is confirmed.
    if (!registered && text == "(init l ok)") {
      registered = true;
      for (const std::string &command : commands) {
        coach.send(command);
      }
    } else if (text == "(think)") {
      // Each think is answered with done so the synchronous server can go on to the next cycle.
      coach.send("(done)");
    } else if (text.find(" referee time_over)") != std::string::npos) {
      game.reached_time_over = true;
      coach.send("(bye)");
      break;
    }
  }
  game.status = server.process().wait(20000);
  game.output = server.process().output();
  return game;
}

// Adding the process id keeps files from test processes that run at the same time apart.
std::string temporaryFile(const std::string &name) {
  return "/tmp/practice_record_test_" + std::to_string(::getpid()) + "_" + name;
}

} // namespace practice_test
