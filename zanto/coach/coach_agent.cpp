#include "zanto/coach/coach_agent.h"

#include "zanto/coach/internal/coach_agent_impl.h"
#include "zanto/commands/coach_done_command.h"
#include "zanto/diagnostics/debug_logger.h"

namespace zanto {

CoachAgent::CoachAgent() {
  // The parts tell their events at once, to the concrete coach's hook.
  const GameEventHandler tell = [this](const GameEvent &event) { onGameEvent(event); };
  impl_.reset(new CoachAgentImpl(
      *this, [this] { return client(); }, tell));
  CommandGate::bind(impl_->setup.config(), impl_->world, impl_->link, tell);
  // Outside synchronous mode a server step shorter than the loop's wait
  // leaves no quiet wait between two times: the time is then decided when
  // the next one begins.
  impl_->reader.setBeforeNextTime([this] {
    debug_logger.logText(DebugLogger::SYSTEM, "----- DECISION BEFORE THE NEXT TIME");
    decideOnce();
  });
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
  const Reporter reporter(sink);
  CommandGate::setReporter(reporter);
  impl_->setReporter(reporter);
}

void CoachAgent::registerSayParser(const boost::shared_ptr<SayMessageParser> &parser) {
  impl_->reader.audioSensor().addParser(parser);
}

void CoachAgent::unregisterSayParser(char header) {
  impl_->reader.audioSensor().removeParser(header);
}

// ---------------------------------------------------------------------------
// The loop's callbacks

bool CoachAgent::configure(CmdLineParser &cmd_parser) {
  const CoachSetup::ProgramOptions program_options = [this](ParamMap &coach_options) {
    registerProgramOptions(coach_options);
  };
  if (!impl_->setup.configure(cmd_parser, optionHelp(), usageLine(), program_options)) {
    impl_->link.stopRun();
    return false;
  }
  impl_->world.enableTypeAnalysis(config().analyze_player_type());
  impl_->world.useMotionAnalysis(config().motion_analysis());
  if (!config().stamina_log().empty()) {
    impl_->world.openStaminaLog(config().stamina_log());
  }
  return true;
}

bool CoachAgent::handleConnect() {
  return impl_->session.connect();
}

void CoachAgent::handleMessage() {
  if (!client()) {
    impl_->reporter.error() << "CoachAgent::handleMessage(). Client is not registered.";
    return;
  }
  impl_->reader.readWaiting();
  if (impl_->reader.thinkReceived()) {
    runDecision();
  }
}

void CoachAgent::handleTimeout(int /*timeout_count*/, int waited_msec) {
  if (!client()) {
    impl_->reporter.error() << "CoachAgent::handleTimeout(). Client is not registered.";
    return;
  }
  if (impl_->session.keepWaiting(waited_msec) && impl_->timeoutDecisionDue(waited_msec)) {
    runDecision();
  }
}

void CoachAgent::handleShutdown() {
  finish();
}

void CoachAgent::dispatch(const char *text) {
  impl_->reader.dispatch(text);
}

// ---------------------------------------------------------------------------
// The decision and the end

void CoachAgent::runDecision() {
  decideOnce();
  if (impl_->reader.thinkReceived()) {
    sendCoachCommand(CoachDoneCommand());
    impl_->reader.thinkAnswered();
  }
  // The server has its answer; what the decision did not need of the view
  // is done now, off the match's critical path.
  impl_->world.catchUp();
}

void CoachAgent::decideOnce() {
  if (impl_->last_decision_time != impl_->world.clock().now()) {
    decide();
    impl_->last_decision_time = impl_->world.clock().now();
  }
}

void CoachAgent::finish() {
  impl_->session.finish();
  impl_->world.closeStaminaLog();
}

int CoachAgent::exitStatus() const {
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
