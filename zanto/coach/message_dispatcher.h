#ifndef ZANTO_COACH_MESSAGE_DISPATCHER_H
#define ZANTO_COACH_MESSAGE_DISPATCHER_H

#include "zanto/audio/coach_audio_sensor.h"
#include "zanto/coach/clock_plausibility.h"
#include "zanto/coach/server_message.h"
#include "zanto/diagnostics/reporter.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/game_event.h"

namespace zanto {

class CoachConfig;
class CoachSetup;
class CoachWorldModel;
class CommandGate;
class ServerSession;

/// Acts on what the server sent: it moves the world model's clock with the
/// cycle a message carries, once that cycle is plausible, and feeds the
/// sensors, the world model, the parameter sets and the session. What the
/// world model learns it tells as events.
class MessageDispatcher {
public:
  MessageDispatcher(const CoachSetup &setup, CoachWorldModel &world, CommandGate &gate,
                    ServerSession &session, const GameEventHandler &events);
  MessageDispatcher(const MessageDispatcher &) = delete;
  MessageDispatcher &operator=(const MessageDispatcher &) = delete;

  /// A message arrived and is about to be dispatched: its cycle is judged
  /// against the time that passed until now.
  void messageArrived() { plausibility_.messageArrived(); }
  /// Whether dispatching `message` would move the clock on to a new time.
  bool startsNewTime(const ServerMessage &message) const;
  void dispatch(const ServerMessage &message);

  /// A "(think)" came and its "(done)" is due.
  bool thinkReceived() const { return think_received_; }
  void thinkAnswered() { think_received_ = false; }

  const CoachVisualSensor &visualSensor() const { return visual_sensor_; }
  CoachAudioSensor &audioSensor() { return audio_sensor_; }
  /// Where the plausibility of a message's cycle takes the time from.
  void setWallClock(ClockPlausibility::WallClock wall_clock) {
    plausibility_.setWallClock(std::move(wall_clock));
  }

  void setReporter(const Reporter &reporter);

private:
  void on(const GlobalViewMessage &message);
  void on(const HeardMessage &message);
  void on(const ThinkMessage &message);
  void on(const TypeChangeMessage &message);
  void on(const ParameterMessage &message);
  void on(const InitAnswer &message);
  void on(const TileAcknowledgement &message);
  void on(const CompressionAcknowledgement &message);
  void on(const TeamNamesAnswer &message);
  void on(const RefusalMessage &message);
  void on(const EchoedMessage &message);
  void on(const IgnoredMessage &message);
  void on(const UnsupportedMessage &message);

  /// Whether a message of `time` may move the clock: its cycle was read, is
  /// within a game and is plausible. Reports nothing.
  bool admissible(const MessageTime &time, bool is_view) const;
  /// Moves the clock to the message's cycle; false, with a report, when the
  /// cycle is missing, out of range or not plausible.
  bool moveClock(const char *text, const MessageTime &time, bool is_view);
  void onRefereeCall(const HeardMessage &message);
  void tell(const GameEvent &event) const;

  const CoachSetup &setup_;
  const CoachConfig &config_;
  CoachWorldModel &world_;
  CommandGate &gate_;
  ServerSession &session_;
  GameEventHandler events_;
  Reporter reporter_;
  CoachVisualSensor visual_sensor_;
  CoachAudioSensor audio_sensor_;
  ClockPlausibility plausibility_;
  bool think_received_ = false;
};

} // namespace zanto

#endif
