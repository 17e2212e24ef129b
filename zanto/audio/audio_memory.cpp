/*
 * Records decoded teammate audio in AudioMemory. Each setHeard method writes a line to the WORLD
 * debug channel, then hands its item to store. For each kind, store keeps a vector together with
 * the SimTime its items belong to. Items heard at the same time pile up in arrival order, and the
 * first item carrying another time empties the vector first. Intercepts are split by the number
 * heard into a teammate list and an opponent list, which share one struct.
 */
#include "zanto/audio/audio_memory.h"

#include "zanto/diagnostics/debug_logger.h"

#include <algorithm>

namespace zanto {

namespace {

/// A list holds the items of one time only: the first item of a new time
/// replaces whatever an earlier time left.
template <typename Entry>
void store(std::vector<Entry> &list, SimTime &list_time, const Entry &entry,
           const SimTime &current) {
  // The test is inequality, not ordering, so an earlier time also clears the list. For example, a
  // list at (10,0) that gets an item at (9,0) is emptied, and list_time moves back to (9,0).
  if (list_time != current) {
    list.clear();
  }
  // Nothing checks for duplicates, so a sender that repeats an item within one time adds it twice.
  list.push_back(entry);
  list_time = current;
}

// Lists never written carry a time no message can have.
const SimTime NEVER(-1, 0);

} // namespace

// The vectors start empty and every time starts as NEVER, so each time getter returns
// SimTime(-1,0) until the first item of its kind is stored.
AudioMemory::AudioMemory()
    : ball_time_(NEVER), pass_time_(NEVER), teammate_intercept_time_(NEVER),
      opponent_intercept_time_(NEVER), goalie_time_(NEVER), player_time_(NEVER),
      offside_line_time_(NEVER), defense_line_time_(NEVER), wait_request_time_(NEVER),
      pass_request_time_(NEVER), stamina_time_(NEVER), recovery_time_(NEVER), dribble_time_(NEVER),
      free_message_time_(NEVER) {}

AudioMemory::~AudioMemory() {}

void AudioMemory::setHeardBall(int sender, const Vec2D &pos, const Vec2D &vel,
                               const SimTime &current) {
  // Position and velocity are logged and stored exactly as given, with no range check.
  debug_logger.logText(DebugLogger::WORLD,
                       "audio_memory: set heard ball: sender=%d pos=(%.3f, %.3f) vel=(%.2f, %.2f)",
                       sender, pos.x, pos.y, vel.x, vel.y);
  store(ball_, ball_time_, Ball{sender, pos, vel}, current);
}

void AudioMemory::setHeardPass(int sender, int receiver, const Vec2D &pos, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD,
                       "audio_memory: set heard pass: sender=%d receiver=%d, pos=(%.2f, %.2f)",
                       sender, receiver, pos.x, pos.y);
  store(pass_, pass_time_, Pass{sender, receiver, pos}, current);
}

void AudioMemory::setHeardIntercept(int sender, int number, int cycle, const SimTime &current) {
  // The cycle is stored one lower but never below zero. For example, 3 becomes 2, 1 becomes 0, and
  // 0 or a negative cycle also becomes 0.
  const int stored_cycle = std::max(cycle - 1, 0);
  // Any number up to 11, including zero or a negative number, goes to the teammate list unchanged.
  if (number <= 11) {
    debug_logger.logText(DebugLogger::WORLD,
                         "audio_memory: set heard teammate intercept: sender=%d unum=%d cycle=%d",
                         sender, number, cycle);
    store(teammate_intercept_, teammate_intercept_time_, Intercept{sender, number, stored_cycle},
          current);
  } else {
    debug_logger.logText(DebugLogger::WORLD,
                         "audio_memory: set heard opponent intercept: sender=%d unum=%d cycle=%d",
                         sender, number, cycle);
    // The opponent list gets the number minus 11. For example, 14 becomes 3; there is no upper
    // bound, so 30 becomes 19.
    store(opponent_intercept_, opponent_intercept_time_,
          Intercept{sender, number - 11, stored_cycle}, current);
  }
}

void AudioMemory::setHeardGoalie(int sender, const Vec2D &pos, double body,
                                 const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD,
                       "audio_memory: set heard goalie: sender=%d pos=(%.2f, %.2f) body=%.1f",
                       sender, pos.x, pos.y, body);
  store(goalie_, goalie_time_, Goalie{sender, pos, body}, current);
}

void AudioMemory::setHeardPlayer(int sender, int unum, const Vec2D &pos, double body,
                                 const SimTime &current) {
  debug_logger.logText(
      DebugLogger::WORLD,
      "audio_memory: set heard player. sender=%d unum=%d pos=(%.2f, %.2f) body=%.1f", sender, unum,
      pos.x, pos.y, body);
  // unum is the player described, which may differ from sender, the player who spoke. Both are
  // kept.
  store(player_, player_time_, Player{sender, unum, pos, body}, current);
}

void AudioMemory::setHeardOffsideLine(int sender, double x, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD, "audio_memory: set heard offside line. sender=%d x=%.1f",
                       sender, x);
  store(offside_line_, offside_line_time_, OffsideLine{sender, x}, current);
}

void AudioMemory::setHeardDefenseLine(int sender, double x, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD, "audio_memory: set heard defense line. sender=%d x=%.1f",
                       sender, x);
  store(defense_line_, defense_line_time_, DefenseLine{sender, x}, current);
}

void AudioMemory::setHeardWaitRequest(int sender, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD, "audio_memory: set heard wait request. sender=%d",
                       sender);
  store(wait_request_, wait_request_time_, WaitRequest{sender}, current);
}

void AudioMemory::setHeardPassRequest(int sender, const Vec2D &pos, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD,
                       "audio_memory: set heard pass request. sender=%d pos=(%.1f %.1f)", sender,
                       pos.x, pos.y);
  store(pass_request_, pass_request_time_, PassRequest{sender, pos}, current);
}

void AudioMemory::setHeardStamina(int sender, double rate, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD, "audio_memory: set heard stamina. sender=%d rate=%.3f",
                       sender, rate);
  store(stamina_, stamina_time_, Stamina{sender, rate}, current);
}

void AudioMemory::setHeardRecovery(int sender, double rate, const SimTime &current) {
  debug_logger.logText(DebugLogger::WORLD, "audio_memory: set heard recovery. sender=%d rate=%.3f",
                       sender, rate);
  store(recovery_, recovery_time_, Recovery{sender, rate}, current);
}

void AudioMemory::setHeardDribbleTarget(int sender, const Vec2D &target, int count,
                                        const SimTime &current) {
  debug_logger.logText(
      DebugLogger::WORLD,
      "audio_memory: set heard dribble target. sender=%d target=(%.1f %.1f) count=%d", sender,
      target.x, target.y, count);
  store(dribble_, dribble_time_, Dribble{sender, target, count}, current);
}

void AudioMemory::setHeardFreeMessage(int sender, const std::string &message,
                                      const SimTime &current) {
  // The free-message parser logs nothing itself, so its success line is written here on the SENSOR
  // channel, before the WORLD line.
  debug_logger.logText(DebugLogger::SENSOR, "FreeMessageParser::parse() success! length=%d",
                       static_cast<int>(message.size()));
  debug_logger.logText(DebugLogger::WORLD,
                       "audio_memory: set heard free message. sender=%d message=[%s]", sender,
                       message.c_str());
  // FreeMessage holds a std::string, so the message text is copied into the list.
  store(free_message_, free_message_time_, FreeMessage{sender, message}, current);
}

} // namespace zanto
