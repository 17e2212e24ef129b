/*
 * Runs the coach's side of the client loop. The loop calls configure, handleConnect,
 * handleMessage, handleTimeout and handleShutdown, and each one forwards into the parts held by
 * CoachAgentImpl. Received texts are drained in a batch, read into ServerMessages and dispatched.
 * A decision runs at most once per clock time, after a think or a timed wait, and a pending think
 * is answered with a done command. The do* operations pass straight to the gate, and exitStatus
 * maps the session's ending to an exit code.
 */
#include "zanto/coach/coach_agent.h"

#include "zanto/agent/basic_client.h"
#include "zanto/coach/coach_agent_impl.h"
#include "zanto/coach/message_reader.h"
#include "zanto/commands/coach_done_command.h"
#include "zanto/diagnostics/debug_logger.h"

namespace zanto {

CoachAgent::CoachAgent() {
  // The parts tell their events at once, to the concrete coach's hook.
  const GameEventHandler tell = [this](const GameEvent &event) { onGameEvent(event); };
  // The impl gets the client through a lambda, so it reads client() each time it needs it rather
  // than once here.
  impl_.reset(new CoachAgentImpl([this] { return client(); }, tell));
}

CoachAgent::~CoachAgent() {}

const CoachConfig &CoachAgent::config() const {
  return impl_->setup.config();
}

const CoachWorldModel &CoachAgent::world() const {
  return impl_->world;
}

CoachWorldModel &CoachAgent::mutableWorld() {
  return impl_->world;
}

void CoachAgent::setReportSink(ReportSink &sink) {
  impl_->setReporter(Reporter(sink));
}

void CoachAgent::registerSayParser(const boost::shared_ptr<SayMessageParser> &parser) {
  impl_->dispatcher.audioSensor().addParser(parser);
}

void CoachAgent::unregisterSayParser(char header) {
  impl_->dispatcher.audioSensor().removeParser(header);
}

// ---------------------------------------------------------------------------
// The loop's callbacks

bool CoachAgent::configure(CmdLineParser &cmd_parser) {
  const CoachSetup::ProgramOptions program_options = [this](ParamMap &coach_options) {
    registerProgramOptions(coach_options);
  };
  // A failed setup stops the link's run and returns before any world option is applied.
  if (!impl_->setup.configure(cmd_parser, optionHelp(), usageLine(), program_options)) {
    impl_->link.stopRun();
    return false;
  }
  // The world options are read from config() only after setup has filled it.
  impl_->world.enableTypeAnalysis(config().analyze_player_type());
  impl_->world.useMotionAnalysis(config().motion_analysis());
  // An empty log name means no log is opened; the formation log follows the same rule.
  if (!config().stamina_log().empty()) {
    impl_->world.openStaminaLog(config().stamina_log());
  }
  impl_->world.enableFormationAnalysis(config().formation_analysis());
  if (!config().formation_log().empty()) {
    impl_->world.openFormationLog(config().formation_log());
  }
  return true;
}

bool CoachAgent::handleConnect() {
  return impl_->session.connect();
}

void CoachAgent::handleMessage() {
  // Without a client nothing can be read, so the error is reported and the call does nothing.
  if (!client()) {
    impl_->reporter.error() << "CoachAgent::handleMessage(). Client is not registered.";
    return;
  }
  readWaiting();
  // A decision runs here only when a think arrived among the messages just read; otherwise only
  // the timeout path can start one.
  if (impl_->dispatcher.thinkReceived()) {
    runDecision();
  }
}

void CoachAgent::handleTimeout(int /*timeout_count*/, int waited_msec) {
  if (!client()) {
    impl_->reporter.error() << "CoachAgent::handleTimeout(). Client is not registered.";
    return;
  }
  // keepWaiting is asked first, and timeoutDecisionDue is consulted only when it agrees.
  if (impl_->session.keepWaiting(waited_msec) && impl_->timeoutDecisionDue(waited_msec)) {
    runDecision();
  }
}

void CoachAgent::handleShutdown() {
  finish();
}

void CoachAgent::readWaiting() {
  BasicClient *client = impl_->link.client();
  if (client == nullptr) {
    return;
  }
  // start is a copy, because dispatching moves the clock; end is read after the batch.
  const SimTime start = impl_->world.clock().now();
  // Records whether the view for the starting time was taken before this batch, so dispatch can
  // decide on it before a message of a new time is applied.
  impl_->view_read_earlier = impl_->dispatcher.visualSensor().time() == start;
  int count = 0;
  // Reads until receiveText reports nothing more, so one call drains every waiting text.
  while (client->receiveText() > 0) {
    ++count;
    impl_->session.heardFromServer();
    dispatch(client->receivedText().c_str());
  }
  const SimTime &end = impl_->world.clock().now();
  // This reports more than one cycle passing in one batch while play runs: start 100 and end 102,
  // both with stopped 0, is reported, but 100 to 101 is not.
  if (start.cycle + 1 < end.cycle && start.stopped == 0 && end.stopped == 0) {
    impl_->reporter.error() << config().team_name()
                            << " coach: parser used several steps -- missed an action!  received"
                            << count << " messages     start time=" << SimTime(start.cycle, 0)
                            << " end time=" << end;
  }
}

void CoachAgent::dispatch(const char *text) {
  const ServerMessage message = MessageReader::read(text);
  MessageDispatcher &dispatcher = impl_->dispatcher;
  // The dispatcher learns of each arrival before the message is judged or applied.
  dispatcher.messageArrived();
  // Views read together lead to one decision, with the newest; a view read
  // earlier has its time decided before the clock leaves it, even when no
  // quiet wait came between the two times (a server step shorter than the
  // loop's wait).
  if (impl_->view_read_earlier && dispatcher.startsNewTime(message)) {
    // The flag is cleared first, so the earlier view gets only one decision even if several later
    // messages each start a new time.
    impl_->view_read_earlier = false;
    debug_logger.logText(DebugLogger::SYSTEM, "----- DECISION BEFORE THE NEXT TIME");
    decideOnce();
  }
  // The message is applied after any early decision, so that decision sees the world at the
  // earlier time.
  dispatcher.dispatch(message);
}

void CoachAgent::setWallClock(ClockPlausibility::WallClock wall_clock) {
  impl_->dispatcher.setWallClock(std::move(wall_clock));
}

// ---------------------------------------------------------------------------
// The guarded operations

bool CoachAgent::doChangePlayerType(int unum, int type) {
  // Each guarded request goes through the gate, and the gate's answer is returned unchanged.
  return impl_->gate.doChangePlayerType(unum, type);
}

bool CoachAgent::doChangePlayerTypes(const std::vector<std::pair<int, int>> &pairs) {
  return impl_->gate.doChangePlayerTypes(pairs);
}

bool CoachAgent::doFreeform(const std::string &message) {
  return impl_->gate.doFreeform(message);
}

bool CoachAgent::doTeamGraphicTile(int x, int y, const TeamGraphic &graphic) {
  return impl_->gate.doTeamGraphicTile(x, y, graphic);
}

bool CoachAgent::doEyeMode(bool on) {
  return impl_->gate.doEyeMode(on);
}

bool CoachAgent::doLookRequest() {
  return impl_->gate.doLookRequest();
}

bool CoachAgent::doTeamNamesRequest() {
  return impl_->gate.doTeamNamesRequest();
}

bool CoachAgent::doBallCheck() {
  return impl_->gate.doBallCheck();
}

const std::set<CoachAgent::TileIndex> &CoachAgent::acknowledgedTiles() const {
  return impl_->gate.acknowledgedTiles();
}

// ---------------------------------------------------------------------------
// The decision and the end

void CoachAgent::runDecision() {
  // decideOnce skips a time already decided, such as one decided early in dispatch.
  decideOnce();
  // A done command is sent only for an unanswered think; thinkAnswered then keeps it from being
  // sent again.
  if (impl_->dispatcher.thinkReceived()) {
    impl_->gate.sendCoachCommand(CoachDoneCommand());
    impl_->dispatcher.thinkAnswered();
  }
  // The server has its answer; what the decision did not need of the view
  // is done now, off the match's critical path.
  impl_->world.catchUp();
}

void CoachAgent::decideOnce() {
  // Equal times skip decide, so each clock time gets at most one decision; the time is recorded
  // only after decide returns.
  if (impl_->last_decision_time != impl_->world.clock().now()) {
    decide();
    impl_->last_decision_time = impl_->world.clock().now();
  }
}

void CoachAgent::finish() {
  // The session is finished first, then the stamina log is closed.
  impl_->session.finish();
  impl_->world.closeStaminaLog();
}

int CoachAgent::exitStatus() const {
  // NotRegistered, and any ending the cases do not match, fall through to EXIT_NOT_REGISTERED.
  switch (impl_->session.ending()) {
  case ServerSession::Ending::GameOver:
    return EXIT_GAME_OVER;
  case ServerSession::Ending::ServerLost:
    return EXIT_SERVER_LOST;
  case ServerSession::Ending::NotRegistered:
    break;
  }
  return EXIT_NOT_REGISTERED;
}

} // namespace zanto
