/*
 * Accumulates what the replay and the summary show. recordStep counts steps, optionally stores a
 * frame per step, and logs kick-off type changes, substitutions and goals. recordCommand logs an
 * accepted coach command's type changes and freeform text. Each timeline event carries the index
 * of the latest step's frame, and named_ remembers, per coach, the types it last named, so that
 * only changes become events.
 */
#include "practice/recording/match_history.h"

#include "practice/simulation/freeform_rules.h"
#include "zanto/tell/tell_decoder.h"

#include <cstdio>
#include <variant>

namespace practice {

namespace {

const std::string PLAYER_TYPES_HEAD = "(player_types ";

std::string teamOf(const Match &match, zanto::Side side) {
  return match.names().of(side) + (side == zanto::LEFT ? " (l)" : " (r)");
}

int sideIndex(zanto::Side side) {
  return side == zanto::LEFT ? 0 : 1;
}

} // namespace

const char *TimelineEvent::kindName(Kind kind) {
  switch (kind) {
  case Kind::KickOffRule:
    return "kick_off_rule";
  case Kind::Substitution:
    return "substitution";
  case Kind::CoachTypeChange:
    return "coach_type_change";
  case Kind::NamedType:
    return "named_type";
  case Kind::Freeform:
    return "freeform";
  case Kind::Goal:
    // Goal breaks out of the switch, so every path, including an out-of-range value, reaches a
    // return.
    break;
  }
  return "goal";
}

std::size_t MatchHistory::currentFrame() const {
  // The frame of the latest recorded step; events before any step get frame 0.
  return steps_ == 0 ? 0 : steps_ - 1;
}

void MatchHistory::add(TimelineEvent::Kind kind, long cycle, zanto::Side side,
                       const std::string &text) {
  TimelineEvent event;
  event.kind = kind;
  event.frame = currentFrame();
  event.cycle = cycle;
  event.side = side;
  event.text = text;
  timeline_.push_back(event);
}

void MatchHistory::recordStep(const Match &match, const StepEvents &events,
                              const std::string &play_mode) {
  // Counted even when frames are not kept, and before the frame is pushed, so that events of this
  // step point at its frame: after the first step, frame 0.
  ++steps_;
  if (keep_frames_) {
    frames_.push_back(frameOf(match, play_mode));
  }
  const long cycle = match.referee().cycle();
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    std::string given;
    for (const TypeChange &change : events.type_changes) {
      if (change.side == side) {
        kick_off_changes_.push_back(change);
        // A side's changes become one event, e.g. " 3:5 7:2" for player 3 now of type 5 and player
        // 7 now of type 2.
        given += " " + std::to_string(change.unum) + ":" + std::to_string(change.type);
      }
    }
    if (!given.empty()) {
      add(TimelineEvent::Kind::KickOffRule, cycle, side,
          "kick-off rule: " + teamOf(match, side) + " players still of type 0 got unused types" +
              given);
    }
  }
  for (const TypeChange &change : events.substitutions) {
    add(TimelineEvent::Kind::Substitution, cycle, change.side,
        teamOf(match, change.side) + " substituted player " + std::to_string(change.unum) +
            ", now of type " + std::to_string(change.type));
  }
  for (const std::string &text : events.referee_texts) {
    if (text.compare(0, 5, "goal_") == 0) {
      // Any goal text not starting with "goal_l" counts for the right side; the score shown is the
      // referee's after the step.
      const zanto::Side scorer = text.compare(0, 6, "goal_l") == 0 ? zanto::LEFT : zanto::RIGHT;
      add(TimelineEvent::Kind::Goal, cycle, scorer,
          "goal for " + teamOf(match, scorer) + ", " +
              std::to_string(match.referee().score(zanto::LEFT)) + " - " +
              std::to_string(match.referee().score(zanto::RIGHT)));
    }
  }
}

ReplayFrame MatchHistory::frameOf(const Match &match, const std::string &play_mode) const {
  ReplayFrame frame;
  frame.cycle = match.referee().cycle();
  frame.play_mode = play_mode;
  frame.score_left = match.referee().score(zanto::LEFT);
  frame.score_right = match.referee().score(zanto::RIGHT);
  frame.ball_x = static_cast<float>(match.world().ball().pos.x);
  frame.ball_y = static_cast<float>(match.world().ball().pos.y);
  const std::vector<PlayerState> &players = match.world().players();
  // Bounded by the frame's arrays, so surplus players are not stored.
  for (std::size_t i = 0; i < players.size() && i < frame.types.size(); ++i) {
    frame.players[3 * i] = static_cast<float>(players[i].pos.x);
    frame.players[3 * i + 1] = static_cast<float>(players[i].pos.y);
    frame.players[3 * i + 2] = static_cast<float>(players[i].body);
    frame.condition[4 * i] = static_cast<float>(players[i].stamina);
    frame.condition[4 * i + 1] = static_cast<float>(players[i].effort);
    frame.condition[4 * i + 2] = static_cast<float>(players[i].recovery);
    frame.condition[4 * i + 3] = static_cast<float>(players[i].capacity);
    frame.types[i] = players[i].type;
  }
  return frame;
}

void MatchHistory::recordCommand(const ClientSession &coach, const std::string &text,
                                 const CommandResult &result, const Match &match) {
  // Rejected commands leave no trace in the history.
  if (!result.accepted) {
    return;
  }
  const long cycle = match.referee().cycle();
  for (const TypeChange &change : result.type_changes) {
    add(TimelineEvent::Kind::CoachTypeChange, cycle, change.side,
        coach.teamName() + " coach changed player " + std::to_string(change.unum) + " to type " +
            std::to_string(change.type));
  }
  if (result.name == "say") {
    const std::string message = freeformText(text);
    add(TimelineEvent::Kind::Freeform, cycle, coach.side(),
        coach.teamName() + " coach said: " + message);
    recordNamedTypes(coach, message, match);
  }
}

void MatchHistory::recordNamedTypes(const ClientSession &coach, const std::string &message,
                                    const Match &match) {
  const zanto::Side their_side = zanto::oppositeSide(coach.side());
  // Indexed by uniform number 1 to TEAM_SIZE; index 0 stays unused and every entry starts at 0.
  std::array<int, World::TEAM_SIZE + 1> &named = named_[sideIndex(coach.side())];
  for (const auto &[unum, type] : namedTypes(message)) {
    // Naming the same type again changes nothing, so only a coach's new opinions become events.
    if (type == named[unum]) {
      continue;
    }
    named[unum] = type;
    if (type < 0) {
      continue; // the coach no longer knows this one
    }
    // The truth is the opponent's type at the moment of the message, so a later substitution does
    // not change the verdict.
    const int truth = match.world().player(their_side, unum).type;
    // "correct", not "right": beside "(r)" it would read like the side.
    add(TimelineEvent::Kind::NamedType, match.referee().cycle(), coach.side(),
        coach.teamName() + " coach named " + teamOf(match, their_side) + " player " +
            std::to_string(unum) + " as type " + std::to_string(type) +
            (truth == type ? ", correct" : ", wrong: it is of type " + std::to_string(truth)));
    // back() is the event that add just appended, so the number and the type attach to it.
    timeline_.back().unum = unum;
    timeline_.back().type = type;
  }
}

std::string MatchHistory::freeformText(const std::string &command) {
  std::string text;
  if (FreeformRules::extractText(command, text)) {
    return text;
  }
  const std::string head = "(say ";
  // Fallback for the bare old form: "(say hello)" gives "hello". Anything else is returned whole.
  if (command.size() > head.size() && command.compare(0, head.size(), head) == 0 &&
      command.back() == ')') {
    return command.substr(head.size(), command.size() - head.size() - 1);
  }
  return command;
}

std::vector<std::pair<int, int>> MatchHistory::namedTypes(const std::string &message) {
  std::vector<std::pair<int, int>> items;
  // A coach that speaks the compact format names types in its T items.
  if (const zanto::tell::Decoded compact = zanto::tell::decode(message)) {
    for (const zanto::tell::Item &item : compact.message->items) {
      if (const auto *types = std::get_if<zanto::tell::TypesItem>(&item)) {
        for (const zanto::tell::TypeEntry &entry : types->entries) {
          items.emplace_back(entry.unum, entry.type);
        }
      }
    }
    return items;
  }
  if (message.compare(0, PLAYER_TYPES_HEAD.size(), PLAYER_TYPES_HEAD) != 0) {
    return items;
  }
  const char *rest = message.c_str() + PLAYER_TYPES_HEAD.size();
  int unum = 0;
  int type = 0;
  while (true) {
    int used = 0; // stays 0 unless the whole item, closing parenthesis included, was read
    // The format's leading space skips blanks between items. The loop stops at the first text that
    // is not a full item, such as the final closing parenthesis.
    if (std::sscanf(rest, " (%d %d)%n", &unum, &type, &used) != 2 || used == 0) {
      break;
    }
    // Numbers outside 1 to TEAM_SIZE are dropped, but reading goes on: "(player_types (4 3)(12
    // 1)(7 -1))" gives (4,3) and (7,-1).
    if (unum >= 1 && unum <= World::TEAM_SIZE) {
      items.emplace_back(unum, type);
    }
    rest += used;
  }
  return items;
}

} // namespace practice
