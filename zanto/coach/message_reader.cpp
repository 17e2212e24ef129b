#include "zanto/coach/message_reader.h"

#include "zanto/agent/basic_client.h"
#include "zanto/coach/coach_setup.h"
#include "zanto/coach/command_gate.h"
#include "zanto/coach/internal/game_prefix.h"
#include "zanto/coach/internal/server_limits.h"
#include "zanto/coach/server_link.h"
#include "zanto/coach/server_session.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zanto {

namespace {

// Far beyond any game; a time past it would overflow the time arithmetic.
const long MAX_CYCLE = 1000000000;

bool isVisible(char c) {
  return static_cast<unsigned char>(c - '!') < '\x7f' - '!';
}

// White space as the C library's formatted input sees it: the blanks and
// visible ASCII characters are decided here, any other byte by the locale.
bool isScanSpace(char c) {
  if (c == ' ') {
    return true;
  }
  if (isVisible(c)) {
    return false;
  }
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char *skipScanSpaces(const char *p) {
  while (isScanSpace(*p)) {
    ++p;
  }
  return p;
}

// "%ld" at `p`, its white space skipped already: an optional sign and
// digits; beyond the range of a long the value saturates, as strtol's does.
// Null without a digit.
const char *scanLong(const char *p, long &value) {
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  if (*p < '0' || *p > '9') {
    return nullptr;
  }
  // Past the largest magnitude a long can take either way, the digits only
  // keep the value there.
  constexpr unsigned long beyond = static_cast<unsigned long>(LONG_MAX) + 2;
  unsigned long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const auto digit = static_cast<unsigned long>(*p - '0');
    magnitude = magnitude > (beyond - 9) / 10 ? beyond : magnitude * 10 + digit;
  }
  if (negative) {
    value =
        magnitude > static_cast<unsigned long>(LONG_MAX) ? LONG_MIN : -static_cast<long>(magnitude);
  } else {
    value =
        magnitude > static_cast<unsigned long>(LONG_MAX) ? LONG_MAX : static_cast<long>(magnitude);
  }
  return p;
}

// Servers send their parameters to clients of this protocol version on.
const double PARAMETERS_SENT_FROM_VERSION = 7.0;

bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The server's refusals of a change_player_type command.
const char *const TYPE_CHANGE_REFUSALS[] = {"cannot_sub_while_playon", "no_subs_left",
                                            "no_left_of_that_type", "max_of_that_type_on_field"};

/// The reason of a refusal of a type change, empty for other refusals.
std::string typeChangeRefusal(const char *text) {
  char reason[64];
  if (std::sscanf(text, " ( %*s %63[^) ] )", reason) != 1) {
    return std::string();
  }
  for (const char *refusal : TYPE_CHANGE_REFUSALS) {
    if (std::strcmp(reason, refusal) == 0) {
      return reason;
    }
  }
  return std::string();
}

} // namespace

// Compared in this order; the first prefix that matches wins.
const MessageReader::Route MessageReader::MESSAGE_ROUTES[] = {
    {"(see_global ", &MessageReader::onSeeGlobal},
    {"(hear ", &MessageReader::onHear},
    {"(think)", &MessageReader::onThink},
    {"(change_player_type ", &MessageReader::onChangePlayerType},
    {"(clang ", &MessageReader::onClang},
    {"(player_type ", &MessageReader::onPlayerType},
    {"(player_param ", &MessageReader::onPlayerParam},
    {"(server_param ", &MessageReader::onServerParam},
    {"(ok ", &MessageReader::onOk},
    {"(error ", &MessageReader::onRefusal},
    {"(warning ", &MessageReader::onRefusal},
    {"(score ", &MessageReader::onEcho},
    {"(init ", &MessageReader::onInit},
    {"(include ", &MessageReader::onEcho},
    {nullptr, nullptr},
};

const MessageReader::Route MessageReader::OK_ROUTES[] = {
    {"(ok say)", &MessageReader::onOkSay},
    {"(ok team_graphic ", &MessageReader::onOkTeamGraphic},
    {"(ok look ", &MessageReader::onOkLook},
    {"(ok check_ball ", &MessageReader::onOkCheckBall},
    {"(ok change_player_type ", &MessageReader::onChangePlayerType},
    {"(ok compression ", &MessageReader::onOkCompression},
    {"(ok eye ", &MessageReader::onOkEcho},
    {"(ok team_names ", &MessageReader::onOkTeamNames},
    {nullptr, nullptr},
};

MessageReader::MessageReader(const CoachSetup &setup, CoachWorldModel &world,
                             const ServerLink &link, CommandGate &gate, ServerSession &session,
                             const GameEventHandler &events)
    : setup_(setup), config_(setup.config()), world_(world), link_(link), gate_(gate),
      session_(session), events_(events) {}

void MessageReader::setReporter(const Reporter &reporter) {
  reporter_ = reporter;
  visual_sensor_.setReporter(reporter);
  audio_sensor_.setReporter(reporter);
}

void MessageReader::readWaiting() {
  BasicClient *client = link_.client();
  if (client == nullptr) {
    return;
  }
  const SimTime start = world_.clock().now();
  view_read_earlier_ = visual_sensor_.time() == start;
  int count = 0;
  while (client->receiveText() > 0) {
    ++count;
    session_.heardFromServer();
    dispatch(client->receivedText().c_str());
  }
  const SimTime &end = world_.clock().now();
  if (start.cycle + 1 < end.cycle && start.stopped == 0 && end.stopped == 0) {
    reporter_.error() << config_.team_name()
                      << " coach: parser used several steps -- missed an action!  received" << count
                      << " messages     start time=" << SimTime(start.cycle, 0)
                      << " end time=" << end;
  }
}

void MessageReader::dispatch(const char *text) {
  if (!routeByPrefix(MESSAGE_ROUTES, text)) {
    reporter_.error() << GamePrefix{config_, world_} << " received unsupported Message : ["
                      << PrintableText(text) << "]";
  }
}

bool MessageReader::routeByPrefix(const Route *routes, const char *text) {
  for (const Route *route = routes; route->prefix; ++route) {
    if (startsWith(text, route->prefix)) {
      (this->*route->handler)(text);
      return true;
    }
  }
  return false;
}

bool MessageReader::scanTime(const char *text, long &cycle, int &consumed) {
  // "(" matches only itself; "%15s" skips white space and takes 1 to 15
  // other characters; " " and "%ld" skip white space; " %n" counts the
  // characters read up to the white space after the number.
  if (*text != '(') {
    return false;
  }
  const char *p = skipScanSpaces(text + 1);
  if (*p == '\0') {
    return false;
  }
  for (int length = 0; length < 15 && (isVisible(*p) || (*p != '\0' && !isScanSpace(*p)));
       ++length) {
    ++p;
  }
  p = scanLong(skipScanSpaces(p), cycle);
  if (p == nullptr) {
    return false;
  }
  consumed = static_cast<int>(skipScanSpaces(p) - text);
  return true;
}

bool MessageReader::moveClock(const char *text, bool scanned, long cycle, bool by_see_global) {
  if (!scanned) {
    reporter_.error() << config_.team_name() << " coach:" << world_.time()
                      << " ***ERROR*** failed to parse time msg=[" << PrintableText(text) << "]";
    return false;
  }
  if (cycle < 0 || cycle > MAX_CYCLE) {
    reporter_.error() << config_.team_name() << " coach:" << world_.time()
                      << " ***ERROR*** time out of range msg=[" << PrintableText(text) << "]";
    return false;
  }
  // Views read together lead to one decision, with the newest; a view read
  // earlier has its time decided before the clock leaves it, even when no
  // quiet wait came between the two times.
  if (view_read_earlier_ && world_.clockMovesOn(cycle, by_see_global)) {
    view_read_earlier_ = false;
    if (before_next_time_) {
      before_next_time_();
    }
  }
  world_.advanceClock(cycle, by_see_global);
  return true;
}

// ---------------------------------------------------------------------------
// Registration

void MessageReader::onInit(const char *text) {
  // Once our side is known, an init answer is a stray: it is reported where a
  // report is due, and the game goes on.
  const bool registered = session_.isRegistered();
  char side_letter = '\0';
  if (std::sscanf(text, "(init %c ok)", &side_letter) < 1) {
    if (!registered) {
      link_.stopRun();
    }
    return;
  }
  const Side side = side_letter == 'l' ? LEFT : side_letter == 'r' ? RIGHT : NEUTRAL;
  if (side == NEUTRAL) {
    reporter_.error() << GamePrefix{config_, world_} << " received unexpected init message. "
                      << PrintableText(text);
    if (!registered) {
      link_.stopRun();
    }
    return;
  }
  world_.assignOurSide(side);
  session_.registered();
  if (config_.version() >= PARAMETERS_SENT_FROM_VERSION) {
    world_.parameters().expectFromServer();
  }
  if (config_.debug()) {
    setup_.openDebugLog();
  }
  if (config_.use_eye()) {
    gate_.doEyeMode(true);
  }
  if (config_.hear_say()) {
    audio_sensor_.assignTeamName(config_.team_name());
  }
  session_.requestCompression();
}

void MessageReader::onRefusal(const char *text) {
  onEcho(text);
  session_.refused(text);
  const std::string refusal = typeChangeRefusal(text);
  if (refusal.empty()) {
    return;
  }
  // The server answers the changes in order, and a refusal names no player.
  const std::optional<TypeChangeRequests::Request> asked =
      world_.typeChangeRequests().refused(world_.time());
  if (events_) {
    events_(GameEvent::typeChangeRefused(world_.time(), asked ? asked->unum : 0,
                                         asked ? asked->type : -1, refusal));
  }
}

// ---------------------------------------------------------------------------
// The game

void MessageReader::onSeeGlobal(const char *text) {
  // A view held back behind a later one belongs to a step already past; it
  // must not turn the clock back.
  // The route leaves a blank after the name, so the time's reading gives the
  // cycle that "(see_global %ld" would.
  long cycle = 0;
  int consumed = 0;
  const bool scanned = scanTime(text, cycle, consumed);
  if (scanned && 0 <= cycle && cycle < world_.seeTime().cycle) {
    world_.passOverOlderView(SimTime(cycle, 0));
    return;
  }
  // The time is read once; the sensor reads the view after it.
  if (!moveClock(text, scanned, cycle, true)) {
    return;
  }
  const char *view = text + consumed;
  const SimTime &now = world_.clock().now();
  visual_sensor_.parseAfterTime(view, config_.version(), now);
  if (visual_sensor_.time() != now) {
    return;
  }
  for (const GameEvent &event : world_.absorbVisual(visual_sensor_, now)) {
    if (events_) {
      events_(event);
    }
  }
}

void MessageReader::onHear(const char *text) {
  long cycle = 0;
  int consumed = 0;
  const bool scanned = scanTime(text, cycle, consumed);
  // A heard message moves the time on, but never counts up stopped time.
  if (!moveClock(text, scanned, cycle, false)) {
    return;
  }
  // The sender is the word after the time.
  const char *sender = text + consumed;
  const char *sender_end = sender;
  while (*sender_end != '\0' && !isScanSpace(*sender_end)) {
    ++sender_end;
  }
  const std::string_view sender_word(sender, static_cast<std::size_t>(sender_end - sender));
  if (sender_word.empty()) {
    reporter_.error() << GamePrefix{config_, world_} << " Error. failed to parse audio sender. ["
                      << PrintableText(text);
    return;
  }
  if (sender_word == "referee") {
    onHearReferee(text, sender_end, cycle);
  } else if (sender_word.substr(0, 2) == "(p") {
    onHearPlayer(text);
  }
}

void MessageReader::onHearReferee(const char *text, const char *after_sender, long cycle) {
  // The mode is what stands before the closing parenthesis, at most 511
  // characters of it.
  const char *mode_start = skipScanSpaces(after_sender);
  const std::size_t length = std::min<std::size_t>(std::strcspn(mode_start, ")"), 511);
  if (length == 0) {
    reporter_.error() << GamePrefix{config_, world_} << " ***ERROR*** Failed to scan playmode."
                      << PrintableText(text);
    return;
  }
  const std::string mode_text(mode_start, length);
  // A call held back on the way behind a later message keeps its own cycle.
  const SimTime &clock_now = world_.clock().now();
  const SimTime now = cycle < clock_now.cycle ? SimTime(cycle, 0) : clock_now;
  PlayModeState mode = world_.playMode();
  if (!mode.update(mode_text, now)) {
    return;
  }
  world_.applyPlayMode(mode, now);
  if (mode.kind() == TimeOver) {
    // The game is over: leave, and the loop ends after this callback.
    session_.sendByeCommand();
  }
}

void MessageReader::onHearPlayer(const char *text) {
  if (config_.hear_say()) {
    audio_sensor_.parsePlayerMessage(text, world_.clock().now());
    world_.takeHeardStamina();
  }
}

void MessageReader::onThink(const char * /*text*/) {
  think_received_ = true;
}

void MessageReader::onClang(const char * /*text*/) {}

void MessageReader::onChangePlayerType(const char *text) {
  int unum = 0;
  int type = 0;
  if (std::sscanf(text, " ( ok change_player_type %d %d ) ", &unum, &type) == 2) {
    // Our own command acknowledged; the change itself comes in its own
    // message, but the player is rested from now on either way.
    world_.refreshChangedPlayer(unum, type);
    return;
  }
  if (std::sscanf(text, " ( change_player_type %d %d ) ", &unum, &type) == 2) {
    // Told only when the world model took the change.
    if (world_.recordPlayerType(world_.ourSide(), unum, type) && events_) {
      events_(GameEvent::typeChanged(world_.time(), unum, type));
    }
    return;
  }
  if (std::sscanf(text, " ( change_player_type %d ) ", &unum) == 1) {
    // The other team substituted a player; its new type is not told.
    world_.recordPlayerType(oppositeSide(world_.ourSide()), unum, -1);
    return;
  }
  reporter_.error() << " ***ERROR*** parse error. " << PrintableText(text);
}

// ---------------------------------------------------------------------------
// Parameters

void MessageReader::onPlayerType(const char *text) {
  const PlayerType type(ServerParam::instance(), text, config_.version(), reporter_);
  PlayerTypeSet::instance().addType(type);
  if (type.isValid()) {
    world_.parameters().noteType(type.id());
  }
}

void MessageReader::onPlayerParam(const char *text) {
  // A count of types the parameters refuse leaves the count unknown.
  PlayerParam &pp = PlayerParam::instance();
  if (pp.readParamMessage(text, config_.version()) && pp.received()) {
    world_.parameters().notePlayerParam(pp.player_types());
  }
}

void MessageReader::onServerParam(const char *text) {
  ServerParam &sp = ServerParam::instance();
  if (sp.parse(text, config_.version())) {
    world_.parameters().noteServerParam();
  }
  PlayerTypeSet::instance().rebuildDefaultType(sp);
  world_.resetFreeformAllowance();
  world_.useServerStaminaRules();
  const int slow_down_factor = saneSlowDownFactor();
  if (slow_down_factor != sp.slow_down_factor()) {
    reporter_.warning() << GamePrefix{config_, world_} << " ***WARNING*** slow_down_factor "
                        << sp.slow_down_factor() << " is taken as " << slow_down_factor;
  }
  BasicClient *client = link_.client();
  if (!sp.synch_mode() && slow_down_factor >= 2 && client) {
    client->setWaitInterval(saturatingProduct(config_.interval_msec(), slow_down_factor));
  }
}

// ---------------------------------------------------------------------------
// Answers

void MessageReader::onOk(const char *text) {
  if (!routeByPrefix(OK_ROUTES, text)) {
    onOkEcho(text);
  }
}

void MessageReader::onOkSay(const char * /*text*/) {}

void MessageReader::onOkLook(const char * /*text*/) {
  reporter_.progress() << GamePrefix{config_, world_} << "recv (ok look ...";
}

void MessageReader::onOkCheckBall(const char * /*text*/) {
  reporter_.progress() << GamePrefix{config_, world_} << " recv (ok check_ball ...";
}

void MessageReader::onOkEcho(const char *text) {
  reporter_.progress() << GamePrefix{config_, world_} << " recv " << PrintableText(text);
}

void MessageReader::onOkTeamNames(const char *text) {
  onOkEcho(text);
  onTeamNames(text);
}

void MessageReader::onOkCompression(const char *text) {
  int level = 0;
  if (std::sscanf(text, "(ok compression %d)", &level) != 1) {
    return;
  }
  session_.compressionAcknowledged(level);
}

void MessageReader::onOkTeamGraphic(const char *text) {
  int x = -1;
  int y = -1;
  if (std::sscanf(text, "(ok team_graphic %d %d)", &x, &y) == 2 && x >= 0 && y >= 0) {
    gate_.acknowledgeTile(x, y);
    return;
  }
  reporter_.progress() << GamePrefix{config_, world_} << " recv illegal message. "
                       << PrintableText(text);
}

void MessageReader::onTeamNames(const char *text) {
  char left[32];
  char right[32];
  const int names =
      std::sscanf(text, "(ok team_names (team l %31[^)]) (team r %31[^)]))", left, right);
  if (names >= 1) {
    world_.storeTeamName(LEFT, left);
  }
  if (names == 2) {
    world_.storeTeamName(RIGHT, right);
  }
}

void MessageReader::onEcho(const char *text) {
  reporter_.error() << GamePrefix{config_, world_} << " recv " << PrintableText(text);
}

} // namespace zanto
