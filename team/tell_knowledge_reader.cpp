/*
 * Builds a TellKnowledge snapshot from the coach world model. It holds the opponents' types by
 * uniform number, their formation and defensive line when a formation is given, and both teams'
 * stamina conditions. When our side is neither left nor right, it returns the default snapshot:
 * every type unknown and no formation or line.
 */
#include "team/tell_knowledge_reader.h"

#include "zanto/formation/formation.h"
#include "zanto/rules/server_param.h"
#include "zanto/tell/tell_facts.h"
#include "zanto/world/coach_world_model.h"

using namespace zanto;

namespace {

tell::ConditionItem conditionOf(const CoachWorldModel &world, Side side, tell::Team team) {
  const ServerParam &sp = ServerParam::instance();
  tell::ConditionItem item;
  item.team = team;
  for (const SeenPlayer *player : world.team(side).players()) {
    // Uniform numbers outside 1..TEAM_SIZE are skipped, since they would index outside the players
    // array.
    if (player->unum < 1 || player->unum > tell::TEAM_SIZE) {
      continue;
    }
    item.players[static_cast<std::size_t>(player->unum - 1)] = tell::Facts::condition(
        world.stamina().estimate(side, player->unum), sp.stamina_max(), sp.recover_init());
  }
  return item;
}

} // namespace

TellKnowledge TellKnowledgeReader::read(const CoachWorldModel &world,
                                        const Formation *their_formation) {
  TellKnowledge now;
  const Side ours = world.ourSide();
  if (ours != LEFT && ours != RIGHT) {
    return now;
  }
  const Side theirs = oppositeSide(ours);
  for (int unum = 1; unum <= tell::TEAM_SIZE; ++unum) {
    now.their_types[static_cast<std::size_t>(unum - 1)] = world.playerTypeOf(theirs, unum);
  }
  if (their_formation != nullptr) {
    const tell::FormationItem formation =
        tell::Facts::formation(*their_formation, tell::Team::Theirs, ours);
    // An unknown formation leaves their_formation empty, but the defensive line is still read from
    // the same formation.
    if (formation.known()) {
      now.their_formation = formation;
    }
    now.their_line = tell::Facts::defensiveLine(*their_formation, tell::Team::Theirs, ours);
  }
  now.their_condition = conditionOf(world, theirs, tell::Team::Theirs);
  now.our_condition = conditionOf(world, ours, tell::Team::Ours);
  return now;
}
