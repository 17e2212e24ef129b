// zanto_replay: a web page that plays back a match from its game log.
#include "replay/replay_options.h"
#include "replay/replay_program.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return replay::ReplayProgram::run(replay::ReplayOptions::parse(args), std::cout, std::cerr);
}
