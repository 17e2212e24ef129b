#include "zanto/coach/server_session.h"

#include "zanto/agent/basic_client.h"
#include "zanto/coach/command_gate.h"
#include "zanto/coach/init_refusal.h"
#include "zanto/coach/internal/game_prefix.h"
#include "zanto/coach/internal/server_limits.h"
#include "zanto/coach/server_link.h"
#include "zanto/commands/coach_bye_command.h"
#include "zanto/commands/coach_check_ball_command.h"
#include "zanto/commands/coach_compression_command.h"
#include "zanto/commands/coach_init_command.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/param/coach_config.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/coach_world_model.h"

#include <algorithm>
#include <cstring>

namespace zanto {

bool ServerSession::connect() {
  BasicClient *client = link_.client();
  if (!client) {
    return false;
  }
  if (config_.host().empty()) {
    reporter_.error() << config_.team_name()
                      << " coach: ***ERROR*** coach: server host name is empty";
    link_.stopRun();
    return false;
  }
  client->setReporter(reporter_);
  if (!client->connectTo(config_.host().c_str(), config_.port(), config_.interval_msec())) {
    reporter_.error() << config_.team_name() << " coach: ***ERROR*** Failed to connect.";
    link_.stopRun();
  }
  sendInitCommand();
  if (config_.init_retry()) {
    // The coach may be started before its server: the init goes again until
    // anything answers, within the server wait.
    registration_.retryUntilAnswered();
  }
  // After a failed connection the loop ends at once: the client is not alive.
  return true;
}

void ServerSession::sendInitCommand() {
  if (!link_.alive()) {
    reporter_.error() << config_.team_name() << " coach: server is not alive";
    return;
  }
  const bool with_name = config_.use_coach_name() && !config_.coach_name().empty();
  const CoachInitCommand command(config_.team_name(), config_.version(),
                                 with_name ? config_.coach_name() : std::string());
  if (!gate_.sendCoachCommand(command)) {
    reporter_.error() << config_.team_name() << " coach: Failed to init coach...\nExit ...";
    link_.stopRun();
    return;
  }
  registration_.initSent(RegistrationWatch::Clock::now());
}

void ServerSession::sendByeCommand() {
  gate_.sendCoachCommand(CoachByeCommand());
  link_.stopRun();
}

void ServerSession::finish() {
  if (link_.alive()) {
    sendByeCommand();
  }
  reporter_.progress() << config_.team_name() << " coach: finished.";
}

void ServerSession::registered() {
  registration_.stopRetrying();
  // The answer came from the server's own port for this coach; no other
  // port may speak for the server from now on.
  if (BasicClient *client = link_.client()) {
    client->keepServerPort();
  }
}

bool ServerSession::isRegistered() const {
  return world_.ourSide() != NEUTRAL;
}

void ServerSession::endRun() const {
  link_.stopRun();
}

void ServerSession::openGame() {
  if (config_.use_eye()) {
    gate_.doEyeMode(true);
  }
  requestCompression();
}

void ServerSession::playModeChanged(const PlayModeState &mode) {
  if (mode.kind() == TimeOver) {
    // The game is over: leave, and the loop ends after this callback.
    sendByeCommand();
  }
}

void ServerSession::serverParametersChanged() {
  const ServerParam &sp = ServerParam::instance();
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
// Compression

void ServerSession::requestCompression() {
  const int level = config_.compression();
  if (level < 1 || level > 9 || !gate_.sendCoachCommand(CoachCompressionCommand(level))) {
    return;
  }
  requested_compression_ = level;
  compression_pending_ = true;
  // The server reads what follows the request compressed, but its own
  // messages come compressed only after its acknowledgement.
  link_.client()->setSendCompression(level);
}

void ServerSession::compressionAcknowledged(int level) {
  // Only the level asked for is taken: any other would leave the coach unable
  // to read the server, or the server unable to read the coach.
  if (level != requested_compression_) {
    reporter_.warning() << GamePrefix{config_, world_}
                        << " ***WARNING*** ignored an acknowledgement of compression level "
                        << level << " that the coach did not ask for";
    return;
  }
  reporter_.progress() << GamePrefix{config_, world_} << " set compression level " << level;
  compression_pending_ = false;
  if (BasicClient *client = link_.client()) {
    client->setCompression(level);
  }
}

void ServerSession::refused(const char *text) {
  if (isRegistered()) {
    undoRefusedCompression(text);
  } else {
    explainInitRefusal(text);
  }
}

// What is sent is compressed from the request on, since the server reads
// whatever follows the request compressed; a server that refuses compression
// reads plain text again.
void ServerSession::undoRefusedCompression(const char *text) {
  if (!compression_pending_ || std::strstr(text, "compression") == nullptr) {
    return;
  }
  compression_pending_ = false;
  requested_compression_ = 0;
  if (BasicClient *client = link_.client()) {
    client->setCompression(0);
  }
  reporter_.warning() << GamePrefix{config_, world_}
                      << " ***WARNING*** the server refused compression; messages stay "
                         "uncompressed";
}

void ServerSession::explainInitRefusal(const char *text) {
  const InitRefusal::Kind refusal = InitRefusal::read(text);
  if (refusal == InitRefusal::Kind::None) {
    return;
  }
  init_refused_ = true;
  // Retries bring the same refusal again and again; it is explained once.
  if (registration_.isRetrying()) {
    return;
  }
  const bool retry = refusal == InitRefusal::Kind::NoSuchTeam && config_.init_retry();
  if (retry) {
    registration_.startRetrying();
  }
  reporter_.error() << GamePrefix{config_, world_} << " "
                    << InitRefusal::explain(refusal, config_.team_name(), config_.version(), retry);
  if (InitRefusal::endsTheRun(refusal)) {
    link_.stopRun();
  }
}

// ---------------------------------------------------------------------------
// Silence

bool ServerSession::keepWaiting(int waited_msec) {
  const RegistrationWatch::Clock::time_point now = RegistrationWatch::Clock::now();
  int silence_msec = waited_msec;
  if (!isRegistered() && registration_.isRetrying()) {
    // The refusals that answer each retry are no sign of a registration to come.
    silence_msec = std::max(waited_msec, registration_.msecSinceFirstInit(now));
  }
  const int wait_msec = saturatingProduct(config_.server_wait_seconds(), 1000);
  if (silence_msec > wait_msec) {
    // Without the eye the server sends nothing unasked, so it is probed
    // before it is given up.
    if (config_.use_eye() || silence_msec > saturatingProduct(wait_msec, 2)) {
      reportGivingUp(silence_msec);
      link_.stopRun();
      return false;
    }
    // The probe is the one command besides the init that may go before the
    // server has answered.
    gate_.sendCoachCommand(CoachCheckBallCommand());
  }
  // A server that never answered is sent the init only within the wait; a
  // refusal for a missing team is answered for as long as the run goes on.
  if (silence_msec <= wait_msec || registration_.isRetrying()) {
    retryInitWhenDue(now);
  }
  return true;
}

// The described line stays for a server that fell silent or never answered;
// after a refusal that was explained, the server is not down.
void ServerSession::reportGivingUp(int waited_msec) const {
  const std::string &team = config_.team_name();
  if (init_refused_ && !isRegistered()) {
    reporter_.progress() << team << " coach: waited " << waited_msec / 1000
                         << " seconds after the server refused the init: giving up";
    return;
  }
  reporter_.progress() << team << " coach: waited " << waited_msec / 1000
                       << " seconds. server down??";
  if (registration_.hasHeardFromServer()) {
    return;
  }
  ReportLine line = reporter_.progress();
  line << team << " coach: nothing answered from host " << config_.host() << " port "
       << config_.port();
  if (config_.init_retry()) {
    line << ", though the init was sent every half second for " << config_.server_wait_seconds()
         << " seconds: the server must be started first, or within "
         << config_.server_wait_seconds() << " seconds of the coach";
  } else {
    line << ": the server must be started first, then the coach";
  }
}

void ServerSession::retryInitWhenDue(RegistrationWatch::Clock::time_point now) {
  if (!isRegistered() && registration_.retryDue(now)) {
    sendInitCommand();
  }
}

ServerSession::Ending ServerSession::ending() const {
  if (world_.playMode().isGameOver()) {
    return Ending::GameOver;
  }
  return isRegistered() ? Ending::ServerLost : Ending::NotRegistered;
}

} // namespace zanto
