#ifndef ZANTO_TEAM_TELL_KNOWLEDGE_READER_H
#define ZANTO_TEAM_TELL_KNOWLEDGE_READER_H

#include "team/tell_planner.h"

namespace zanto {
class CoachWorldModel;
struct Formation;
} // namespace zanto

/// Reads what the coach knows now from its world model, in the values of the
/// compact format: the opponents' types, their formation and defensive line
/// (from `their_formation`, when there is one) and every player's condition
/// from the stamina estimates (no estimate for a player the last view did not
/// show).
class TellKnowledgeReader {
public:
  static TellKnowledge read(const zanto::CoachWorldModel &world,
                            const zanto::Formation *their_formation);
};

#endif
