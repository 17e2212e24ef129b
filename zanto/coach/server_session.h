#ifndef ZANTO_COACH_SERVER_SESSION_H
#define ZANTO_COACH_SERVER_SESSION_H

#include "zanto/coach/registration_watch.h"
#include "zanto/diagnostics/reporter.h"

namespace zanto {

class CoachConfig;
class CoachWorldModel;
class CommandGate;
class PlayModeState;
class ServerLink;

/// The coach's session with the server: it connects and registers, explains
/// a refused init and sends it again while the team is missing, negotiates
/// compression, asks for the global view, sets the client's wait, notices a
/// silent server (probing it before giving it up), says goodbye at the end of
/// the game and tells how the run ended.
class ServerSession {
public:
  /// How the run ended: the game was played to its end, the coach never
  /// registered, or the server went silent or the connection failed after
  /// registration.
  enum class Ending { GameOver, NotRegistered, ServerLost };

  ServerSession(const CoachConfig &config, const CoachWorldModel &world, const ServerLink &link,
                CommandGate &gate)
      : config_(config), world_(world), link_(link), gate_(gate) {}
  ServerSession(const ServerSession &) = delete;
  ServerSession &operator=(const ServerSession &) = delete;

  /// Connects to the server of the options and sends the init command; false
  /// when there is no client or no host.
  bool connect();
  void sendInitCommand();
  /// Says goodbye; the client loop ends after the current callback.
  void sendByeCommand();
  /// Says goodbye while still connected, then reports the finish line.
  void finish();

  /// Any datagram has come from the server.
  void heardFromServer() { registration_.heardFromServer(); }
  /// The server took the init: no more retries, and only its own port for
  /// this coach is heard from now on.
  void registered();
  /// Our side is known.
  bool isRegistered() const;
  /// Ends the run after the current callback, as after an unreadable answer
  /// to the init.
  void endRun() const;
  /// Registered, the game opens: the coach asks for the global view (unless
  /// the options say not to) and for compression.
  void openGame();
  /// The referee's new play mode: at time over the coach says goodbye.
  void playModeChanged(const PlayModeState &mode);
  /// The server's parameters came: a slowed-down server stretches the
  /// client's wait outside synchronous mode.
  void serverParametersChanged();

  /// Asks for the compression level of the options, when it is one the
  /// server can take. What is sent is compressed from the request on.
  void requestCompression();
  /// The server's acknowledgement of a compression level.
  void compressionAcknowledged(int level);
  /// An error or warning from the server: before registration it may refuse
  /// the init, which is explained; after it, it may refuse compression.
  void refused(const char *text);

  /// A wait without data. The silence ends the run after the server wait
  /// (false then); without the eye the server is probed first. A due init
  /// retry is sent: while the server refuses for a missing team, and with
  /// init_retry on also while nothing at all has answered, within the wait.
  bool keepWaiting(int waited_msec);

  Ending ending() const;

  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  /// Tells why the run ends without the server: silence, nothing at all
  /// heard, or a refused init.
  void reportGivingUp(int waited_msec) const;
  void retryInitWhenDue(RegistrationWatch::Clock::time_point now);
  void explainInitRefusal(const char *text);
  void undoRefusedCompression(const char *text);

  const CoachConfig &config_;
  const CoachWorldModel &world_;
  const ServerLink &link_;
  CommandGate &gate_;
  Reporter reporter_;
  RegistrationWatch registration_;
  /// The compression level the coach asked the server for; 0 while none.
  int requested_compression_ = 0;
  /// Asked for, and neither acknowledged nor refused yet.
  bool compression_pending_ = false;
  /// The server refused the init, and the coach said why.
  bool init_refused_ = false;
};

} // namespace zanto

#endif
