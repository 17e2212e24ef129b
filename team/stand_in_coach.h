#ifndef TEAM_STAND_IN_COACH_H
#define TEAM_STAND_IN_COACH_H

#include "zanto/agent/soccer_agent.h"

#include <string>

/// A minimal coach: reads where the server is, registers with it and prints
/// every message it hears, until it is stopped.
class StandInCoach : public zanto::SoccerAgent {
public:
  StandInCoach();

  /// Says goodbye while the connection is alive, then prints the finish line.
  void finish();

protected:
  bool configure(zanto::CmdLineParser &cmd_parser) override;
  bool handleConnect() override;
  void handleMessage() override;
  void handleTimeout(int timeout_count, int waited_msec) override;
  void handleShutdown() override;

private:
  bool isConnected() const;

  std::string team_name_;
  std::string host_;
  int port_;
};

#endif
