#ifndef EXAMPLE_COACH_H
#define EXAMPLE_COACH_H

#include <zanto/coach/coach_agent.h>

#include <string>

/// A small coach of a team's own. The library registers it with the server, keeps the time
/// and the world model, and calls decide() once for every new simulation time. This coach
/// prints what it sees each cycle and tells its players the score whenever it changes.
class ExampleCoach : public zanto::CoachAgent {
protected:
  void decide() override;
  // --help starts with this line and describes every option.
  std::string usageLine() const override { return "Usage: example_coach [options]"; }
  zanto::OptionHelp optionHelp() const override { return zanto::OptionHelp::Described; }
  // The library tells what it finds out as events; this coach prints the opponent types.
  void onGameEvent(const zanto::GameEvent &event) override;

private:
  void printCycle() const;
  void tellScore();
  std::string scoreMessage() const;

  std::string last_told_;
};

#endif
