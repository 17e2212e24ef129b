#ifndef ZANTO_COACH_COACH_PRESENTATION_H
#define ZANTO_COACH_COACH_PRESENTATION_H

#include "zanto/param/coach_config.h"
#include "zanto/world/game_event.h"

#include <string>

namespace zanto {

/// How a coach program presents itself: how its help reads, and what it
/// tells of the game's events. The library prints nothing of an event itself.
class CoachPresentation {
public:
  virtual ~CoachPresentation() = default;

protected:
  /// How the options are described in the help. The library's own help leaves the
  /// descriptions empty; a program may describe every option.
  virtual OptionHelp optionHelp() const { return OptionHelp::Bare; }
  /// The line the help starts with, such as "Usage: PROGRAM [options]"; none when empty.
  virtual std::string usageLine() const { return std::string(); }
  /// Called at the moment an event happens, so that what the program prints
  /// of it falls in place among the library's own reports.
  virtual void onGameEvent(const GameEvent & /*event*/) {}
};

} // namespace zanto

#endif
