/*
 * Wires the coach agent's parts together and judges when a decision is due without waiting any
 * longer. The constructor hands the world model, the setup's config, the link and the gate to the
 * session and the reader. setReporter passes one reporter to each part. timeoutDecisionDue reads
 * the clock, the reader's visual sensor and the last decision time, and changes none of them.
 */
#include "zanto/coach/internal/coach_agent_impl.h"

#include "zanto/audio/audio_memory.h"
#include "zanto/coach/internal/server_limits.h"
#include "zanto/diagnostics/debug_logger.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace zanto {

CoachAgentImpl::CoachAgentImpl(CommandGate &gate, ServerLink::ClientLookup client,
                               const GameEventHandler &events)
    : link(std::move(client)), setup(world.time()), session(setup.config(), world, link, gate),
      reader(setup, world, link, gate, session, events) {
  world.attachAudioMemory(boost::shared_ptr<AudioMemory>(new AudioMemory()));
}

void CoachAgentImpl::setReporter(const Reporter &to) {
  reporter = to;
  world.setReporter(to);
  setup.setReporter(to);
  session.setReporter(to);
  reader.setReporter(to);
}

bool CoachAgentImpl::timeoutDecisionDue(int waited_msec) const {
  const SimTime &now = world.clock().now();
  const bool view_arrived = reader.visualSensor().time() == now;
  // The wait limit is 20 ms stretched by the slow-down factor: a factor of 2 gives 40 ms.
  const bool waited_long = waited_msec >= saturatingProduct(saneSlowDownFactor(), 20);
  // The same time is never decided twice. For a new time, either a view of it must have arrived or
  // the wait must have reached the limit.
  if (now == last_decision_time || !(view_arrived || waited_long)) {
    return false;
  }
  debug_logger.logText(DebugLogger::SYSTEM, "----- TIMEOUT DECISION !! [%d]ms from last sensory",
                       waited_msec);
  return true;
}

} // namespace zanto
