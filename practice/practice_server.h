#ifndef PRACTICE_PRACTICE_SERVER_H
#define PRACTICE_PRACTICE_SERVER_H

#include "practice/parameters/parameter_sets.h"
#include "practice/parameters/server_options.h"
#include "practice/protocol/client_session.h"
#include "practice/protocol/command_handler.h"
#include "practice/protocol/udp_endpoint.h"
#include "practice/recording/match_recorder.h"
#include "practice/recording/transcript.h"
#include "practice/simulation/match.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace practice {

/// The server process: listens for coaches, answers each from a port of its
/// own, steps the match in normal or synchronous mode, sends every coach its
/// sensory messages and writes the transcript and the closing summary.
class PracticeServer {
public:
  using Clock = std::chrono::steady_clock;

  /// Applies the options to the parameter sets and checks the values the
  /// server relies on; false with a reason otherwise.
  static bool prepareParameters(const ServerOptions &options, ParameterSets &params,
                                std::string &error);

  PracticeServer(const ServerOptions &options, const ParameterSets &params);

  /// Runs until the game is over (or stop becomes non-zero); returns the
  /// process's exit status.
  int run(const volatile std::sig_atomic_t &stop);

private:
  static bool checkRanges(const ParameterSets &params, std::string &error);
  bool start();
  void loopOnce();
  void poll(int timeout_msec);
  void readListener();
  void readSession(ClientSession &session);
  void registerCoach(const sockaddr_in &peer, const std::string &text);
  void greet(ClientSession &coach);
  void command(ClientSession &session, const std::string &text);
  void commandDatagram(ClientSession &session, const std::string &datagram);
  void step();
  void printEvents(const StepEvents &events) const;
  void broadcast(const StepEvents &events);
  void tellTypeChanges(ClientSession &session, const std::vector<TypeChange> &changes);
  /// Sends a text to a coach; a spared one passes the network faults undisturbed.
  void deliver(ClientSession &session, const std::string &text, bool spared = false);
  void disturbWhenAsked(ClientSession &coach);
  void reply(const sockaddr_in &peer, const std::string &text);
  void dropDepartedSessions();
  bool readyToStep(Clock::time_point now) const;
  int msecUntilNextEvent(Clock::time_point now) const;
  void end(const std::string &ending, int status);
  bool sideTaken(zanto::Side side) const;
  std::vector<const ClientSession *> everyCoach() const;
  bool writeResult() const;
  void printSummary() const;

  ServerOptions options_;
  ParameterSets params_;
  Match match_;
  CommandHandler handler_;
  UdpEndpoint listener_;
  Transcript transcript_;
  MatchRecorder recorder_;
  std::vector<std::unique_ptr<ClientSession>> sessions_;
  std::vector<std::unique_ptr<ClientSession>> departed_;

  long steps_ = 0;
  int registrations_ = 0;
  bool had_coach_ = false;
  bool ended_ = false;
  int status_ = 0;
  std::string ending_;
  Clock::time_point started_;
  Clock::time_point next_step_;
  Clock::time_point think_deadline_;
  Clock::time_point leave_deadline_;
};

} // namespace practice

#endif
