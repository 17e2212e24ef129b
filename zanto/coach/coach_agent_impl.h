#ifndef ZANTO_COACH_COACH_AGENT_IMPL_H
#define ZANTO_COACH_COACH_AGENT_IMPL_H

#include "zanto/coach/coach_setup.h"
#include "zanto/coach/command_gate.h"
#include "zanto/coach/message_dispatcher.h"
#include "zanto/coach/server_link.h"
#include "zanto/coach/server_session.h"
#include "zanto/diagnostics/reporter.h"
#include "zanto/game/sim_time.h"
#include "zanto/world/coach_world_model.h"
#include "zanto/world/game_event.h"

namespace zanto {

/// The coach agent's parts, built in the order they depend on each other:
/// the link to the client, the world model, the set-up with the options, the
/// command gate, the session with the server and the message dispatcher.
class CoachAgentImpl {
public:
  CoachAgentImpl(ServerLink::ClientLookup client, const GameEventHandler &events);
  CoachAgentImpl(const CoachAgentImpl &) = delete;
  CoachAgentImpl &operator=(const CoachAgentImpl &) = delete;

  /// Hands the reporter to every part.
  void setReporter(const Reporter &reporter);

  /// After a wait without data the decision is due for a new time once its
  /// global view is in, or once the wait is long.
  bool timeoutDecisionDue(int waited_msec) const;

  Reporter reporter;
  ServerLink link;
  CoachWorldModel world;
  CoachSetup setup;
  CommandGate gate;
  ServerSession session;
  MessageDispatcher dispatcher;
  /// The time of the last decision; (-1, 0) before the first.
  SimTime last_decision_time{-1, 0};
  /// The global view of the clock's time came before the current reading:
  /// that time is decided before a message moves the clock on.
  bool view_read_earlier = false;
};

} // namespace zanto

#endif
