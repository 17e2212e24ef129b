/*
 * A coach that only connects and listens. configure fills team name, host and port from the
 * command line; handleConnect connects and sends the init command with protocol version 9.4;
 * handleMessage prints each text received; finish, also run on shutdown, says goodbye while the
 * client is alive. Errors go to standard error, and an empty host or a failed init clears the
 * client's alive flag.
 */
#include "team/stand_in_coach.h"

#include "zanto/agent/basic_client.h"
#include "zanto/param/bool_switch.h"
#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/param_map.h"

#include <iostream>
#include <sstream>

namespace {

const double PROTOCOL_VERSION = 9.4;
const int WAIT_INTERVAL_MSEC = 50;

} // namespace

StandInCoach::StandInCoach() : team_name_("VESKAR_base"), host_("localhost"), port_(6002) {}

bool StandInCoach::configure(zanto::CmdLineParser &cmd_parser) {
  bool help = false;
  zanto::ParamMap system_options("System options");
  system_options.add()("help", "", zanto::BoolSwitch(&help), "print help message.");
  zanto::ParamMap coach_options("Coach options");
  coach_options.add()("team_name", "t", &team_name_, "");
  coach_options.add()("host", "h", &host_, "");
  coach_options.add()("port", "", &port_, "");
  // System options are parsed first so that help can print both tables and stop before the coach
  // options are read.
  cmd_parser.parse(system_options);
  if (help) {
    system_options.printHelp(std::cout, true);
    coach_options.printHelp(std::cout, true);
    client()->setAlive(false);
    return false;
  }
  cmd_parser.parse(coach_options);
  return true;
}

bool StandInCoach::handleConnect() {
  if (host_.empty()) {
    std::cerr << team_name_ << " coach: ***ERROR*** coach: server host name is empty" << std::endl;
    client()->setAlive(false);
    return false;
  }
  // A failed connection is reported but still returns true, and the alive flag is left as it was.
  if (!client()->connectTo(host_.c_str(), port_, WAIT_INTERVAL_MSEC)) {
    std::cerr << team_name_ << " coach: ***ERROR*** Failed to connect." << std::endl;
    return true;
  }
  std::ostringstream init;
  init << "(init " << team_name_ << " (version " << PROTOCOL_VERSION << "))";
  if (client()->sendText(init.str().c_str()) <= 0) {
    std::cerr << team_name_ << " coach: Failed to init coach..." << std::endl;
    client()->setAlive(false);
  }
  return true;
}

void StandInCoach::handleMessage() {
  // Reads and prints texts until receiveText returns zero or less.
  while (client()->receiveText() > 0) {
    std::cout << team_name_ << " coach: " << client()->receivedText() << std::endl;
  }
}

void StandInCoach::handleTimeout(int, int) {
  // Waiting is all this coach does between messages.
}

void StandInCoach::handleShutdown() {
  finish();
}

bool StandInCoach::isConnected() const {
  return client() != nullptr && client()->isAlive();
}

void StandInCoach::finish() {
  // Clearing the alive flag after the goodbye keeps a second finish from sending it again.
  if (isConnected()) {
    client()->sendText("(bye)");
    client()->setAlive(false);
  }
  std::cout << team_name_ << " coach: finished." << std::endl;
}
