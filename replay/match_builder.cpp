/*
 * Turns what a game-log reader reports, in order, into a MatchRecord. startStep hands out a step
 * that carries current_'s play mode and score, the reader fills it, and addStep appends it after
 * comparing each listed player's type with the one kept in current_. playMode, teams and message
 * add timeline entries tied to the step about to be added, and they update the carried state the
 * next step inherits. finish moves the record out, fills default team names, puts every entry on
 * an existing step and writes the logo entries' text once all tiles are known.
 */
#include "replay/match_builder.h"

#include "replay/json_text.h"

#include <algorithm>

namespace replay {

namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The size check needs at least one character before the underscore. "free_kick_l" gives 'l',
// "back_pass_r" gives 'r', and "_l" or "kick_off" give '-'.
char modeSide(std::string_view mode) {
  if (mode.size() > 2 && mode[mode.size() - 2] == '_') {
    const char side = mode.back();
    return side == 'l' || side == 'r' ? side : '-';
  }
  return '-';
}

} // namespace

bool MatchBuilder::isName(std::string_view name, std::size_t max) {
  return !name.empty() && name.size() <= max &&
         std::all_of(name.begin(), name.end(), isNameCharacter);
}

Step MatchBuilder::startStep(long cycle) const {
  // The copy carries the play mode, the score and each player's last values; only on_field is
  // cleared, so a player the show leaves out stays hidden.
  Step step = current_;
  step.cycle = cycle;
  for (PlayerSample &player : step.players) {
    player.on_field = false;
  }
  return step;
}

void MatchBuilder::addStep(const Step &step, const std::array<bool, PLAYER_COUNT> &listed) {
  noteTypeChanges(step, listed);
  match_.steps.append(step);
  current_.players = step.players;
}

void MatchBuilder::noteTypeChanges(const Step &step, const std::array<bool, PLAYER_COUNT> &listed) {
  for (std::size_t p = 0; p < step.players.size(); ++p) {
    // An absent player's type is no type it plays.
    if (!listed[p] || !step.players[p].on_field) {
      continue;
    }
    // The last step kept each player's type from the last line that listed it.
    const int type = step.players[p].type;
    const int last_type = current_.players[p].type;
    // typed_ is set only for a player listed on the field in an earlier addStep. So the first
    // listing never reports a change, and at least one step exists when the entry is dated.
    if (typed_[p] && type != last_type) {
      const char side = p < TEAM_SIZE ? 'l' : 'r';
      const std::size_t unum = p % TEAM_SIZE + 1;
      // The change was made in the step after the last show of the old type.
      const long made = match_.steps.cycle(match_.steps.size() - 1);
      addEntry(made, side, "type_change",
               teamName(side) + " " + std::to_string(unum) + " changed from type " +
                   std::to_string(last_type) + " to type " + std::to_string(type));
    }
    typed_[p] = true;
  }
}

void MatchBuilder::playMode(long cycle, std::string_view mode) {
  current_.play_mode = std::string(mode);
  addEntry(cycle, modeSide(mode), "play_mode", current_.play_mode);
}

void MatchBuilder::teams(long cycle, std::string_view left, std::string_view right, long score_left,
                         long score_right) {
  if (!left.empty()) {
    match_.left_name = std::string(left);
  }
  if (!right.empty()) {
    match_.right_name = std::string(right);
  }
  // Only a rising score counts as a goal. With 1 - 0 carried and 2 - 1 reported, each side gets a
  // goal entry reading "2 - 1".
  const bool left_scored = score_left > current_.score_left;
  const bool right_scored = score_right > current_.score_right;
  current_.score_left = static_cast<int>(score_left);
  current_.score_right = static_cast<int>(score_right);
  const std::string score = std::to_string(score_left) + " - " + std::to_string(score_right);
  if (left_scored) {
    addEntry(cycle, 'l', "goal", "Goal for " + teamName('l') + ": " + score);
  }
  if (right_scored) {
    addEntry(cycle, 'r', "goal", "Goal for " + teamName('r') + ": " + score);
  }
}

std::string MatchBuilder::message(long cycle, std::string_view text) {
  const char side = TeamLogo::sideOf(text);
  if (side == '\0') {
    // Text that TeamLogo::sideOf gives no side goes on the timeline as a message, kept to a UTF-8
    // prefix within MAX_ENTRY_TEXT; cut records the dropped bytes for the page's mark.
    const std::size_t kept = utf8Prefix(text, MAX_ENTRY_TEXT);
    addEntry(cycle, '-', "message", text.substr(0, kept));
    match_.timeline.back().cut = text.size() - kept;
    return std::string();
  }
  TeamLogo &logo = side == 'l' ? match_.left_logo : match_.right_logo;
  if (logo.empty()) {
    // A side's first tile reserves an entry whose index is saved, because only finish, once every
    // tile is in, can write its text.
    logo_entries_[side == 'l' ? 0 : 1] = match_.timeline.size();
    addEntry(cycle, side, "logo", std::string_view());
  }
  const std::string error = logo.addTile(text);
  return error.empty() ? error : "team_graphic: " + error;
}

void MatchBuilder::addEntry(long cycle, char side, const char *kind, std::string_view text) {
  TimelineEntry entry;
  entry.step = match_.steps.size(); // the next step shows it
  entry.cycle = cycle;
  entry.side = side;
  entry.kind = kind;
  entry.text = std::string(text);
  // Twice the entry itself: the timeline's vector doubles as it grows.
  timeline_bytes_ += 2 * sizeof(TimelineEntry) + entry.text.capacity() + entry.kind.capacity();
  match_.timeline.push_back(std::move(entry));
}

std::size_t MatchBuilder::heldBytes() const {
  // The logos are bounded by their tile grid and left out.
  return match_.steps.heldBytes() + timeline_bytes_;
}

std::string MatchBuilder::teamName(char side) const {
  const std::string &name = side == 'l' ? match_.left_name : match_.right_name;
  return name.empty() ? (side == 'l' ? "left" : "right") : name;
}

MatchRecord MatchBuilder::finish() {
  // The names are read before the move, since teamName reads match_. Entries added after the last
  // step point one past it, because addEntry uses the step count, so they are clamped to the last
  // step; with no steps, every entry gets step 0.
  const std::string left = teamName('l');
  const std::string right = teamName('r');
  MatchRecord match = std::move(match_);
  match_ = MatchRecord();
  match.left_name = left;
  match.right_name = right;
  const std::size_t last = match.steps.empty() ? 0 : match.steps.size() - 1;
  for (TimelineEntry &entry : match.timeline) {
    entry.step = std::min(entry.step, last);
  }
  for (const char side : {'l', 'r'}) {
    const TeamLogo &logo = side == 'l' ? match.left_logo : match.right_logo;
    if (!logo.empty()) {
      match.timeline[logo_entries_[side == 'l' ? 0 : 1]].text =
          (side == 'l' ? left : right) + "'s logo: " + std::to_string(logo.tiles().size()) +
          " tiles, " + std::to_string(logo.width()) + " x " + std::to_string(logo.height()) +
          " pixels";
    }
  }
  return match;
}

} // namespace replay
