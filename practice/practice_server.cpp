/*
 * Runs a practice match for online coaches over UDP in a single thread. run repeats loopOnce,
 * which ends the game when no coach came or every coach left, steps the match when a step is due,
 * or else waits in select on the listener and the coaches' sockets. An init on the listener
 * creates a ClientSession with its own endpoint and begins the match, and each later datagram
 * passes through the transcript, the command handler and the recorder. Each step broadcasts the
 * cycle's events and resets next_step_ and think_deadline_. end sets ended_ and a leave deadline,
 * after which run closes the outputs and prints the summary.
 */
#include "practice/practice_server.h"

#include "practice/protocol/init_request.h"
#include "practice/protocol/message_writer.h"
#include "practice/recording/match_summary.h"

#include <sys/select.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace practice {

namespace {

// How long coaches may take to say goodbye after the game is over.
constexpr auto LEAVE_TIME = std::chrono::seconds(2);
constexpr int MAX_PLAYER_TYPES = 100; // type ids are announced with two digits at most

// The substituting side is the one opposite the first coach's chosen side.
MatchSettings matchSettings(const ServerOptions &options) {
  MatchSettings settings;
  settings.seed = options.seed;
  settings.noise = options.noise;
  settings.speech = options.speech;
  settings.goal_wait = options.goal_wait;
  settings.kick_off_types = options.kick_off_types;
  settings.players_tire = options.players_tire;
  settings.team_styles = options.team_styles;
  settings.players = options.players;
  settings.substituting_side = zanto::oppositeSide(options.side);
  settings.subs = options.subs;
  return settings;
}

// LEFT gives "l" and any other side gives "r", the letter used in the init answer.
std::string readableSide(zanto::Side side) {
  return side == zanto::LEFT ? "l" : "r";
}

} // namespace

// synch_mode and random_seed are set from the options first, and their results are ignored. Each
// --param is then applied after them, in command-line order. The first set that fails stops the
// whole preparation with its reason left in error. The range checks run only when every set has
// succeeded.
bool PracticeServer::prepareParameters(const ServerOptions &options, ParameterSets &params,
                                       std::string &error) {
  std::string ignored;
  params.set("synch_mode", options.synch ? "1" : "0", ignored);
  params.set("random_seed", std::to_string(options.seed), ignored);
  for (const auto &[name, value] : options.params) {
    if (!params.set(name, value, error)) {
      return false;
    }
  }
  return checkRanges(params, error);
}

// Each integer the server counts with is checked against inclusive bounds, and the first one out
// of range stops the check. Example: half_time 0 gives "half_time must be from 1 to 1000000".
// pt_max may not exceed World::TEAM_SIZE.
bool PracticeServer::checkRanges(const ParameterSets &params, std::string &error) {
  const ParamTable &sp = params.server();
  const ParamTable &pp = params.player();
  struct Range {
    const char *name;
    long value;
    long lo;
    long hi;
  };
  // The values the server itself counts with.
  const Range ranges[] = {
      {"player_types", pp.integer("player_types"), 1, MAX_PLAYER_TYPES},
      {"pt_max", pp.integer("pt_max"), 0, World::TEAM_SIZE},
      {"half_time", sp.integer("half_time"), 1, 1000000},
      {"simulator_step", sp.integer("simulator_step"), 1, 100000},
      {"nr_normal_halfs", sp.integer("nr_normal_halfs"), 1, 100},
      {"nr_extra_halfs", sp.integer("nr_extra_halfs"), 0, 100},
      {"extra_half_time", sp.integer("extra_half_time"), 1, 1000000},
      {"subs_max", pp.integer("subs_max"), 0, 1000000},
      {"kick_off_wait", sp.integer("kick_off_wait"), 1, 1000000},
      {"drop_ball_time", sp.integer("drop_ball_time"), 1, 1000000},
      {"say_msg_size", sp.integer("say_msg_size"), 0, 10000},
  };
  for (const Range &r : ranges) {
    if (r.value < r.lo || r.value > r.hi) {
      error = std::string(r.name) + " must be from " + std::to_string(r.lo) + " to " +
              std::to_string(r.hi);
      return false;
    }
  }
  return true;
}

// match_ is built from the members params_ and options_, not from the arguments, so those members
// must be initialised before it. The side opposite the chosen one starts out with the --opponent
// name.
PracticeServer::PracticeServer(const ServerOptions &options, const ParameterSets &params)
    : options_(options), params_(params), match_(params_, matchSettings(options_)),
      handler_(match_), recorder_(options_) {
  match_.setTeamName(zanto::oppositeSide(options_.side), options_.opponent);
}

// The port is written into params_ before any coach is greeted, so the server_param message
// carries the real port. A transcript is opened only when a path was given. Any failure returns
// false, and run then exits with status 1. started_ is the origin for connect_wait and
// players_after_msec.
bool PracticeServer::start() {
  if (!listener_.open(options_.port)) {
    std::cerr << "practice_server: cannot listen on UDP port " << options_.port << std::endl;
    return false;
  }
  // With port 0 the system picked the port; announce the real one.
  std::string ignored;
  params_.set("olcoach_port", std::to_string(listener_.port()), ignored);
  if (!options_.transcript.empty() && !transcript_.open(options_.transcript)) {
    return false;
  }
  if (!recorder_.open(params_, match_)) {
    return false;
  }
  started_ = Clock::now();
  std::cout << "practice_server: listening on port " << listener_.port() << " ("
            << (options_.synch ? "synchronous" : "normal") << " mode)" << std::endl;
  return true;
}

// Once the game has ended, the loop goes on until every coach has gone or the leave deadline has
// passed. A raised stop flag ends the game with status 1 and leaves at once, without the leave
// time. If recorder_.finish fails, writeResult is not called, and either failure turns the status
// to 1 even after a clean game.
int PracticeServer::run(const volatile std::sig_atomic_t &stop) {
  if (!start()) {
    return 1;
  }
  while (!ended_ || !(sessions_.empty() || Clock::now() >= leave_deadline_)) {
    if (stop != 0) {
      end("interrupted at cycle " + std::to_string(match_.referee().cycle()), 1);
      break;
    }
    loopOnce();
  }
  transcript_.close();
  if (!recorder_.finish(match_) || !writeResult()) {
    status_ = 1;
  }
  printSummary();
  return status_;
}

// Each call does one thing, in this order of priority: it ends the game when no coach registered
// within connect_wait seconds (0 disables this), ends it when coaches had come and all have left,
// steps the match when a step is due, or else polls the sockets until the next deadline.
void PracticeServer::loopOnce() {
  const Clock::time_point now = Clock::now();
  if (!ended_ && !had_coach_ && options_.connect_wait > 0 &&
      now - started_ >= std::chrono::seconds(options_.connect_wait)) {
    end("no coach registered within " + std::to_string(options_.connect_wait) + " seconds", 1);
    return;
  }
  if (!ended_ && had_coach_ && sessions_.empty()) {
    end("every coach left at cycle " + std::to_string(match_.referee().cycle()), 0);
    return;
  }
  // The match begins at the first registration, so no step happens before any coach has joined.
  if (!ended_ && match_.referee().begun() && readyToStep(now)) {
    step();
    return;
  }
  poll(msecUntilNextEvent(now));
}

// In synchronous mode a step is due as soon as no session still awaits a done, and at
// think_deadline_ at the latest. A silent coach can therefore hold each cycle back by at most
// synch_timeout_msec.
bool PracticeServer::readyToStep(Clock::time_point now) const {
  if (!options_.synch) {
    return now >= next_step_;
  }
  const bool all_done = std::none_of(sessions_.begin(), sessions_.end(),
                                     [](const auto &s) { return s->awaitingDone(); });
  return all_done || now >= think_deadline_;
}

// The wait is capped at 100 ms so that loopOnce's connect and departure checks still run when
// there is no traffic. A deadline that has already passed gives 0, so select only polls. Example:
// next_step_ 37 ms ahead gives 37.
int PracticeServer::msecUntilNextEvent(Clock::time_point now) const {
  Clock::time_point until = now + std::chrono::milliseconds(100);
  if (ended_) {
    until = std::min(until, leave_deadline_);
  } else if (match_.referee().begun()) {
    until = std::min(until, options_.synch ? think_deadline_ : next_step_);
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
  return static_cast<int>(std::max<long long>(0, wait));
}

void PracticeServer::poll(int timeout_msec) {
  fd_set readable;
  FD_ZERO(&readable);
  int highest = listener_.descriptor();
  FD_SET(listener_.descriptor(), &readable);
  for (const auto &session : sessions_) {
    FD_SET(session->endpoint().descriptor(), &readable);
    highest = std::max(highest, session->endpoint().descriptor());
  }
  // Example: 1250 ms gives 1 second and 250000 microseconds.
  timeval timeout{timeout_msec / 1000, (timeout_msec % 1000) * 1000};
  const int ready = ::select(highest + 1, &readable, nullptr, nullptr, &timeout);
  if (ready < 0) {
    // An interruption by a signal returns quietly, so run can see the stop flag.
    if (errno != EINTR) {
      std::perror("select");
    }
    return;
  }
  if (ready == 0) {
    return;
  }
  if (FD_ISSET(listener_.descriptor(), &readable)) {
    readListener();
  }
  // Registration may add sessions; only those polled above are read now.
  const std::size_t polled = sessions_.size();
  for (std::size_t i = 0; i < polled && i < sessions_.size(); ++i) {
    if (FD_ISSET(sessions_[i]->endpoint().descriptor(), &readable)) {
      readSession(*sessions_[i]);
    }
  }
  // Departed sessions are removed only after every read, so sessions_ is not erased while the loop
  // above indexes it.
  dropDepartedSessions();
}

// Drains the listener. A datagram whose sender matches a session's peer under
// UdpEndpoint::sameAddress runs as that coach's command. Any other datagram is logged with side
// '-' and is either tried as an init request or answered with an error.
void PracticeServer::readListener() {
  std::string datagram;
  sockaddr_in peer{};
  while (listener_.receiveBytes(datagram, peer)) {
    auto known = std::find_if(sessions_.begin(), sessions_.end(), [&](const auto &s) {
      return UdpEndpoint::sameAddress(s->peer(), peer);
    });
    if (known != sessions_.end()) {
      commandDatagram(**known, datagram);
      continue;
    }
    // strnlen stops at the first NUL byte or at the datagram's end, so anything after a NUL is
    // neither logged nor parsed.
    const std::string text(datagram.c_str(), ::strnlen(datagram.c_str(), datagram.size()));
    transcript_.record(steps_, match_.referee().cycle(), false, '-', text);
    if (InitRequest::looksLikeInit(text)) {
      registerCoach(peer, text);
    } else {
      reply(peer, "(error illegal_command_form)");
    }
  }
}

// Drains one coach's own socket. A datagram from any other address is logged but never executed.
void PracticeServer::readSession(ClientSession &session) {
  std::string datagram;
  sockaddr_in peer{};
  while (session.endpoint().receiveBytes(datagram, peer)) {
    if (!UdpEndpoint::sameAddress(peer, session.peer())) {
      const std::string text(datagram.c_str(), ::strnlen(datagram.c_str(), datagram.size()));
      transcript_.record(steps_, match_.referee().cycle(), false, '-', text);
      continue; // this port belongs to one coach only
    }
    commandDatagram(session, datagram);
  }
}

// readText turns the received bytes into text. A datagram it rejects is dropped with a note on
// standard output, and no reply is sent.
void PracticeServer::commandDatagram(ClientSession &session, const std::string &datagram) {
  std::string text;
  if (!session.readText(datagram, text)) {
    std::cout << "practice_server: [" << match_.referee().cycle() << "] " << session.teamName()
              << ": dropped a datagram of " << datagram.size() << " bytes that does not inflate"
              << std::endl;
    return;
  }
  command(session, text);
}

// Only current sessions count, so a side becomes free again once its coach has left and been
// dropped.
bool PracticeServer::sideTaken(zanto::Side side) const {
  return std::any_of(sessions_.begin(), sessions_.end(),
                     [side](const auto &s) { return s->side() == side; });
}

// The checks run in order: a valid init, the players_after_msec window, a unique team name, then a
// free side. Each failure replies with the server's error form and creates nothing.
void PracticeServer::registerCoach(const sockaddr_in &peer, const std::string &text) {
  InitRequest init;
  const InitRequest::Outcome outcome = init.parse(text);
  if (outcome != InitRequest::Outcome::Valid) {
    reply(peer, InitRequest::refusal(outcome));
    return;
  }
  // An online coach can only join a team that has a player on the field.
  if (Clock::now() - started_ < std::chrono::milliseconds(options_.players_after_msec)) {
    reply(peer, "(error no_such_team)");
    return;
  }
  // A team has one online coach: the real server refuses the connection of a
  // second one for the same team.
  const bool name_taken = std::any_of(sessions_.begin(), sessions_.end(), [&](const auto &s) {
    return s->teamName() == init.teamName();
  });
  if (name_taken) {
    reply(peer, "(error connection_failed)");
    return;
  }
  // The first coach takes the chosen side, a second one the other side.
  zanto::Side side = options_.side;
  if (sideTaken(side)) {
    side = zanto::oppositeSide(side);
  }
  // Both sides are held, so a third coach is refused.
  if (sideTaken(side)) {
    reply(peer, "(error no_more_team_or_player_or_goalie)");
    return;
  }
  auto session = std::make_unique<ClientSession>(peer, side, init.teamName(), init.version());
  // No reply is sent here, so the coach sees the same as a lost init.
  if (!session->openEndpoint()) {
    std::cerr << "practice_server: no socket for the coach of " << init.teamName() << std::endl;
    return;
  }
  match_.setTeamName(side, init.teamName());
  const zanto::Side other = zanto::oppositeSide(side);
  // Example: with --opponent Foo and a first coach of team Foo, the other side is renamed Foo2. A
  // side that already has a coach keeps its name.
  if (!sideTaken(other) && match_.names().of(other) == init.teamName()) {
    // Two teams of one name could not be told apart in the global view.
    match_.setTeamName(other, init.teamName() + "2");
  }
  // The reference is taken before the move, because session is empty afterwards. The object itself
  // stays where it is on the heap.
  ClientSession &coach = *session;
  sessions_.push_back(std::move(session));
  had_coach_ = true;
  std::cout << "practice_server: coach of " << init.teamName() << " registered on side "
            << readableSide(side) << " (version " << init.version() << ")" << std::endl;
  // Faults are attached before greet, so they can already affect the parameter and type messages
  // unless those are spared.
  disturbWhenAsked(coach);
  greet(coach);
  // In normal mode the first step comes one simulator_step after registration. In synchronous mode
  // think_deadline_ is already reached.
  if (!match_.referee().begun()) {
    match_.begin();
    next_step_ =
        Clock::now() + std::chrono::milliseconds(params_.server().integer("simulator_step"));
    think_deadline_ = Clock::now();
  }
}

// Every registration is counted, disturbed or not, so a coach's fault stream depends on its place
// in the registration order. Example: seed 1 and the second registration give the stream seed 103.
void PracticeServer::disturbWhenAsked(ClientSession &coach) {
  ++registrations_;
  if (!options_.net_faults.any() ||
      (!options_.net_faults_to_all && coach.side() != options_.side)) {
    return;
  }
  // Each coach's faults follow a stream of their own, the same in every run.
  coach.disturb(options_.net_faults, options_.seed + 100 + static_cast<unsigned>(registrations_));
}

void PracticeServer::greet(ClientSession &coach) {
  // The answer, then the parameter sets and every player type, as a real
  // server does. A lost answer would only look like a server that is down.
  deliver(coach, "(init " + readableSide(coach.side()) + " ok)", true);
  // The init answer is always sent spared. The parameter sets and the player types are spared only
  // with net_spare_params.
  const bool spared = options_.net_spare_params;
  deliver(coach, params_.serverParamMessage(coach.version()), spared);
  deliver(coach, params_.playerParamMessage(coach.version()), spared);
  for (const HeteroType &type : match_.world().types()) {
    deliver(coach, MessageWriter::playerType(type, coach.version()), spared);
  }
}

// The text is logged before it is handled, and the result is recorded before any reply goes out.
// The compression switch comes after the replies.
void PracticeServer::command(ClientSession &session, const std::string &text) {
  transcript_.record(steps_, match_.referee().cycle(), false, session.sideLetter(), text);
  const CommandResult result = handler_.handle(session, text);
  recorder_.recordCommand(session, text, result, match_);
  if (result.done) {
    // A done answers a think, so it is kept out of the command counts.
    session.doneReceived();
  } else {
    session.countCommand(result.name, result.accepted);
  }
  if (options_.verbose && !result.accepted) {
    std::cout << "practice_server: [" << match_.referee().cycle() << "] " << session.teamName()
              << ": " << text << " -> "
              << (result.replies.empty() ? std::string("-") : result.replies.front()) << std::endl;
  }
  for (const std::string &answer : result.replies) {
    deliver(session, answer);
  }
  // The acknowledgement itself still goes out as before; what follows does not.
  if (result.compression) {
    session.setCompression(*result.compression);
  }
  // The other side's coaches receive only the uniform number, never the new type.
  for (const TypeChange &change : result.type_changes) {
    for (const auto &other : sessions_) {
      if (other->side() != change.side && !other->hasLeft()) {
        deliver(*other, "(change_player_type " + std::to_string(change.unum) + ")");
      }
    }
  }
  // A bye marks the session left but leaves it in sessions_ until poll drops it. A repeated bye
  // prints nothing.
  if (result.bye && !session.hasLeft()) {
    session.markLeft();
    std::cout << "practice_server: coach of " << session.teamName() << " left at cycle "
              << match_.referee().cycle() << std::endl;
  }
}

// Each left session is moved into departed_, which leaves a null pointer behind, and the nulls are
// then erased. Departed coaches therefore still appear in the result and the summary.
void PracticeServer::dropDepartedSessions() {
  for (auto &session : sessions_) {
    if (session->hasLeft()) {
      departed_.push_back(std::move(session));
    }
  }
  sessions_.erase(std::remove(sessions_.begin(), sessions_.end(), nullptr), sessions_.end());
}

void PracticeServer::step() {
  const StepEvents events = match_.step();
  ++steps_;
  recorder_.recordStep(match_, events);
  const long cycle = match_.referee().cycle();
  // Going silent skips this cycle's broadcast and gives no leave time: the leave deadline is set
  // to now, so run stops at its next check.
  if (options_.silent_at >= 0 && cycle >= options_.silent_at) {
    std::cout << "practice_server: going silent at cycle " << cycle << std::endl;
    end("went silent at cycle " + std::to_string(cycle), 0);
    leave_deadline_ = Clock::now();
    return;
  }
  if (options_.verbose) {
    printEvents(events);
  }
  broadcast(events);
  const Clock::time_point now = Clock::now();
  const auto step_time = std::chrono::milliseconds(params_.server().integer("simulator_step"));
  // The deadline advances by one whole step from its last value, so the cadence stays fixed, but
  // it never falls more than one step behind now. Example: with a 100 ms step, next_step_ at 1000
  // and now at 1350, max(1100, 1250) gives 1250, so the next step is due at once, and a long stall
  // is not worked off in full.
  next_step_ = std::max(next_step_ + step_time, now - step_time);
  // This is reset on every step in both modes, but only synchronous mode reads it.
  think_deadline_ = now + std::chrono::milliseconds(options_.synch_timeout_msec);
  // The game ends after the broadcast, so coaches still receive the final cycle. broadcast sent no
  // (think) because the referee already reports the game as over.
  if (match_.referee().over()) {
    end("time_over at cycle " + std::to_string(cycle) + ", score " +
            std::to_string(match_.referee().score(zanto::LEFT)) + " - " +
            std::to_string(match_.referee().score(zanto::RIGHT)),
        0);
  }
}

void PracticeServer::printEvents(const StepEvents &events) const {
  const long cycle = match_.referee().cycle();
  for (const std::string &text : events.referee_texts) {
    std::cout << "practice_server: [" << cycle << "] referee " << text << std::endl;
  }
  for (const auto *changes : {&events.type_changes, &events.substitutions}) {
    for (const TypeChange &change : *changes) {
      std::cout << "practice_server: [" << cycle << "] " << match_.names().of(change.side)
                << " player " << change.unum << " is now of type " << change.type << std::endl;
    }
  }
}

// For each coach the order is: type changes, referee messages, the global view when eye is on,
// speech, substitutions, and finally (think) in synchronous mode.
void PracticeServer::broadcast(const StepEvents &events) {
  const long cycle = match_.referee().cycle();
  const World &world = match_.world();
  for (const auto &session : sessions_) {
    tellTypeChanges(*session, events.type_changes);
    for (const std::string &text : events.referee_texts) {
      deliver(*session, MessageWriter::referee(cycle, text));
    }
    if (session->eye()) {
      deliver(*session, MessageWriter::seeGlobal(cycle, world, match_.names(), session->version()));
    }
    for (const Speech &speech : events.speech) {
      deliver(*session, MessageWriter::playerSpeech(cycle, match_.names().of(speech.side),
                                                    speech.unum, speech.unum == 1, speech.text));
    }
    tellTypeChanges(*session, events.substitutions);
    if (options_.synch && !match_.referee().over()) {
      deliver(*session, "(think)");
      // readyToStep waits on awaitingDone for every session that was sent (think).
      session->thinkSent();
    }
  }
}

// Example: left player 7 changing to type 3 gives a left coach "(change_player_type 7 3)" and a
// right coach "(change_player_type 7)".
void PracticeServer::tellTypeChanges(ClientSession &session,
                                     const std::vector<TypeChange> &changes) {
  // A coach learns its own players' new types, of the others only the change.
  for (const TypeChange &change : changes) {
    std::string notice = "(change_player_type " + std::to_string(change.unum);
    if (change.side == session.side()) {
      notice += " " + std::to_string(change.type);
    }
    deliver(session, notice + ")");
  }
}

// Every message to a coach passes through here, so the transcript logs each one with the current
// step and cycle.
void PracticeServer::deliver(ClientSession &session, const std::string &text, bool spared) {
  transcript_.record(steps_, match_.referee().cycle(), true, session.sideLetter(), text);
  session.send(text, spared);
  if (ended_) {
    session.releaseHeld(); // nothing may follow it
  }
}

// Answers a peer that has no session through the listener socket, with no session faults, and logs
// it with side '-'.
void PracticeServer::reply(const sockaddr_in &peer, const std::string &text) {
  transcript_.record(steps_, match_.referee().cycle(), true, '-', text);
  listener_.sendTo(peer, text);
}

// Only the first ending counts. Its reason and status are kept, and later calls change nothing.
// Coaches then get LEAVE_TIME to say goodbye before run stops.
void PracticeServer::end(const std::string &ending, int status) {
  if (ended_) {
    return;
  }
  ended_ = true;
  ending_ = ending;
  status_ = status;
  // Nothing follows the last datagram that the network faults hold back.
  for (const auto &session : sessions_) {
    session->releaseHeld();
  }
  leave_deadline_ = Clock::now() + LEAVE_TIME;
}

// Lists the departed coaches in the order they were dropped, then those still connected.
std::vector<const ClientSession *> PracticeServer::everyCoach() const {
  std::vector<const ClientSession *> coaches;
  for (const auto &session : departed_) {
    coaches.push_back(session.get());
  }
  for (const auto &session : sessions_) {
    coaches.push_back(session.get());
  }
  return coaches;
}

// With no path set there is nothing to write, and the call succeeds. The stream is checked after
// close, so a failed open and a failed write both return false.
bool PracticeServer::writeResult() const {
  if (options_.result.empty()) {
    return true;
  }
  std::ofstream result(options_.result);
  result << MatchSummary::result(match_.referee().over(), match_.referee().cycle(), match_.names(),
                                 match_.referee().score(zanto::LEFT),
                                 match_.referee().score(zanto::RIGHT), everyCoach());
  result.close();
  if (!result) {
    std::cerr << "practice_server: cannot write the result to " << options_.result << std::endl;
    return false;
  }
  return true;
}

void PracticeServer::printSummary() const {
  const std::vector<const ClientSession *> coaches = everyCoach();
  // The time is measured from started_, which start set when listening began.
  const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  std::cout << MatchSummary::write(ending_, steps_, options_.synch, seconds, match_.world(),
                                   match_.names(), coaches, recorder_.summaryLines(match_))
            << std::flush;
}

} // namespace practice
