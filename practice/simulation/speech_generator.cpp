/*
 * Produces each step's team talk from the live world. generate gives each team an even chance to
 * speak through a randomly chosen player. compose joins one or two items within the message size,
 * and item picks one kind of item and fills it through TeamMessageEncoder. Every choice but one
 * comes from random_ in a fixed order, so the same seed and the same world give the same talk. The
 * choice between stamina and recovery draws from body_topic_.
 */
#include "practice/simulation/speech_generator.h"

#include <algorithm>

namespace practice {

namespace {

constexpr double SPEAK_CHANCE = 0.5;
constexpr double RECOVERY_SHARE = 0.5; // of the reports on the speaker's own state
constexpr unsigned BODY_TOPIC_SEED_OFFSET = 7919;
enum ItemKind { BallItem, PassItem, InterceptItem, StaminaItem, FreeItem, ITEM_KINDS };

} // namespace

SpeechGenerator::SpeechGenerator(unsigned seed, double ball_speed_max, int message_size)
    : random_(seed), body_topic_(seed + BODY_TOPIC_SEED_OFFSET), encoder_(ball_speed_max),
      message_size_(message_size > 0 ? static_cast<std::size_t>(message_size) : 0) {}

std::vector<Speech> SpeechGenerator::generate(const World &world) {
  std::vector<Speech> speech;
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    if (!random_.chance(SPEAK_CHANCE)) {
      continue;
    }
    const PlayerState &speaker = world.player(side, random_.integer(1, world.playersPerTeam()));
    std::string text = compose(world, speaker);
    if (!text.empty()) {
      speech.push_back(Speech{side, speaker.unum, text});
    }
  }
  return speech;
}

std::string SpeechGenerator::compose(const World &world, const PlayerState &speaker) {
  std::string text;
  for (int items = random_.integer(1, 2); items > 0; --items) {
    const std::string next = item(random_.integer(0, ITEM_KINDS - 1), world, speaker);
    // An item that does not fit is dropped but the loop goes on, so a shorter second item may
    // still be said.
    if (text.size() + next.size() <= message_size_) {
      text += next;
    }
  }
  return text;
}

std::string SpeechGenerator::item(int kind, const World &world, const PlayerState &speaker) {
  const BallState &ball = world.ball();
  switch (kind) {
  case BallItem:
    return encoder_.ballItem(ball.pos, ball.vel);
  case PassItem: {
    // Receivers run from 2 upward. A speaker that draws its own number passes to the next one,
    // wrapping from the last to 2, so with 11 players, player 11 drawing 11 names 2. A goalie
    // speaker can never draw itself.
    const int last = std::max(2, world.playersPerTeam());
    int receiver = random_.integer(2, last);
    if (receiver == speaker.unum) {
      receiver = receiver == last ? 2 : receiver + 1;
    }
    const Vec2 point = world.player(speaker.side, receiver).pos;
    return encoder_.passItem(receiver, point, ball.pos, ball.vel);
  }
  case InterceptItem: {
    // Teammates are 1-11, opponents 12-22.
    const int number = random_.integer(1, 2 * World::TEAM_SIZE);
    // Intercept cycles are drawn from 1 to 15.
    return TeamMessageEncoder::interceptItem(number, random_.integer(1, 15));
  }
  case StaminaItem:
    return bodyItem(world, speaker);
  default:
    return TeamMessageEncoder::freeItem(freeText());
  }
}

// A player's report of its own state, scaled by the server's parameters.
std::string SpeechGenerator::bodyItem(const World &world, const PlayerState &speaker) {
  const PhysicsParams &physics = world.physics();
  if (body_topic_.chance(RECOVERY_SHARE)) {
    // Recovery is reported by where it lies between recover_min and recover_init. For example, min
    // 0.5, init 1.0 and recovery 0.75 give 0.5. A range of zero or less reports 1.
    const double range = physics.recover_init - physics.recover_min;
    return TeamMessageEncoder::recoveryItem(
        range > 0.0 ? (speaker.recovery - physics.recover_min) / range : 1.0);
  }
  return TeamMessageEncoder::staminaItem(
      physics.stamina_max > 0.0 ? speaker.stamina / physics.stamina_max : 0.0);
}

std::string SpeechGenerator::freeText() {
  const std::string &alphabet = TeamMessageEncoder::alphabet();
  std::string text;
  // One to five alphabet characters, so freeItem's length and alphabet checks always pass here.
  for (int n = random_.integer(1, 5); n > 0; --n) {
    text += alphabet[random_.integer(0, static_cast<int>(alphabet.size()) - 1)];
  }
  return text;
}

} // namespace practice
