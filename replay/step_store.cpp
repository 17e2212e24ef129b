/*
 * Holds steps column by column. append quantises each number of a Step with its column's scale and
 * pushes it onto one int32 vector per step quantity and per player quantity; at divides by the
 * same scale to rebuild the Step. Every append grows every column by one entry, so an index names
 * the same step in all of them. Play-mode strings are interned: the Mode column holds an index
 * into modes_, found through mode_index_. firstAt and stoppedIndex search the Cycle column, which
 * is column 0.
 */
#include "replay/step_store.h"

#include <algorithm>
#include <cmath>

namespace replay {

namespace {

// Far beyond any real value, and small enough that the difference of two
// never leaves 32 bits.
constexpr double LIMIT = 1 << 30;

int index(StepColumn column) {
  return static_cast<int>(column);
}

} // namespace

void StepStore::append(const Step &step) {
  // The cycle is held at scale 1, so a cycle beyond 2^30 would be clamped like any other value.
  mutableColumn(StepColumn::Cycle).push_back(quantise(static_cast<double>(step.cycle), 1.0));
  mutableColumn(StepColumn::Mode).push_back(modeIndex(step.play_mode));
  mutableColumn(StepColumn::ScoreLeft).push_back(quantise(step.score_left, 1.0));
  mutableColumn(StepColumn::ScoreRight).push_back(quantise(step.score_right, 1.0));
  mutableColumn(StepColumn::BallX).push_back(quantise(step.ball_x, scale(StepColumn::BallX)));
  mutableColumn(StepColumn::BallY).push_back(quantise(step.ball_y, scale(StepColumn::BallY)));
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    const PlayerSample &player = step.players[static_cast<std::size_t>(p)];
    // Captures p so that each put lands in this player's block of columns.
    const auto put = [this, p](PlayerColumn column, double value) {
      mutableColumn(p, column).push_back(quantise(value, scale(column)));
    };
    put(PlayerColumn::OnField, player.on_field ? 1.0 : 0.0);
    put(PlayerColumn::X, player.x);
    put(PlayerColumn::Y, player.y);
    put(PlayerColumn::Body, player.body);
    put(PlayerColumn::Type, player.type);
    put(PlayerColumn::Stamina, player.stamina);
    put(PlayerColumn::Effort, player.effort);
    put(PlayerColumn::Recovery, player.recovery);
    put(PlayerColumn::Capacity, player.capacity);
  }
}

Step StepStore::at(std::size_t i) const {
  // Integer columns such as the scores and the type are read back directly, since their scale is
  // 1.
  const auto value = [this, i](StepColumn c) { return column(c)[i] / scale(c); };
  Step step;
  step.cycle = cycle(i);
  step.play_mode = modes_[static_cast<std::size_t>(column(StepColumn::Mode)[i])];
  step.score_left = column(StepColumn::ScoreLeft)[i];
  step.score_right = column(StepColumn::ScoreRight)[i];
  step.ball_x = value(StepColumn::BallX);
  step.ball_y = value(StepColumn::BallY);
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    const auto player = [this, i, p](PlayerColumn c) { return column(p, c)[i] / scale(c); };
    PlayerSample &sample = step.players[static_cast<std::size_t>(p)];
    sample.on_field = column(p, PlayerColumn::OnField)[i] != 0;
    sample.x = player(PlayerColumn::X);
    sample.y = player(PlayerColumn::Y);
    sample.body = player(PlayerColumn::Body);
    sample.type = column(p, PlayerColumn::Type)[i];
    sample.stamina = player(PlayerColumn::Stamina);
    sample.effort = player(PlayerColumn::Effort);
    sample.recovery = player(PlayerColumn::Recovery);
    sample.capacity = player(PlayerColumn::Capacity);
  }
  return step;
}

int StepStore::stoppedIndex(std::size_t i) const {
  int stopped = 0;
  // Walks back over earlier steps with the same cycle. Cycles 5, 6, 6, 6 give stopped indexes 0,
  // 0, 1, 2. The cost grows with the length of the run.
  while (i > 0 && cycles()[i - 1] == cycles()[i]) {
    --i;
    ++stopped;
  }
  return stopped;
}

const std::vector<std::int32_t> &StepStore::column(StepColumn c) const {
  return columns_[static_cast<std::size_t>(index(c))];
}

const std::vector<std::int32_t> &StepStore::column(int player, PlayerColumn c) const {
  // Player columns follow the StepColumn::Count step columns, in blocks of PLAYER_COLUMNS per
  // player in player order. Player 2's Y column is 6 + 2 * 9 + 2 = 26.
  return columns_[static_cast<std::size_t>(STEP_COLUMNS + player * PLAYER_COLUMNS +
                                           static_cast<int>(c))];
}

std::vector<std::int32_t> &StepStore::mutableColumn(StepColumn c) {
  return columns_[static_cast<std::size_t>(index(c))];
}

std::vector<std::int32_t> &StepStore::mutableColumn(int player, PlayerColumn c) {
  return columns_[static_cast<std::size_t>(STEP_COLUMNS + player * PLAYER_COLUMNS +
                                           static_cast<int>(c))];
}

double StepStore::scale(StepColumn column) {
  return column == StepColumn::BallX || column == StepColumn::BallY ? 100.0 : 1.0;
}

// x = 12.345 is held as 1235 and reads back as 12.35. An effort of 0.8004 is held as 800.
double StepStore::scale(PlayerColumn column) {
  switch (column) {
  case PlayerColumn::X:
  case PlayerColumn::Y:
    return 100.0; // centimetres
  case PlayerColumn::Effort:
  case PlayerColumn::Recovery:
    return 1000.0;
  default:
    return 1.0; // whole degrees, types, stamina and capacity units
  }
}

// Rounds to the nearest integer, then clamps to plus or minus 2^30. Keeping values in that range
// keeps the difference of any two within int32.
std::int32_t StepStore::quantise(double value, double scale) {
  const double scaled = std::round(value * scale);
  if (!(scaled > -LIMIT)) { // NaN lands here too
    return static_cast<std::int32_t>(-LIMIT);
  }
  return static_cast<std::int32_t>(scaled < LIMIT ? scaled : LIMIT);
}

std::int32_t StepStore::modeIndex(const std::string &mode) {
  // Modes change rarely: the last one matches almost always.
  const std::vector<std::int32_t> &modes = column(StepColumn::Mode);
  // Checking the previous step's mode first avoids a hash lookup on most appends.
  if (!modes.empty() && modes_[static_cast<std::size_t>(modes.back())] == mode) {
    return modes.back();
  }
  // emplace inserts only a name it has not seen, giving it the next free index. For a known name
  // it returns the existing entry, whose index is reused.
  const auto known = mode_index_.emplace(mode, static_cast<std::int32_t>(modes_.size()));
  if (known.second) {
    modes_.push_back(mode);
  }
  return known.first->second;
}

std::size_t StepStore::heldBytes() const {
  // A mode is held twice (in order and for its lookup), each a string and a
  // node or slot beside it.
  std::size_t modes = 0;
  for (const std::string &mode : modes_) {
    modes += 2 * (mode.size() + 2 * sizeof(std::string));
  }
  // Each column holds size() entries of four bytes; the modes add the rough estimate above.
  return size() * columns_.size() * sizeof(std::int32_t) + modes;
}

std::size_t StepStore::firstAt(long cycle) const {
  const std::vector<std::int32_t> &all = cycles();
  // lower_bound needs the Cycle column in ascending order. With cycles 5, 6, 6, 7, firstAt(6) is 1
  // and firstAt(8) is 4, which equals size().
  return static_cast<std::size_t>(std::lower_bound(all.begin(), all.end(), cycle) - all.begin());
}

} // namespace replay
