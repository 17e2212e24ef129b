#include "zanto/coach/coach_agent.h"

#include "zanto/agent/basic_client.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/coach/init_refusal.h"
#include "zanto/coach/internal/coach_agent_impl.h"
#include "zanto/commands/coach_bye_command.h"
#include "zanto/commands/coach_change_player_type_command.h"
#include "zanto/commands/coach_check_ball_command.h"
#include "zanto/commands/coach_compression_command.h"
#include "zanto/commands/coach_done_command.h"
#include "zanto/commands/coach_eye_command.h"
#include "zanto/commands/coach_init_command.h"
#include "zanto/commands/coach_look_command.h"
#include "zanto/commands/coach_say_command.h"
#include "zanto/commands/coach_team_names_command.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/graphic/team_graphic.h"
#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/conf_file_parser.h"
#include "zanto/param/param_map.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

namespace zanto {

namespace {

// Far beyond any game; a time past it would overflow the time arithmetic.
const long MAX_CYCLE = 1000000000;

bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

/// A product of two option or parameter values, kept within int so that an
/// absurd value cannot overflow.
int saturatingProduct(int a, int b) {
  const long long product = static_cast<long long>(a) * b;
  if (product > INT_MAX) {
    return INT_MAX;
  }
  if (product < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(product);
}

/// The server's slow-down factor stretches every wait of the loop; beyond
/// this a silent server would go unnoticed for far too long.
const int MAX_SLOW_DOWN_FACTOR = 10;

int saneSlowDownFactor() {
  return std::min(std::max(ServerParam::instance().slow_down_factor(), 1), MAX_SLOW_DOWN_FACTOR);
}

} // namespace

// Compared in this order; the first prefix that matches wins.
const CoachAgent::Route CoachAgent::MESSAGE_ROUTES[] = {
    {"(see_global ", &CoachAgent::onSeeGlobal},
    {"(hear ", &CoachAgent::onHear},
    {"(think)", &CoachAgent::onThink},
    {"(change_player_type ", &CoachAgent::onChangePlayerType},
    {"(clang ", &CoachAgent::onClang},
    {"(player_type ", &CoachAgent::onPlayerType},
    {"(player_param ", &CoachAgent::onPlayerParam},
    {"(server_param ", &CoachAgent::onServerParam},
    {"(ok ", &CoachAgent::onOk},
    {"(error ", &CoachAgent::onRefusal},
    {"(warning ", &CoachAgent::onRefusal},
    {"(score ", &CoachAgent::onEcho},
    {"(init ", &CoachAgent::onInit},
    {"(include ", &CoachAgent::onEcho},
    {nullptr, nullptr},
};

const CoachAgent::Route CoachAgent::OK_ROUTES[] = {
    {"(ok say)", &CoachAgent::onOkSay},
    {"(ok team_graphic ", &CoachAgent::onOkTeamGraphic},
    {"(ok look ", &CoachAgent::onOkLook},
    {"(ok check_ball ", &CoachAgent::onOkCheckBall},
    {"(ok change_player_type ", &CoachAgent::onChangePlayerType},
    {"(ok compression ", &CoachAgent::onOkCompression},
    {"(ok eye ", &CoachAgent::onOkEcho},
    {"(ok team_names ", &CoachAgent::onOkTeamNames},
    {nullptr, nullptr},
};

CoachAgent::CoachAgent() : impl_(new CoachAgentImpl()) {
  world_.attachAudioMemory(boost::shared_ptr<AudioMemory>(new AudioMemory()));
}

CoachAgent::~CoachAgent() {}

// ---------------------------------------------------------------------------
// Options, connection and registration

bool CoachAgent::configure(CmdLineParser &cmd_parser) {
  bool help = false;
  std::string coach_config_path;
  ParamMap system_options("System options");
  system_options.add()("help", "", BoolSwitch(&help), "print help message.")(
      "coach-config", "", &coach_config_path, "specifies coach config file.");
  ParamMap coach_options("Coach options");
  config_.registerOptions(coach_options, optionHelp());

  cmd_parser.parse(system_options);
  if (help) {
    const std::string usage = usageLine();
    if (!usage.empty()) {
      std::cout << usage << '\n';
    }
    system_options.printHelp(std::cout, true);
    coach_options.printHelp(std::cout, true);
    stopRun();
    return false;
  }
  if (!coach_config_path.empty()) {
    // A missing file is reported by the reader; the command line still counts.
    ConfFileParser conf_parser(coach_config_path, ":=", "");
    conf_parser.parse(coach_options);
  }
  cmd_parser.parse(coach_options);
  if (!acceptTeamName()) {
    stopRun();
    return false;
  }
  if (config_.compression() > 9) {
    std::cerr << config_.team_name() << " coach: ***WARNING*** compression level "
              << config_.compression() << " cannot be used (1 to 9); messages stay uncompressed"
              << std::endl;
  }
  world_.enableTypeAnalysis(config_.analyze_player_type());
  world_.useMotionAnalysis(config_.motion_analysis());
  if (config_.debug()) {
    applyDebugLevels();
  }
  return true;
}

// The server takes team names of 1 to 15 letters, digits, '-' and '_'; any
// other name would be cut, or would change the init command itself.
bool CoachAgent::acceptTeamName() const {
  const std::string &name = config_.team_name();
  const bool usable =
      !name.empty() && name.size() <= 15 &&
      name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
  if (!usable) {
    std::cerr << "coach: ***ERROR*** the team name [" << name
              << "] cannot be used: the server takes 1 to 15 letters, digits, '-' or '_'"
              << std::endl;
  }
  return usable;
}

void CoachAgent::applyDebugLevels() {
  const SimTime *time = &world_.time();
  debug_logger.setLevel(time, DebugLogger::SYSTEM, config_.debug_system());
  debug_logger.setLevel(time, DebugLogger::SENSOR, config_.debug_sensor());
  debug_logger.setLevel(time, DebugLogger::WORLD, config_.debug_world());
  debug_logger.setLevel(time, DebugLogger::ACTION, config_.debug_action());
  debug_logger.setLevel(time, DebugLogger::INTERCEPT, config_.debug_intercept());
  debug_logger.setLevel(time, DebugLogger::KICK, config_.debug_kick());
  debug_logger.setLevel(time, DebugLogger::DRIBBLE, config_.debug_dribble());
  debug_logger.setLevel(time, DebugLogger::PASS, config_.debug_pass());
  debug_logger.setLevel(time, DebugLogger::CROSS, config_.debug_cross());
  debug_logger.setLevel(time, DebugLogger::SHOOT, config_.debug_shoot());
  debug_logger.setLevel(time, DebugLogger::CLEAR, config_.debug_clear());
  debug_logger.setLevel(time, DebugLogger::TEAM, config_.debug_team());
  debug_logger.setLevel(time, DebugLogger::ROLE, config_.debug_role());
}

bool CoachAgent::handleConnect() {
  if (!client()) {
    return false;
  }
  if (config_.host().empty()) {
    std::cerr << config_.team_name() << " coach: ***ERROR*** coach: server host name is empty"
              << std::endl;
    stopRun();
    return false;
  }
  if (!client()->connectTo(config_.host().c_str(), config_.port(), config_.interval_msec())) {
    std::cerr << config_.team_name() << " coach: ***ERROR*** Failed to connect." << std::endl;
    stopRun();
  }
  sendInitCommand();
  // After a failed connection the loop ends at once: the client is not alive.
  return true;
}

void CoachAgent::sendInitCommand() {
  if (!clientAlive()) {
    std::cerr << config_.team_name() << " coach: server is not alive" << std::endl;
    return;
  }
  const bool with_name = config_.use_coach_name() && !config_.coach_name().empty();
  const CoachInitCommand command(config_.team_name(), config_.version(),
                                 with_name ? config_.coach_name() : std::string());
  if (!sendCoachCommand(command)) {
    std::cerr << config_.team_name() << " coach: Failed to init coach...\nExit ..." << std::endl;
    stopRun();
    return;
  }
  impl_->registration().initSent(RegistrationWatch::Clock::now());
}

void CoachAgent::handleShutdown() {
  finish();
}

void CoachAgent::finish() {
  if (clientAlive()) {
    sendByeCommand();
  }
  std::cout << config_.team_name() << " coach: finished." << std::endl;
}

void CoachAgent::sendByeCommand() {
  sendCoachCommand(CoachByeCommand());
  stopRun();
}

// ---------------------------------------------------------------------------
// Time

bool CoachAgent::readTime(const char *text, bool by_see_global) {
  char name[16];
  long cycle = 0;
  if (std::sscanf(text, "(%15s %ld ", name, &cycle) != 2) {
    std::cerr << config_.team_name() << " coach:" << world_.time()
              << " ***ERROR*** failed to parse time msg=[" << PrintableText(text) << "]"
              << std::endl;
    return false;
  }
  if (cycle < 0 || cycle > MAX_CYCLE) {
    std::cerr << config_.team_name() << " coach:" << world_.time()
              << " ***ERROR*** time out of range msg=[" << PrintableText(text) << "]" << std::endl;
    return false;
  }
  impl_->advanceTime(cycle, by_see_global);
  return true;
}

// ---------------------------------------------------------------------------
// The loop's callbacks and the decision timing

void CoachAgent::handleMessage() {
  if (!client()) {
    std::cerr << "CoachAgent::handleMessage(). Client is not registered." << std::endl;
    return;
  }
  const SimTime start = impl_->currentTime();
  int count = 0;
  while (client()->receiveText() > 0) {
    ++count;
    impl_->registration().heardFromServer();
    dispatch(client()->receivedText().c_str());
  }
  const SimTime &end = impl_->currentTime();
  if (start.cycle + 1 < end.cycle && start.stopped == 0 && end.stopped == 0) {
    std::cerr << config_.team_name()
              << " coach: parser used several steps -- missed an action!  received" << count
              << " messages     start time=" << SimTime(start.cycle, 0) << " end time=" << end
              << std::endl;
  }
  if (impl_->thinkReceived()) {
    runDecision();
  }
}

void CoachAgent::handleTimeout(int /*timeout_count*/, int waited_msec) {
  if (!client()) {
    std::cerr << "CoachAgent::handleTimeout(). Client is not registered." << std::endl;
    return;
  }
  const RegistrationWatch::Clock::time_point now = RegistrationWatch::Clock::now();
  int silence_msec = waited_msec;
  if (!registered() && impl_->registration().isRetrying()) {
    // The refusals that answer each retry are no sign of a registration to come.
    silence_msec = std::max(waited_msec, impl_->registration().msecSinceFirstInit(now));
  }
  const int wait_msec = saturatingProduct(config_.server_wait_seconds(), 1000);
  if (silence_msec > wait_msec) {
    // Without the eye the server sends nothing unasked, so it is probed
    // before it is given up.
    if (config_.use_eye() || silence_msec > saturatingProduct(wait_msec, 2)) {
      reportServerDown(silence_msec);
      stopRun();
      return;
    }
    doBallCheck();
  }
  retryInitWhenDue(now);
  const bool view_arrived = impl_->visualSensor().time() == impl_->currentTime();
  const bool waited_long = waited_msec >= saturatingProduct(saneSlowDownFactor(), 20);
  if (impl_->currentTime() != impl_->lastDecisionTime() && (view_arrived || waited_long)) {
    debug_logger.logText(DebugLogger::SYSTEM, "----- TIMEOUT DECISION !! [%d]ms from last sensory",
                         waited_msec);
    runDecision();
  }
}

void CoachAgent::reportServerDown(int waited_msec) const {
  std::cout << config_.team_name() << " coach: waited " << waited_msec / 1000
            << " seconds. server down??" << std::endl;
  if (!impl_->registration().hasHeardFromServer()) {
    std::cout << config_.team_name() << " coach: no answer from host " << config_.host() << " port "
              << config_.port() << ": is the server running there?" << std::endl;
  }
}

void CoachAgent::retryInitWhenDue(RegistrationWatch::Clock::time_point now) {
  if (!registered() && impl_->registration().retryDue(now)) {
    sendInitCommand();
  }
}

void CoachAgent::runDecision() {
  if (impl_->lastDecisionTime() != impl_->currentTime()) {
    decide();
    impl_->setLastDecisionTime(impl_->currentTime());
  }
  if (impl_->thinkReceived()) {
    sendCoachCommand(CoachDoneCommand());
    impl_->setThinkReceived(false);
  }
}

// ---------------------------------------------------------------------------
// Dispatch and handlers

void CoachAgent::dispatch(const char *text) {
  if (!routeByPrefix(MESSAGE_ROUTES, text)) {
    printPrefix(std::cerr) << " received unsupported Message : [" << PrintableText(text) << "]"
                           << std::endl;
  }
}

bool CoachAgent::routeByPrefix(const Route *routes, const char *text) {
  for (const Route *route = routes; route->prefix; ++route) {
    if (startsWith(text, route->prefix)) {
      (this->*route->handler)(text);
      return true;
    }
  }
  return false;
}

void CoachAgent::onInit(const char *text) {
  // Once our side is known, an init answer is a stray: it is reported where a
  // report is due, and the game goes on.
  const bool registered = world_.ourSide() != NEUTRAL;
  char side_letter = '\0';
  if (std::sscanf(text, "(init %c ok)", &side_letter) < 1) {
    if (!registered) {
      stopRun();
    }
    return;
  }
  const Side side = side_letter == 'l' ? LEFT : side_letter == 'r' ? RIGHT : NEUTRAL;
  if (side == NEUTRAL) {
    printPrefix(std::cerr) << " received unexpected init message. " << PrintableText(text)
                           << std::endl;
    if (!registered) {
      stopRun();
    }
    return;
  }
  world_.assignOurSide(side);
  impl_->registration().stopRetrying();
  // The answer came from the server's own port for this coach; no other
  // port may speak for the server from now on.
  if (client()) {
    client()->keepServerPort();
  }
  if (config_.debug()) {
    openDebugLog();
  }
  if (config_.use_eye()) {
    doEyeMode(true);
  }
  if (config_.hear_say()) {
    impl_->audioSensor().assignTeamName(config_.team_name());
  }
  if (config_.compression() >= 1 && config_.compression() <= 9 &&
      sendCoachCommand(CoachCompressionCommand(config_.compression()))) {
    impl_->setRequestedCompression(config_.compression());
    impl_->setCompressionPending(true);
    // The server reads what follows the request compressed, but its own
    // messages come compressed only after its acknowledgement.
    client()->setSendCompression(config_.compression());
  }
}

std::string CoachAgent::debugLogPath() const {
  std::string path = config_.log_dir();
  if (path.empty()) {
    path = "./";
  } else if (path[path.size() - 1] != '/') {
    path += '/';
  }
  return path + config_.team_name() + "-coach" + config_.log_ext();
}

void CoachAgent::openDebugLog() {
  const std::string path = debugLogPath();
  debug_logger.open(path);
  if (!debug_logger.isOpen()) {
    std::cerr << config_.team_name() << " coach: "
              << " Failed to open file [" << path << "]" << std::endl;
  }
}

void CoachAgent::onSeeGlobal(const char *text) {
  if (!readTime(text, true)) {
    return;
  }
  CoachVisualSensor &sensor = impl_->visualSensor();
  sensor.parse(text, config_.version(), impl_->currentTime());
  if (sensor.time() == impl_->currentTime()) {
    for (const GameEvent &event : world_.absorbVisual(sensor, impl_->currentTime())) {
      onGameEvent(event);
    }
  }
}

void CoachAgent::onHear(const char *text) {
  // A heard message moves the time on, but never counts up stopped time.
  if (!readTime(text, false)) {
    return;
  }
  long cycle = 0;
  char sender[128];
  if (std::sscanf(text, "(hear %ld %127s ", &cycle, sender) != 2) {
    printPrefix(std::cerr) << " Error. failed to parse audio sender. [" << PrintableText(text)
                           << std::endl;
    return;
  }
  if (std::strcmp(sender, "referee") == 0) {
    onHearReferee(text);
  } else if (startsWith(sender, "(p")) {
    onHearPlayer(text);
  }
}

void CoachAgent::onHearReferee(const char *text) {
  long cycle = 0;
  char mode_text[512];
  if (std::sscanf(text, "(hear %ld referee %511[^)]", &cycle, mode_text) != 2) {
    printPrefix(std::cerr) << " ***ERROR*** Failed to scan playmode." << PrintableText(text)
                           << std::endl;
    return;
  }
  PlayModeState &play_mode = impl_->playMode();
  if (!play_mode.update(mode_text, impl_->currentTime())) {
    return;
  }
  impl_->refreshStoppedState();
  if (play_mode.kind() == TimeOver) {
    // The game is over: leave, and the loop ends after this callback.
    sendByeCommand();
    return;
  }
  world_.applyPlayMode(play_mode, impl_->currentTime());
}

void CoachAgent::onHearPlayer(const char *text) {
  if (config_.hear_say()) {
    impl_->audioSensor().parsePlayerMessage(text, impl_->currentTime());
  }
}

void CoachAgent::onThink(const char * /*text*/) {
  impl_->setThinkReceived(true);
}

void CoachAgent::onClang(const char * /*text*/) {}

void CoachAgent::onChangePlayerType(const char *text) {
  int unum = 0;
  int type = 0;
  if (std::sscanf(text, " ( ok change_player_type %d %d ) ", &unum, &type) == 2) {
    // Our own command acknowledged; the change itself comes in its own message.
    return;
  }
  if (std::sscanf(text, " ( change_player_type %d %d ) ", &unum, &type) == 2) {
    world_.recordPlayerType(world_.ourSide(), unum, type);
    return;
  }
  if (std::sscanf(text, " ( change_player_type %d ) ", &unum) == 1) {
    // The other team substituted a player; its new type is not told.
    world_.recordPlayerType(oppositeSide(world_.ourSide()), unum, -1);
    return;
  }
  std::cerr << " ***ERROR*** parse error. " << PrintableText(text) << std::endl;
}

void CoachAgent::onPlayerType(const char *text) {
  const PlayerType type(ServerParam::instance(), text, config_.version());
  PlayerTypeSet::instance().addType(type);
}

void CoachAgent::onPlayerParam(const char *text) {
  PlayerParam::instance().readParamMessage(text, config_.version());
}

void CoachAgent::onServerParam(const char *text) {
  ServerParam &sp = ServerParam::instance();
  sp.parse(text, config_.version());
  PlayerTypeSet::instance().rebuildDefaultType(sp);
  world_.resetFreeformAllowance();
  const int slow_down_factor = saneSlowDownFactor();
  if (slow_down_factor != sp.slow_down_factor()) {
    printPrefix(std::cerr) << " ***WARNING*** slow_down_factor " << sp.slow_down_factor()
                           << " is taken as " << slow_down_factor << std::endl;
  }
  if (!sp.synch_mode() && slow_down_factor >= 2 && client()) {
    client()->setWaitInterval(saturatingProduct(config_.interval_msec(), slow_down_factor));
  }
}

void CoachAgent::onOk(const char *text) {
  if (!routeByPrefix(OK_ROUTES, text)) {
    onOkEcho(text);
  }
}

void CoachAgent::onOkSay(const char * /*text*/) {}

void CoachAgent::onOkLook(const char * /*text*/) {
  printPrefix(std::cout) << "recv (ok look ..." << std::endl;
}

void CoachAgent::onOkCheckBall(const char * /*text*/) {
  printPrefix(std::cout) << " recv (ok check_ball ..." << std::endl;
}

void CoachAgent::onOkEcho(const char *text) {
  printPrefix(std::cout) << " recv " << PrintableText(text) << std::endl;
}

void CoachAgent::onOkTeamNames(const char *text) {
  onOkEcho(text);
  onTeamNames(text);
}

void CoachAgent::onOkCompression(const char *text) {
  int level = 0;
  if (std::sscanf(text, "(ok compression %d)", &level) != 1) {
    return;
  }
  // Only the level asked for is taken: any other would leave the coach unable
  // to read the server, or the server unable to read the coach.
  if (level != impl_->requestedCompression()) {
    printPrefix(std::cerr) << " ***WARNING*** ignored an acknowledgement of compression level "
                           << level << " that the coach did not ask for" << std::endl;
    return;
  }
  printPrefix(std::cout) << " set compression level " << level << std::endl;
  impl_->setCompressionPending(false);
  if (client()) {
    client()->setCompression(level);
  }
}

void CoachAgent::onOkTeamGraphic(const char *text) {
  int x = -1;
  int y = -1;
  if (std::sscanf(text, "(ok team_graphic %d %d)", &x, &y) == 2 && x >= 0 && y >= 0) {
    acknowledged_tiles_.insert(TileIndex(x, y));
    return;
  }
  printPrefix(std::cout) << " recv illegal message. " << PrintableText(text) << std::endl;
}

void CoachAgent::onTeamNames(const char *text) {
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

void CoachAgent::onEcho(const char *text) {
  printPrefix(std::cerr) << " recv " << PrintableText(text) << std::endl;
}

void CoachAgent::onRefusal(const char *text) {
  onEcho(text);
  if (registered()) {
    undoRefusedCompression(text);
  } else {
    explainInitRefusal(text);
  }
}

void CoachAgent::explainInitRefusal(const char *text) {
  const InitRefusal::Kind refusal = InitRefusal::read(text);
  if (refusal == InitRefusal::Kind::None) {
    return;
  }
  // Retries bring the same refusal again and again; it is explained once.
  if (impl_->registration().isRetrying()) {
    return;
  }
  const bool retry = refusal == InitRefusal::Kind::NoSuchTeam && config_.init_retry();
  if (retry) {
    impl_->registration().startRetrying();
  }
  printPrefix(std::cerr) << " "
                         << InitRefusal::explain(refusal, config_.team_name(), config_.version(),
                                                 retry)
                         << std::endl;
}

// What is sent is compressed from the request on, since the server reads
// whatever follows the request compressed; a server that refuses compression
// reads plain text again.
void CoachAgent::undoRefusedCompression(const char *text) {
  if (!impl_->compressionPending() || std::strstr(text, "compression") == nullptr) {
    return;
  }
  impl_->setCompressionPending(false);
  impl_->setRequestedCompression(0);
  if (client()) {
    client()->setCompression(0);
  }
  printPrefix(std::cerr) << " ***WARNING*** the server refused compression; messages stay "
                            "uncompressed"
                         << std::endl;
}

int CoachAgent::exitStatus() const {
  if (impl_->playMode().isGameOver()) {
    return EXIT_GAME_OVER;
  }
  return registered() ? EXIT_SERVER_LOST : EXIT_NOT_REGISTERED;
}

// ---------------------------------------------------------------------------
// Sending

std::ostream &CoachAgent::printPrefix(std::ostream &os) const {
  return os << config_.team_name() << " coach: " << world_.time();
}

bool CoachAgent::clientAlive() const {
  return client() && client()->isAlive();
}

bool CoachAgent::registered() const {
  return world_.ourSide() != NEUTRAL;
}

void CoachAgent::stopRun() {
  if (client()) {
    client()->setAlive(false);
  }
}

int CoachAgent::sendText(const std::string &text) {
  return client() ? client()->sendText(text.c_str()) : 0;
}

bool CoachAgent::sendCoachCommand(const CoachCommand &command) {
  std::ostringstream os;
  command.toStr(os);
  const std::string text = os.str();
  if (text.empty()) {
    return false;
  }
  return sendText(text) > 0;
}

bool CoachAgent::doChangePlayerType(int unum, int type) {
  if (unum <= 0 || unum > 11) {
    std::cerr << config_.team_name() << "coach: " << world_.time()
              << " doChangePlayerType. Illegal player number = " << unum << std::endl;
    return false;
  }
  if (type < 0 || type >= PlayerParam::instance().player_types()) {
    printPrefix(std::cerr) << "doChangePlayerType. Illegal player type = " << type << std::endl;
    return false;
  }
  return sendCoachCommand(CoachChangePlayerTypeCommand(unum, type));
}

bool CoachAgent::doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs) {
  bool sent = false;
  for (const std::pair<int, int> &pair : pairs) {
    sent = doChangePlayerType(pair.first, pair.second);
  }
  return sent;
}

bool CoachAgent::doFreeform(const std::string &message) {
  const long max_length = ServerParam::instance().say_coach_msg_size();
  if (message.empty() || static_cast<long>(message.size()) > max_length) {
    printPrefix(std::cerr) << " ***WARNING** invalid free form message length = " << message.size()
                           << std::endl;
    return false;
  }
  if (config_.version() < 7.0) {
    // The old protocol has no freeform windows, only silence during play on.
    if (world_.playMode().kind() == PlayOn) {
      printPrefix(std::cerr) << " ***WARNING*** cannot send message while playon. " << std::endl;
      return false;
    }
    world_.countFreeformSent();
    return sendCoachCommand(CoachSayCommand(message));
  }
  if (!world_.freeformAllowedNow()) {
    printPrefix(std::cerr) << " ***WARNING*** cannot send freeform now. " << std::endl;
    return false;
  }
  world_.countFreeformSent();
  return sendText("(say (freeform \"" + message + "\"))") > 0;
}

bool CoachAgent::doTeamGraphicTile(int x, int y, const TeamGraphic &graphic) {
  // Refused and failed sends count too: the limit is on attempts per time.
  if (impl_->countTileSend() > config_.max_team_graphic_per_cycle()) {
    return false;
  }
  const TeamGraphic::ConstTilePtr tile = graphic.findTile(x, y);
  if (!tile) {
    printPrefix(std::cerr) << " ***WARNING*** The xpm tile (" << x << "," << y
                           << ") does not found in the team graphic." << std::endl;
    return false;
  }
  std::ostringstream os;
  os << "(team_graphic (" << x << " " << y << " " << *tile << "))";
  return sendText(os.str()) > 0;
}

bool CoachAgent::doEyeMode(bool on) {
  return sendCoachCommand(CoachEyeCommand(on));
}

bool CoachAgent::doLookRequest() {
  return sendCoachCommand(CoachLookCommand());
}

bool CoachAgent::doTeamNamesRequest() {
  return sendCoachCommand(CoachTeamNamesCommand());
}

bool CoachAgent::doBallCheck() {
  return sendCoachCommand(CoachCheckBallCommand());
}

void CoachAgent::registerSayParser(const boost::shared_ptr<SayMessageParser> &parser) {
  impl_->audioSensor().addParser(parser);
}

void CoachAgent::unregisterSayParser(char header) {
  impl_->audioSensor().removeParser(header);
}

} // namespace zanto
