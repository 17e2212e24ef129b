#ifndef PRACTICE_SIMULATION_SPEECH_GENERATOR_H
#define PRACTICE_SIMULATION_SPEECH_GENERATOR_H

#include "practice/simulation/random_source.h"
#include "practice/simulation/team_message_encoder.h"
#include "practice/simulation/world.h"

#include <string>
#include <vector>

namespace practice {

/// What one player says in a step.
struct Speech {
  zanto::Side side = zanto::LEFT;
  int unum = 1;
  std::string text;
};

/// Lets the simulated players talk the way real team players do: now and
/// then one player of a team says a short message of team-message items
/// (ball, pass, intercept, stamina or recovery, free text) about the actual
/// match.
class SpeechGenerator {
public:
  /// Ball speeds are encoded against `ball_speed_max`.
  SpeechGenerator(unsigned seed, double ball_speed_max, int message_size);

  /// The messages of this step, at most one per team.
  std::vector<Speech> generate(const World &world);

private:
  std::string compose(const World &world, const PlayerState &speaker);
  std::string item(int kind, const World &world, const PlayerState &speaker);
  std::string freeText();
  std::string bodyItem(const World &world, const PlayerState &speaker);

  RandomSource random_;
  // Picks stamina or recovery apart from random_, so that adding the recovery
  // report left the rest of what the players say as it was.
  RandomSource body_topic_;
  TeamMessageEncoder encoder_;
  std::size_t message_size_;
};

} // namespace practice

#endif
