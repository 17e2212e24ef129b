#include "example_coach.h"

#include <zanto/diagnostics/printable_text.h>
#include <zanto/game/play_mode_state.h>
#include <zanto/game/side.h>

#include <iostream>
#include <sstream>

namespace {

zanto::Side theirSide(zanto::Side ours) {
  return ours == zanto::LEFT ? zanto::RIGHT : zanto::LEFT;
}

} // namespace

void ExampleCoach::onGameEvent(const zanto::GameEvent &event) {
  if (const auto *found = event.get<zanto::GameEvent::OpponentTypeDetermined>()) {
    std::cout << event.time << ' ' << zanto::PrintableText(world().ourTeam().name())
              << " Coach: determined opponent " << found->unum << " type = " << found->type
              << std::endl;
  } else if (const auto *restarted = event.get<zanto::GameEvent::OpponentTypeRestarted>()) {
    std::cout << event.time << ' ' << zanto::PrintableText(world().ourTeam().name())
              << " Coach: no player type for opponent " << restarted->unum << ". restart analysis."
              << std::endl;
  }
}

void ExampleCoach::decide() {
  printCycle();
  tellScore();
}

// One line per cycle: the time, the play mode, the ball and the opponents' player types as
// far as they are known ('?' for a substituted player whose new type is not found out yet).
void ExampleCoach::printCycle() const {
  const zanto::CoachWorldModel &w = world();
  std::cout << config().team_name() << " example: " << w.time() << " "
            << zanto::playModeName(w.playMode().kind()) << " ball (" << w.ball().pos.x << ", "
            << w.ball().pos.y << ") opponent types";
  for (int unum = 1; unum <= 11; ++unum) {
    const int type = w.playerTypeOf(theirSide(w.ourSide()), unum);
    std::cout << ' ';
    if (type < 0) {
      std::cout << '?';
    } else {
      std::cout << type;
    }
  }
  std::cout << std::endl;
}

// A freeform message reaches every player of the team; the server allows only a few of
// them, so the coach speaks only when it has news and the world model says it may.
void ExampleCoach::tellScore() {
  const std::string message = scoreMessage();
  if (message == last_told_ || !world().freeformAllowedNow()) {
    return;
  }
  if (doFreeform(message)) {
    last_told_ = message;
    std::cout << config().team_name() << " example: " << world().time() << " told the players "
              << message << std::endl;
  }
}

// "(score OURS THEIRS)", in the characters a team message may use.
std::string ExampleCoach::scoreMessage() const {
  const zanto::PlayModeState &mode = world().playMode();
  const bool left = world().ourSide() != zanto::RIGHT;
  std::ostringstream os;
  os << "(score " << (left ? mode.scoreLeft() : mode.scoreRight()) << ' '
     << (left ? mode.scoreRight() : mode.scoreLeft()) << ')';
  return os.str();
}
