#ifndef ZANTO_WORLD_TYPE_CHANGE_REQUESTS_H
#define ZANTO_WORLD_TYPE_CHANGE_REQUESTS_H

#include "zanto/game/sim_time.h"

#include <deque>
#include <optional>

namespace zanto {

/// The coach's changes of player type that the server has not answered yet.
/// The server answers them in the order they were sent, each with an
/// acknowledgement or a refusal that names only its reason; this tells
/// which change a refusal is about.
class TypeChangeRequests {
public:
  struct Request {
    int unum = 0;
    int type = -1;
    /// When it was sent.
    SimTime asked;
  };

  /// A change of player `unum` to `type` went out at `time`.
  void asked(int unum, int type, const SimTime &time);
  /// The server acknowledged the change of `unum` to `type`.
  void accepted(int unum, int type);
  /// The server refused the oldest change still waiting at `now`; it, or
  /// nothing when none waits.
  std::optional<Request> refused(const SimTime &now);

  const std::deque<Request> &waiting() const { return waiting_; }

private:
  void forgetUnanswered(const SimTime &now);

  std::deque<Request> waiting_;
};

} // namespace zanto

#endif
