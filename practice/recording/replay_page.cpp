/*
 * Turns the match history into the replay writer's record and writes it as a page. `open` creates
 * the file before the match. `write` later builds the record and hands it to the writer. `stepOf`
 * copies each history frame into a page step. `entryText` adds the found and told cycles to
 * named-type timeline events.
 */
#include "practice/recording/replay_page.h"

#include <iostream>

namespace practice {

namespace {

char sideLetter(zanto::Side side) {
  // A side that is neither left nor right gives '-'.
  return side == zanto::LEFT ? 'l' : side == zanto::RIGHT ? 'r' : '-';
}

replay::Step stepOf(const ReplayFrame &frame) {
  replay::Step step;
  step.cycle = frame.cycle;
  step.play_mode = frame.play_mode;
  step.score_left = frame.score_left;
  step.score_right = frame.score_right;
  step.ball_x = frame.ball_x;
  step.ball_y = frame.ball_y;
  // Frame arrays are flat: 3 position values and 4 condition values per player. For example,
  // player index 2 reads `players[6..8]` and `condition[8..11]`.
  for (std::size_t p = 0; p < step.players.size(); ++p) {
    replay::PlayerSample &player = step.players[p];
    // Every player of every frame is marked on the field.
    player.on_field = true;
    player.x = frame.players[3 * p];
    player.y = frame.players[3 * p + 1];
    player.body = frame.players[3 * p + 2];
    player.type = frame.types[p];
    player.stamina = frame.condition[4 * p];
    player.effort = frame.condition[4 * p + 1];
    player.recovery = frame.condition[4 * p + 2];
    player.capacity = frame.condition[4 * p + 3];
  }
  return step;
}

std::string entryText(const TimelineEvent &event, const TeamNames &names,
                      const CoachFindings &findings) {
  // Only NamedType events are extended. Other events keep their text unchanged.
  if (event.kind != TimelineEvent::Kind::NamedType) {
    return event.text;
  }
  // A negative found cycle prints as "an unknown cycle". Otherwise the text becomes, for example,
  // "...; found at cycle 1200, told at cycle 1350".
  const long found = findings.foundCycle(names.of(event.side), event.unum, event.type, event.cycle);
  return event.text + "; found at " +
         (found < 0 ? std::string("an unknown cycle") : "cycle " + std::to_string(found)) +
         ", told at cycle " + std::to_string(event.cycle);
}

} // namespace

// `stepOf` indexes both frame arrays by the replay's player count, so the two counts must match.
static_assert(World::PLAYER_COUNT == replay::PLAYER_COUNT, "both count the players alike");

bool ReplayPage::open(const std::string &path) {
  const std::string error = writer_.open(path);
  if (!error.empty()) {
    std::cerr << "practice_server: " << error << std::endl;
  }
  return error.empty();
}

bool ReplayPage::write(const MatchHistory &history, const TeamNames &names,
                       const PhysicsParams &field, const CoachFindings &findings) {
  // Writing without an open file returns false and prints no message.
  if (!writer_.isOpen()) {
    return false;
  }
  const std::string error = writer_.write(record(history, names, field, findings));
  if (!error.empty()) {
    std::cerr << "practice_server: " << error << std::endl;
  }
  return error.empty();
}

replay::MatchRecord ReplayPage::record(const MatchHistory &history, const TeamNames &names,
                                       const PhysicsParams &field, const CoachFindings &findings) {
  replay::MatchRecord match;
  match.title = "Practice match";
  match.left_name = names.left;
  match.right_name = names.right;
  // The pitch size and the stamina maximum come from the physics parameters.
  match.field = {field.pitch_half_length, field.pitch_half_width, field.goal_width};
  match.stamina_max = field.stamina_max;
  match.has_stamina = true;
  for (const ReplayFrame &frame : history.frames()) {
    match.steps.append(stepOf(frame));
  }
  for (const TimelineEvent &event : history.timeline()) {
    // Each timeline entry keeps its event's frame index and cycle, so it points to the matching
    // step.
    match.timeline.push_back({event.frame, event.cycle, sideLetter(event.side),
                              TimelineEvent::kindName(event.kind),
                              entryText(event, names, findings)});
  }
  return match;
}

} // namespace practice
