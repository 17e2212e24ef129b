/*
 * Guards and sends the coach's commands. Each public operation first refuses while our side is
 * still NEUTRAL, then applies its own checks, and only then formats and sends through the server
 * link; sendCoachCommand renders a command object into one reused string stream. A player type
 * change is told to the event handler before any check, a freeform message after the send, with
 * its outcome. The tile count per time and the acknowledged tiles are kept in the gate itself.
 */
#include "zanto/coach/command_gate.h"

#include "zanto/coach/internal/game_prefix.h"
#include "zanto/coach/server_link.h"
#include "zanto/commands/coach_change_player_type_command.h"
#include "zanto/commands/coach_check_ball_command.h"
#include "zanto/commands/coach_eye_command.h"
#include "zanto/commands/coach_look_command.h"
#include "zanto/commands/coach_say_command.h"
#include "zanto/commands/coach_team_names_command.h"
#include "zanto/game/uniform_number.h"
#include "zanto/graphic/team_graphic.h"
#include "zanto/param/coach_config.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <sstream>

namespace zanto {

CommandGate::CommandGate(const CoachConfig &config, CoachWorldModel &world, const ServerLink &link,
                         const GameEventHandler &events)
    : config_(&config), world_(&world), link_(&link), events_(events),
      command_text_(std::make_unique<std::ostringstream>()) {}

CommandGate::~CommandGate() = default;

// Events are dropped when no handler was given.
void CommandGate::tell(const GameEvent &event) const {
  if (events_) {
    events_(event);
  }
}

int CommandGate::sendText(const std::string &text) {
  return link_->sendText(text);
}

bool CommandGate::sendCoachCommand(const CoachCommand &command) {
  // str("") empties the reused stream and clear() resets its error flags; without the clear, a
  // stream left failed by an earlier command would take no more text.
  command_text_->str(std::string());
  command_text_->clear();
  command.toStr(*command_text_);
  const std::string text = command_text_->str();
  // A command that renders nothing is not sent and counts as a failure.
  if (text.empty()) {
    return false;
  }
  return sendText(text) > 0;
}

bool CommandGate::refusedBeforeRegistration(const char *operation) const {
  // A side other than NEUTRAL is taken as registration; before it, the operation writes one
  // warning line naming itself.
  if (world_->ourSide() != NEUTRAL) {
    return false;
  }
  reporter_.warning() << GamePrefix{*config_, *world_} << " ***WARNING*** " << operation
                      << ": the server has not taken the init yet; nothing sent";
  return true;
}

// The change is told as it is asked for, before the guards: a program tells
// of it in the same order as of what the guards say.
bool CommandGate::doChangePlayerType(int unum, int type) {
  tell(GameEvent::playerTypeChange(world_->time(), unum, type));
  if (refusedBeforeRegistration("doChangePlayerType")) {
    return false;
  }
  if (!isUnum(unum)) {
    reporter_.error() << config_->team_name() << "coach: " << world_->time()
                      << " doChangePlayerType. Illegal player number = " << unum;
    return false;
  }
  // Types run from 0 to player_types() - 1: with 18 types, 17 passes and 18 is refused.
  if (type < 0 || type >= PlayerParam::instance().player_types()) {
    reporter_.error() << GamePrefix{*config_, *world_}
                      << "doChangePlayerType. Illegal player type = " << type;
    return false;
  }
  CoachChangePlayerTypeCommand command(unum, type);
  command.setReporter(reporter_);
  if (!sendCoachCommand(command)) {
    return false;
  }
  // The request is recorded, with the current time, only after a successful send.
  world_->typeChangeRequests().asked(unum, type, world_->time());
  return true;
}

bool CommandGate::doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs) {
  // Before registration every pair is still told, then one refusal line covers the whole list
  // rather than one per pair.
  if (world_->ourSide() == NEUTRAL) {
    for (const std::pair<int, int> &pair : pairs) {
      tell(GameEvent::playerTypeChange(world_->time(), pair.first, pair.second));
    }
    refusedBeforeRegistration("doChangePlayerTypes");
    return false;
  }
  bool sent = false;
  for (const std::pair<int, int> &pair : pairs) {
    sent = doChangePlayerType(pair.first, pair.second);
  }
  return sent;
}

bool CommandGate::doFreeform(const std::string &message) {
  // Sent first so that the told event carries the outcome.
  const bool sent = sendFreeform(message);
  tell(GameEvent::freeform(world_->time(), message, sent));
  return sent;
}

bool CommandGate::sendFreeform(const std::string &message) {
  if (refusedBeforeRegistration("doFreeform")) {
    return false;
  }
  const long max_length = ServerParam::instance().say_coach_msg_size();
  // A message must have 1 to say_coach_msg_size characters.
  if (message.empty() || static_cast<long>(message.size()) > max_length) {
    reporter_.warning() << GamePrefix{*config_, *world_}
                        << " ***WARNING** invalid free form message length = " << message.size();
    return false;
  }
  // Below version 7 the message goes as a plain say command and only play-on blocks it; from 7 on
  // it is wrapped as freeform and the world model decides whether it may go now.
  if (config_->version() < 7.0) {
    // The old protocol has no freeform windows, only silence during play on.
    if (world_->playMode().kind() == PlayOn) {
      reporter_.warning() << GamePrefix{*config_, *world_}
                          << " ***WARNING*** cannot send message while playon. ";
      return false;
    }
    // Counted before the send, so the count grows even when the send then fails.
    world_->countFreeformSent();
    return sendCoachCommand(CoachSayCommand(message));
  }
  if (!world_->freeformAllowedNow()) {
    reporter_.warning() << GamePrefix{*config_, *world_}
                        << " ***WARNING*** cannot send freeform now. ";
    return false;
  }
  world_->countFreeformSent();
  return sendText("(say (freeform \"" + message + "\"))") > 0;
}

bool CommandGate::doTeamGraphicTile(int x, int y, const TeamGraphic &graphic) {
  if (refusedBeforeRegistration("doTeamGraphicTile")) {
    return false;
  }
  // Refused and failed sends count too: the limit is on attempts per time.
  if (countTileSend() > config_->max_team_graphic_per_cycle()) {
    return false;
  }
  const TeamGraphic::ConstTilePtr tile = graphic.findTile(x, y);
  if (!tile) {
    reporter_.warning() << GamePrefix{*config_, *world_} << " ***WARNING*** The xpm tile (" << x
                        << "," << y << ") does not found in the team graphic.";
    return false;
  }
  std::ostringstream os;
  os << "(team_graphic (" << x << " " << y << " " << *tile << "))";
  return sendText(os.str()) > 0;
}

int CommandGate::countTileSend() {
  const SimTime &now = world_->clock().now();
  // A new time restarts the count, so the first call at each time returns 1.
  if (tile_time_ != now) {
    tile_count_ = 0;
  }
  tile_time_ = now;
  return ++tile_count_;
}

bool CommandGate::doEyeMode(bool on) {
  if (refusedBeforeRegistration("doEyeMode")) {
    return false;
  }
  return sendCoachCommand(CoachEyeCommand(on));
}

bool CommandGate::doLookRequest() {
  if (refusedBeforeRegistration("doLookRequest")) {
    return false;
  }
  return sendCoachCommand(CoachLookCommand());
}

bool CommandGate::doTeamNamesRequest() {
  if (refusedBeforeRegistration("doTeamNamesRequest")) {
    return false;
  }
  return sendCoachCommand(CoachTeamNamesCommand());
}

bool CommandGate::doBallCheck() {
  if (refusedBeforeRegistration("doBallCheck")) {
    return false;
  }
  return sendCoachCommand(CoachCheckBallCommand());
}

} // namespace zanto
