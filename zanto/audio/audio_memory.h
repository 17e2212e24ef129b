/*
 * Declares AudioMemory, the store of what teammates were heard saying. It holds thirteen item
 * structs and fourteen lists, because intercepts have a teammate list and an opponent list. Each
 * list is paired with the SimTime of its items. Parsers write through the virtual setHeard
 * methods, and readers take const references from paired getters that return a list and its time.
 * Every struct starts with sender, the number the parser passes on.
 */
#ifndef ZANTO_AUDIO_AUDIO_MEMORY_H
#define ZANTO_AUDIO_AUDIO_MEMORY_H

#include "zanto/game/sim_time.h"
#include "zanto/geometry/vec2d.h"

#include <string>
#include <vector>

namespace zanto {

/// What the team's players said, decoded: one list per kind of information,
/// each holding the items of the last time at which that kind was heard.
class AudioMemory {
public:
  struct Ball {
    int sender;
    Vec2D pos;
    Vec2D vel;
  };
  struct Pass {
    int sender;
    int receiver;
    // This is the pos argument of setHeardPass.
    Vec2D receive_pos;
  };
  struct Intercept {
    int sender;
    // For the opponent list this is the heard number minus 11.
    int number;
    // This is one less than the cycle heard, and never below 0.
    int cycle;
  };
  struct Goalie {
    int sender;
    Vec2D pos;
    double body;
  };
  struct Player {
    int sender;
    // The player described, not necessarily the sender.
    int unum;
    Vec2D pos;
    double body;
  };
  struct OffsideLine {
    int sender;
    double x;
  };
  struct DefenseLine {
    int sender;
    double x;
  };
  struct WaitRequest {
    int sender;
  };
  struct PassRequest {
    int sender;
    Vec2D pos;
  };
  struct Stamina {
    int sender;
    double rate;
  };
  struct Recovery {
    int sender;
    double rate;
  };
  struct Dribble {
    int sender;
    Vec2D target;
    // For a 'D' item this is value % 10 + 1, as the dribble parser derives it.
    int count;
  };
  struct FreeMessage {
    int sender;
    // For a digit-N free item this is exactly the N characters after the digit.
    std::string message;
  };

  AudioMemory();
  // The setters and the destructor are virtual, so a subclass may override how heard items are
  // kept.
  virtual ~AudioMemory();

  // Each setter appends one item to its kind's list. It first empties the list when current
  // differs from that list's time, and then sets the time to current.
  virtual void setHeardBall(int sender, const Vec2D &pos, const Vec2D &vel, const SimTime &current);
  virtual void setHeardPass(int sender, int receiver, const Vec2D &pos, const SimTime &current);
  /// number 1..11 is a teammate, 12..22 opponent number - 11. The cycle
  /// the sender counted includes the current one, so one less is stored.
  virtual void setHeardIntercept(int sender, int number, int cycle, const SimTime &current);
  virtual void setHeardGoalie(int sender, const Vec2D &pos, double body, const SimTime &current);
  virtual void setHeardPlayer(int sender, int unum, const Vec2D &pos, double body,
                              const SimTime &current);
  virtual void setHeardOffsideLine(int sender, double x, const SimTime &current);
  virtual void setHeardDefenseLine(int sender, double x, const SimTime &current);
  virtual void setHeardWaitRequest(int sender, const SimTime &current);
  virtual void setHeardPassRequest(int sender, const Vec2D &pos, const SimTime &current);
  virtual void setHeardStamina(int sender, double rate, const SimTime &current);
  virtual void setHeardRecovery(int sender, double rate, const SimTime &current);
  virtual void setHeardDribbleTarget(int sender, const Vec2D &target, int count,
                                     const SimTime &current);
  virtual void setHeardFreeMessage(int sender, const std::string &message, const SimTime &current);

  // The getters return references into this object. A later setter of the same kind may clear the
  // vector or reallocate it, so iterators or element references kept across such a call become
  // invalid.
  const std::vector<Ball> &ball() const { return ball_; }
  const SimTime &ballTime() const { return ball_time_; }
  const std::vector<Pass> &pass() const { return pass_; }
  const SimTime &passTime() const { return pass_time_; }
  const std::vector<Intercept> &teammateIntercept() const { return teammate_intercept_; }
  const SimTime &teammateInterceptTime() const { return teammate_intercept_time_; }
  const std::vector<Intercept> &opponentIntercept() const { return opponent_intercept_; }
  const SimTime &opponentInterceptTime() const { return opponent_intercept_time_; }
  const std::vector<Goalie> &goalie() const { return goalie_; }
  const SimTime &goalieTime() const { return goalie_time_; }
  const std::vector<Player> &player() const { return player_; }
  const SimTime &playerTime() const { return player_time_; }
  const std::vector<OffsideLine> &offsideLine() const { return offside_line_; }
  const SimTime &offsideLineTime() const { return offside_line_time_; }
  const std::vector<DefenseLine> &defenseLine() const { return defense_line_; }
  const SimTime &defenseLineTime() const { return defense_line_time_; }
  const std::vector<WaitRequest> &waitRequest() const { return wait_request_; }
  const SimTime &waitRequestTime() const { return wait_request_time_; }
  const std::vector<PassRequest> &passRequest() const { return pass_request_; }
  const SimTime &passRequestTime() const { return pass_request_time_; }
  const std::vector<Stamina> &stamina() const { return stamina_; }
  const SimTime &staminaTime() const { return stamina_time_; }
  const std::vector<Recovery> &recovery() const { return recovery_; }
  const SimTime &recoveryTime() const { return recovery_time_; }
  const std::vector<Dribble> &dribble() const { return dribble_; }
  const SimTime &dribbleTime() const { return dribble_time_; }
  const std::vector<FreeMessage> &freeMessage() const { return free_message_; }
  const SimTime &freeMessageTime() const { return free_message_time_; }

private:
  // Every vector is followed by its time. store always updates the two together, so a list never
  // holds items from two different times.
  std::vector<Ball> ball_;
  SimTime ball_time_;
  std::vector<Pass> pass_;
  SimTime pass_time_;
  // Teammate and opponent intercepts each keep their own time, so hearing one kind does not clear
  // the other.
  std::vector<Intercept> teammate_intercept_;
  SimTime teammate_intercept_time_;
  std::vector<Intercept> opponent_intercept_;
  SimTime opponent_intercept_time_;
  std::vector<Goalie> goalie_;
  SimTime goalie_time_;
  std::vector<Player> player_;
  SimTime player_time_;
  std::vector<OffsideLine> offside_line_;
  SimTime offside_line_time_;
  std::vector<DefenseLine> defense_line_;
  SimTime defense_line_time_;
  std::vector<WaitRequest> wait_request_;
  SimTime wait_request_time_;
  std::vector<PassRequest> pass_request_;
  SimTime pass_request_time_;
  std::vector<Stamina> stamina_;
  SimTime stamina_time_;
  std::vector<Recovery> recovery_;
  SimTime recovery_time_;
  std::vector<Dribble> dribble_;
  SimTime dribble_time_;
  std::vector<FreeMessage> free_message_;
  SimTime free_message_time_;
};

} // namespace zanto

#endif
