#ifndef ZANTO_COACH_MESSAGE_READER_H
#define ZANTO_COACH_MESSAGE_READER_H

#include "zanto/audio/coach_audio_sensor.h"
#include "zanto/diagnostics/reporter.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/game_event.h"

#include <functional>
#include <utility>

namespace zanto {

class CoachConfig;
class CoachSetup;
class CoachWorldModel;
class CommandGate;
class ServerLink;
class ServerSession;

/// Reads what the server sends: it drains the client, routes each text by
/// its prefix to the handler of its kind, moves the world model's clock with
/// the time each message carries, and feeds the sensors, the world model, the
/// parameter sets and the session.
class MessageReader {
public:
  MessageReader(const CoachSetup &setup, CoachWorldModel &world, const ServerLink &link,
                CommandGate &gate, ServerSession &session, const GameEventHandler &events);
  MessageReader(const MessageReader &) = delete;
  MessageReader &operator=(const MessageReader &) = delete;

  /// Reads and dispatches every datagram waiting at the client; reports a
  /// reading that spanned cycles outside stopped time.
  void readWaiting();
  /// Called once a message is about to move the clock on from a time whose
  /// global view came in an earlier reading: that time is complete.
  void setBeforeNextTime(std::function<void()> handler) { before_next_time_ = std::move(handler); }
  /// Hands one received text to the handler of its kind.
  void dispatch(const char *text);
  /// Reads "(name cycle" as the C library's "(%15s %ld %n" does: `consumed`
  /// counts the characters up to the end of the white space after the
  /// cycle. False, with `consumed` untouched, when the name or the cycle is
  /// missing.
  static bool scanTime(const char *text, long &cycle, int &consumed);

  /// A "(think)" came and its "(done)" is due.
  bool thinkReceived() const { return think_received_; }
  void thinkAnswered() { think_received_ = false; }

  const CoachVisualSensor &visualSensor() const { return visual_sensor_; }
  CoachAudioSensor &audioSensor() { return audio_sensor_; }

  void setReporter(const Reporter &reporter);

private:
  typedef void (MessageReader::*Handler)(const char *text);
  struct Route {
    const char *prefix;
    Handler handler;
  };

  bool routeByPrefix(const Route *routes, const char *text);
  /// Moves the clock to the `cycle` scanned from `text`; false, with a
  /// report, when none was scanned or it is out of range.
  bool moveClock(const char *text, bool scanned, long cycle, bool by_see_global);

  void onInit(const char *text);
  void onSeeGlobal(const char *text);
  void onHear(const char *text);
  /// `after_sender` points past the word "referee", `cycle` is the call's.
  void onHearReferee(const char *text, const char *after_sender, long cycle);
  void onHearPlayer(const char *text);
  void onThink(const char *text);
  void onClang(const char *text);
  void onChangePlayerType(const char *text);
  void onPlayerType(const char *text);
  void onPlayerParam(const char *text);
  void onServerParam(const char *text);
  void onOk(const char *text);
  void onOkSay(const char *text);
  void onOkTeamGraphic(const char *text);
  void onOkLook(const char *text);
  void onOkCheckBall(const char *text);
  void onOkCompression(const char *text);
  void onOkTeamNames(const char *text);
  void onOkEcho(const char *text);
  void onTeamNames(const char *text);
  void onEcho(const char *text);
  void onRefusal(const char *text);

  static const Route MESSAGE_ROUTES[];
  static const Route OK_ROUTES[];

  const CoachSetup &setup_;
  const CoachConfig &config_;
  CoachWorldModel &world_;
  const ServerLink &link_;
  CommandGate &gate_;
  ServerSession &session_;
  GameEventHandler events_;
  Reporter reporter_;
  CoachVisualSensor visual_sensor_;
  CoachAudioSensor audio_sensor_;
  std::function<void()> before_next_time_;
  bool think_received_ = false;
  /// The global view of the clock's time came before the current reading.
  bool view_read_earlier_ = false;
};

} // namespace zanto

#endif
