/*
 * Builds the coach agent's parts and links them, spreads one reporter over every part and the
 * process-wide singletons, and judges when a wait without data should trigger a decision. The
 * constructor hands each part references to the parts built before it, and gives the world model
 * its audio memory.
 */
#include "zanto/coach/coach_agent_impl.h"

#include "zanto/audio/audio_codec.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/coach/internal/server_limits.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace zanto {

// The fields are built in their declaration order (reporter, link, world, setup, gate, session,
// dispatcher), whatever this list says, so each part receives only parts already built; reordering
// the fields in the header would hand out references to unbuilt objects.
CoachAgentImpl::CoachAgentImpl(ServerLink::ClientLookup client, const GameEventHandler &events)
    : link(std::move(client)), setup(world.time()), gate(setup.config(), world, link, events),
      session(setup.config(), world, link, gate), dispatcher(setup, world, gate, session, events) {
  world.attachAudioMemory(boost::shared_ptr<AudioMemory>(new AudioMemory()));
}

void CoachAgentImpl::setReporter(const Reporter &to) {
  reporter = to;
  world.setReporter(to);
  setup.setReporter(to);
  gate.setReporter(to);
  session.setReporter(to);
  dispatcher.setReporter(to);
  // The process-wide sets and codec serve this one agent.
  ServerParam::instance().setReporter(to);
  PlayerParam::instance().setReporter(to);
  PlayerTypeSet::instance().setReporter(to);
  AudioCodec::instance().setReporter(to);
}

bool CoachAgentImpl::timeoutDecisionDue(int waited_msec) const {
  const SimTime &now = world.clock().now();
  const bool view_arrived = dispatcher.visualSensor().time() == now;
  // The limit grows with the slow-down factor, e.g. a factor of 3 asks for a wait of 60 ms; either
  // condition is enough, but a time that already had its decision never gets another.
  const bool waited_long = waited_msec >= saturatingProduct(saneSlowDownFactor(), 20);
  if (now == last_decision_time || !(view_arrived || waited_long)) {
    return false;
  }
  debug_logger.logText(DebugLogger::SYSTEM, "----- TIMEOUT DECISION !! [%d]ms from last sensory",
                       waited_msec);
  return true;
}

} // namespace zanto
