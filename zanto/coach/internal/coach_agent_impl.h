#ifndef ZANTO_COACH_INTERNAL_COACH_AGENT_IMPL_H
#define ZANTO_COACH_INTERNAL_COACH_AGENT_IMPL_H

#include "zanto/audio/coach_audio_sensor.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/coach/registration_watch.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/game/sim_time.h"

namespace zanto {

/// The coach agent's private state: its own clock with the stopped-time
/// machine, the decision bookkeeping, the referee's play mode and the sensors.
class CoachAgentImpl {
public:
  CoachAgentImpl();

  /// Moves the coach's time to a message of `cycle`. While the server clock
  /// stands still, each global view of the same cycle counts up the stopped
  /// part, so every view becomes a new time to decide for.
  void advanceTime(long cycle, bool by_see_global);

  /// Takes the clock as standing still exactly in the play modes that stop it.
  void refreshStoppedState();

  /// Counts one team graphic tile send at the current time and returns how
  /// many were counted at this time so far, this one included.
  int countTileSend();

  bool thinkReceived() const { return think_received_; }
  void setThinkReceived(bool received) { think_received_ = received; }
  bool serverCycleStopped() const { return server_cycle_stopped_; }
  const SimTime &lastDecisionTime() const { return last_decision_time_; }
  void setLastDecisionTime(const SimTime &time) { last_decision_time_ = time; }
  const SimTime &currentTime() const { return current_time_; }

  PlayModeState &playMode() { return play_mode_; }
  const PlayModeState &playMode() const { return play_mode_; }
  CoachVisualSensor &visualSensor() { return visual_sensor_; }
  const CoachVisualSensor &visualSensor() const { return visual_sensor_; }
  CoachAudioSensor &audioSensor() { return audio_sensor_; }
  RegistrationWatch &registration() { return registration_; }

  /// The compression level the coach asked the server for; 0 while none.
  int requestedCompression() const { return requested_compression_; }
  void setRequestedCompression(int level) { requested_compression_ = level; }
  /// Asked for, and neither acknowledged nor refused yet.
  bool compressionPending() const { return compression_pending_; }
  void setCompressionPending(bool pending) { compression_pending_ = pending; }

private:
  void advanceStoppedTime(long cycle, bool by_see_global);

  bool think_received_;
  bool server_cycle_stopped_;
  SimTime last_decision_time_;
  SimTime current_time_;
  PlayModeState play_mode_;
  CoachVisualSensor visual_sensor_;
  CoachAudioSensor audio_sensor_;
  RegistrationWatch registration_;
  int requested_compression_ = 0;
  bool compression_pending_ = false;
  SimTime tile_time_;
  int tile_count_;
};

} // namespace zanto

#endif
