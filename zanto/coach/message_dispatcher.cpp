/*
 * Acts on parsed server messages. dispatch visits the message variant and calls the on overload
 * that matches its kind. Global views and heard messages carry a cycle, which goes through
 * moveClock: the cycle must have been read, must lie within a game and must be plausible. Only
 * then is the plausibility check told of the step and the world clock advanced. admissible and
 * startsNewTime repeat those checks without reporting or changing state, so a caller can ask
 * before dispatching. Whatever the world model learns goes out through tell.
 */
#include "zanto/coach/message_dispatcher.h"

#include "zanto/coach/coach_setup.h"
#include "zanto/coach/command_gate.h"
#include "zanto/coach/internal/game_prefix.h"
#include "zanto/coach/server_session.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <optional>
#include <string>

namespace zanto {

namespace {

// Far beyond any game; a time past it would overflow the time arithmetic.
const long MAX_CYCLE = 1000000000;

// Servers send their parameters to clients of this protocol version on.
const double PARAMETERS_SENT_FROM_VERSION = 7.0;

// Both ends count: 0 and MAX_CYCLE are accepted, while -1 and MAX_CYCLE + 1 are not.
bool withinGame(long cycle) {
  return 0 <= cycle && cycle <= MAX_CYCLE;
}

} // namespace

// Setup, world, gate and session are held by reference, so each must outlive the dispatcher. The
// event handler is copied, and config_ is taken once from the setup.
MessageDispatcher::MessageDispatcher(const CoachSetup &setup, CoachWorldModel &world,
                                     CommandGate &gate, ServerSession &session,
                                     const GameEventHandler &events)
    : setup_(setup), config_(setup.config()), world_(world), gate_(gate), session_(session),
      events_(events) {}

// The two sensors owned here get the same reporter as the dispatcher.
void MessageDispatcher::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  visual_sensor_.setReporter(reporter);
  audio_sensor_.setReporter(reporter);
}

// When no handler is set, the event is dropped.
void MessageDispatcher::tell(const GameEvent &event) const {
  if (events_) {
    events_(event);
  }
}

// std::visit needs one on overload for each alternative of ServerMessage; a kind without one does
// not compile.
void MessageDispatcher::dispatch(const ServerMessage &message) {
  std::visit([this](const auto &kind) { on(kind); }, message);
}

// ---------------------------------------------------------------------------
// The clock

bool MessageDispatcher::admissible(const MessageTime &time, bool is_view) const {
  // These are the same three checks as in moveClock, in the same order. Here plausible() is only
  // asked; refused() and taken() are never called, so asking changes nothing.
  return time.read && withinGame(time.cycle) &&
         plausibility_.plausible(world_.clock().now().cycle, time.cycle, is_view,
                                 ServerParam::instance().simulator_step());
}

// Only global views and heard messages carry a cycle; every other kind gives false.
bool MessageDispatcher::startsNewTime(const ServerMessage &message) const {
  if (const auto *view = std::get_if<GlobalViewMessage>(&message)) {
    // A view held back behind a later one moves nothing.
    return admissible(view->time, true) && view->time.cycle >= world_.seeTime().cycle &&
           world_.clockMovesOn(view->time.cycle, true);
  }
  if (const auto *heard = std::get_if<HeardMessage>(&message)) {
    return admissible(heard->time, false) && world_.clockMovesOn(heard->time.cycle, false);
  }
  return false;
}

// Each failed check is reported and returns false before the clock moves. Only an implausible
// cycle is also recorded, through refused().
bool MessageDispatcher::moveClock(const char *text, const MessageTime &time, bool is_view) {
  if (!time.read) {
    reporter_.error() << config_.team_name() << " coach:" << world_.time()
                      << " ***ERROR*** failed to parse time msg=[" << PrintableText(text) << "]";
    return false;
  }
  if (!withinGame(time.cycle)) {
    reporter_.error() << config_.team_name() << " coach:" << world_.time()
                      << " ***ERROR*** time out of range msg=[" << PrintableText(text) << "]";
    return false;
  }
  // This is the clock's cycle before the move, used both to judge the new cycle and to record the
  // step.
  const long clock_cycle = world_.clock().now().cycle;
  if (!plausibility_.plausible(clock_cycle, time.cycle, is_view,
                               ServerParam::instance().simulator_step())) {
    plausibility_.refused(time.cycle);
    reporter_.warning() << GamePrefix{config_, world_}
                        << " ***WARNING*** the server's clock cannot be at cycle " << time.cycle
                        << " yet; message ignored: [" << PrintableText(text) << "]";
    return false;
  }
  // The accepted step from clock_cycle to time.cycle is recorded, then the world clock moves.
  // Views pass true here and heard messages pass false.
  plausibility_.taken(clock_cycle, time.cycle);
  world_.advanceClock(time.cycle, is_view);
  return true;
}

// ---------------------------------------------------------------------------
// Registration

void MessageDispatcher::on(const InitAnswer &message) {
  // Once our side is known, an init answer is a stray: it is reported where a
  // report is due, and the game goes on.
  const bool registered = session_.isRegistered();
  // readInit leaves the letter as '\0' when the text does not read as "(init <letter> ...". Before
  // registration that ends the run; after it, the stray is dropped without a report.
  if (message.side_letter == '\0') {
    if (!registered) {
      session_.endRun();
    }
    return;
  }
  // Any letter other than 'l' or 'r' maps to NEUTRAL, and NEUTRAL is treated as an unexpected
  // answer.
  const Side side = message.side_letter == 'l'   ? LEFT
                    : message.side_letter == 'r' ? RIGHT
                                                 : NEUTRAL;
  if (side == NEUTRAL) {
    reporter_.error() << GamePrefix{config_, world_} << " received unexpected init message. "
                      << PrintableText(message.text);
    if (!registered) {
      session_.endRun();
    }
    return;
  }
  // The side is stored and the session told first. The parameter expectation, debug log and team
  // name for hearing follow, and the game is opened last.
  world_.assignOurSide(side);
  session_.registered();
  // From protocol version 7.0 on, the world model expects parameter messages from the server; an
  // older version expects none.
  if (config_.version() >= PARAMETERS_SENT_FROM_VERSION) {
    world_.parameters().expectFromServer();
  }
  if (config_.debug()) {
    setup_.openDebugLog();
  }
  // The audio sensor learns the team name only when hearing is switched on.
  if (config_.hear_say()) {
    audio_sensor_.assignTeamName(config_.team_name());
  }
  session_.openGame();
}

// Every error or warning is reported and handed to the session. Only a recognised type change
// refusal goes on to an event.
void MessageDispatcher::on(const RefusalMessage &message) {
  reporter_.error() << GamePrefix{config_, world_} << " recv " << PrintableText(message.text);
  session_.refused(message.text);
  if (message.type_change_refusal.empty()) {
    return;
  }
  // The server answers the changes in order, and a refusal names no player.
  const std::optional<TypeChangeRequests::Request> asked =
      world_.typeChangeRequests().refused(world_.time());
  // When no pending request is known, the event carries unum 0 and type -1.
  tell(GameEvent::typeChangeRefused(world_.time(), asked ? asked->unum : 0,
                                    asked ? asked->type : -1,
                                    std::string(message.type_change_refusal)));
}

// ---------------------------------------------------------------------------
// The game

void MessageDispatcher::on(const GlobalViewMessage &message) {
  // A view held back behind a later one belongs to a step already past; it
  // must not turn the clock back.
  const MessageTime &time = message.time;
  // Only a read, non-negative cycle older than the last view is passed over. For example, with the
  // view time at 120, a view of 118 stops here. An unread time falls through to moveClock, which
  // reports it.
  if (time.read && 0 <= time.cycle && time.cycle < world_.seeTime().cycle) {
    world_.passOverOlderView(SimTime(time.cycle, 0));
    return;
  }
  if (!moveClock(message.text, time, true)) {
    return;
  }
  // The view is parsed for the clock's time after the move. If the sensor's time does not end up
  // equal to it, the view was not taken for this time and nothing is absorbed.
  const SimTime &now = world_.clock().now();
  visual_sensor_.parseAfterTime(message.view, config_.version(), now);
  if (visual_sensor_.time() != now) {
    return;
  }
  // Each event the world model derives from the view is passed on in the order given.
  for (const GameEvent &event : world_.absorbVisual(visual_sensor_, now)) {
    tell(event);
  }
}

void MessageDispatcher::on(const HeardMessage &message) {
  // A heard message moves the time on, but never counts up stopped time.
  if (!moveClock(message.text, message.time, false)) {
    return;
  }
  // The sender class comes from readHeard. Referee carries the mode words, Player is a sender word
  // starting "(p", Other is any other word, and Missing means no word followed the time.
  switch (message.sender) {
  case HeardMessage::Sender::Missing:
    reporter_.error() << GamePrefix{config_, world_} << " Error. failed to parse audio sender. ["
                      << PrintableText(message.text);
    break;
  case HeardMessage::Sender::Referee:
    onRefereeCall(message);
    break;
  case HeardMessage::Sender::Player:
    // A player's message is parsed, and heard stamina taken, only with hearing switched on;
    // otherwise it is dropped.
    if (config_.hear_say()) {
      audio_sensor_.parsePlayerMessage(message.text, world_.clock().now());
      world_.takeHeardStamina();
    }
    break;
  case HeardMessage::Sender::Other:
    break;
  }
}

void MessageDispatcher::onRefereeCall(const HeardMessage &message) {
  if (message.referee_words.empty()) {
    reporter_.error() << GamePrefix{config_, world_} << " ***ERROR*** Failed to scan playmode."
                      << PrintableText(message.text);
    return;
  }
  // A call held back on the way behind a later message keeps its own cycle.
  const SimTime &clock_now = world_.clock().now();
  const long cycle = message.time.cycle;
  // Example: with the clock at 300, a call stamped 298 gets SimTime(298, 0). A call at 300 or
  // later uses the clock's full time.
  const SimTime now = cycle < clock_now.cycle ? SimTime(cycle, 0) : clock_now;
  // The play mode is updated on a copy. The world and the session see the new mode only when
  // update() returns true.
  PlayModeState mode = world_.playMode();
  if (!mode.update(std::string(message.referee_words), now)) {
    return;
  }
  world_.applyPlayMode(mode, now);
  session_.playModeChanged(mode);
}

// This sets the flag that thinkAnswered clears, and tells the plausibility check that a think
// arrived.
void MessageDispatcher::on(const ThinkMessage & /*message*/) {
  think_received_ = true;
  plausibility_.thinkArrived();
}

void MessageDispatcher::on(const TypeChangeMessage &message) {
  switch (message.kind) {
  case TypeChangeMessage::Kind::OwnAcknowledged:
    // Our own command acknowledged; the change itself comes in its own
    // message, but the player is rested from now on either way.
    world_.refreshChangedPlayer(message.unum, message.type);
    break;
  case TypeChangeMessage::Kind::Own:
    // Told only when the world model took the change.
    if (world_.recordPlayerType(world_.ourSide(), message.unum, message.type)) {
      tell(GameEvent::typeChanged(world_.time(), message.unum, message.type));
    }
    break;
  case TypeChangeMessage::Kind::Opponent:
    // The other team substituted a player; its new type is not told.
    world_.recordPlayerType(oppositeSide(world_.ourSide()), message.unum, -1);
    break;
  case TypeChangeMessage::Kind::Unreadable:
    reporter_.error() << " ***ERROR*** parse error. " << PrintableText(message.text);
    break;
  }
}

// ---------------------------------------------------------------------------
// Parameters

void MessageDispatcher::on(const ParameterMessage &message) {
  switch (message.kind) {
  case ParameterMessage::Kind::PlayerType: {
    // Every type read goes into the set, valid or not; only a valid one is noted in the world's
    // parameters.
    const PlayerType type(ServerParam::instance(), message.text, config_.version(), reporter_);
    PlayerTypeSet::instance().addType(type);
    if (type.isValid()) {
      world_.parameters().noteType(type.id());
    }
    break;
  }
  case ParameterMessage::Kind::PlayerParam: {
    // A count of types the parameters refuse leaves the count unknown.
    PlayerParam &pp = PlayerParam::instance();
    // The player parameters are noted only when the read succeeds and received() also holds.
    if (pp.readParamMessage(message.text, config_.version()) && pp.received()) {
      world_.parameters().notePlayerParam(pp.player_types());
    }
    break;
  }
  case ParameterMessage::Kind::ServerParam: {
    ServerParam &sp = ServerParam::instance();
    // The steps after this run even when parsing fails. The default type is rebuilt from whatever
    // sp now holds, the freeform allowance is reset, the stamina rules are switched and the
    // session is told.
    if (sp.parse(message.text, config_.version())) {
      world_.parameters().noteServerParam();
    }
    PlayerTypeSet::instance().rebuildDefaultType(sp);
    world_.resetFreeformAllowance();
    world_.useServerStaminaRules();
    session_.serverParametersChanged();
    break;
  }
  }
}

// ---------------------------------------------------------------------------
// Answers

void MessageDispatcher::on(const EchoedMessage &message) {
  // Ok, look and check_ball echoes are logged as progress. Problem, which the reader gives to
  // score and include answers, is logged as an error.
  switch (message.kind) {
  case EchoedMessage::Kind::Ok:
    reporter_.progress() << GamePrefix{config_, world_} << " recv " << PrintableText(message.text);
    break;
  case EchoedMessage::Kind::OkLook:
    reporter_.progress() << GamePrefix{config_, world_} << "recv (ok look ...";
    break;
  case EchoedMessage::Kind::OkCheckBall:
    reporter_.progress() << GamePrefix{config_, world_} << " recv (ok check_ball ...";
    break;
  case EchoedMessage::Kind::Problem:
    reporter_.error() << GamePrefix{config_, world_} << " recv " << PrintableText(message.text);
    break;
  }
}

void MessageDispatcher::on(const TeamNamesAnswer &message) {
  reporter_.progress() << GamePrefix{config_, world_} << " recv " << PrintableText(message.text);
  // names is sscanf's count: 1 when only the left team was read, 2 when both were, and 0 or EOF
  // (-1) when neither was, so nothing is stored.
  if (message.names >= 1) {
    world_.storeTeamName(LEFT, message.left);
  }
  if (message.names == 2) {
    world_.storeTeamName(RIGHT, message.right);
  }
}

void MessageDispatcher::on(const CompressionAcknowledgement &message) {
  // An acknowledgement whose level could not be read is dropped without a report.
  if (message.read) {
    session_.compressionAcknowledged(message.level);
  }
}

void MessageDispatcher::on(const TileAcknowledgement &message) {
  // A tile acknowledgement with missing or negative coordinates is reported as illegal and never
  // reaches the gate.
  if (message.read) {
    gate_.acknowledgeTile(message.x, message.y);
    return;
  }
  reporter_.progress() << GamePrefix{config_, world_} << " recv illegal message. "
                       << PrintableText(message.text);
}

// Say acknowledgements and clang messages end here and have no effect.
void MessageDispatcher::on(const IgnoredMessage & /*message*/) {}

void MessageDispatcher::on(const UnsupportedMessage &message) {
  reporter_.error() << GamePrefix{config_, world_} << " received unsupported Message : ["
                    << PrintableText(message.text) << "]";
}

} // namespace zanto
