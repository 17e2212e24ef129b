/*
 * Replays the messages a coach received into a StaminaModel and scores its estimates against a
 * GameLogTruth. feed sorts lines by prefix. A server_param line builds the model, player_type
 * lines fill types_, and views, referee messages and type changes reach the model only once it
 * exists. Each view stores all 22 estimates under its cycle, and compare checks those against the
 * log afterwards. The plan gives opponents' types at the first kick-off and at substitutions,
 * since their change messages carry only the number.
 */
#include "stamina/stamina_replay.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace zanto {
namespace test {

namespace {

// Protocol version passed to every parser.
const double VERSION = 19.0;

bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string percent(const Share &share) {
  char text[64];
  // With hits 95 and total 100, assuming ratio() gives 0.95, this prints "95.00% (95/100)".
  std::snprintf(text, sizeof(text), "%.2f%% (%ld/%ld)", 100.0 * share.ratio(), share.hits,
                share.total);
  return text;
}

} // namespace

std::string ReplayFigures::table() const {
  std::ostringstream out;
  out << "stamina within 10% of stamina_max: " << percent(stamina) << "\n"
      << "  first half: " << percent(stamina_by_half[0]) << "\n"
      << "  second half: " << percent(stamina_by_half[1]) << "\n"
      << "  after a guessed step: " << percent(stamina_after_guess) << "\n"
      << "recovery within 0.05: " << percent(recovery) << "\n"
      << "capacity within 5% of stamina_capacity: " << percent(capacity) << "\n"
      << "effort within 0.05: " << percent(effort) << "\n";
  return out.str();
}

StaminaReplay::StaminaReplay(const ReplayPlan &plan) : plan_(plan) {}

void StaminaReplay::feed(const std::string &line) {
  const char *text = line.c_str();
  if (startsWith(text, "(server_param ")) {
    server_param_.parse(text, VERSION);
    // Every server_param line builds a new model, dropping all estimates and types set so far.
    model_ = std::make_unique<StaminaModel>(StaminaRules::fromServerParam(server_param_),
                                            TypeRules::fromServerParam(server_param_));
  } else if (startsWith(text, "(player_type ")) {
    PlayerType type(server_param_, text, VERSION);
    if (type.isValid()) {
      // emplace leaves an existing key untouched, so the old entry is erased first and a later
      // line with the same id wins.
      types_.erase(type.id());
      types_.emplace(type.id(), type);
    }
  } else if (model_ && startsWith(text, "(see_global ")) {
    seeGlobal(text);
  } else if (model_ && startsWith(text, "(hear ")) {
    referee(text);
  } else if (model_ && startsWith(text, "(change_player_type ")) {
    changeType(text);
  }
}

// The agent's clock: views of one cycle count up while the mode stops the
// clock, every other view is (cycle, 0).
void StaminaReplay::seeGlobal(const char *text) {
  long cycle = 0;
  // Cycles outside 0..100000 are ignored, which bounds the snapshot vectors.
  if (std::sscanf(text, "(see_global %ld", &cycle) != 1 || cycle < 0 || cycle > 100000) {
    return;
  }
  // While the clock is stopped, a view of cycle 120 after (120, 2) becomes (120, 3); a view of 121
  // becomes (121, 0).
  const bool counting = mode_.isCycleStoppedMode() && cycle == now_.cycle;
  now_ = counting ? SimTime(cycle, now_.stopped + 1) : SimTime(cycle, 0);
  sensor_.parse(text, VERSION, now_);
  model_->observe(now_, sensor_.players());
  ++views_;
  // A later view of the same cycle overwrites the snapshot, so the last view of each cycle is
  // kept, as the truth keeps the last show.
  if (static_cast<long>(snapshots_.size()) <= cycle) {
    snapshots_.resize(cycle + 1);
    snapped_.resize(cycle + 1, false);
  }
  for (int side = 0; side < 2; ++side) {
    for (int unum = 1; unum <= 11; ++unum) {
      snapshots_[cycle][side][unum - 1] = model_->estimate(side == 0 ? LEFT : RIGHT, unum);
    }
  }
  snapped_[cycle] = true;
}

void StaminaReplay::referee(const char *text) {
  long cycle = 0;
  char sender[64];
  char words[128];
  // Only messages whose sender is referee go on; the words are read up to the first ')'.
  if (std::sscanf(text, "(hear %ld %63s %127[^)]", &cycle, sender, words) != 3 ||
      std::strcmp(sender, "referee") != 0) {
    return;
  }
  // The kind is read before update so that the change from BeforeKickOff to KickOff can be seen.
  const bool before_kick_off = mode_.kind() == BeforeKickOff;
  if (!mode_.update(words, now_)) {
    return;
  }
  if (before_kick_off && mode_.kind() == KickOff) {
    startHalf();
  }
}

void StaminaReplay::startHalf() {
  // Plan types are set only at the first kick-off, while every kick-off from BeforeKickOff
  // refreshes all players.
  if (!kicked_off_) {
    for (const KnownType &known : plan_.kick_off_types) {
      model_->setType(known.side, known.unum, typeOf(known.type));
    }
    kicked_off_ = true;
  }
  model_->refreshAll();
}

// Own players' changes name the type; an opponent's only its number, and
// the plan tells the type it got.
void StaminaReplay::changeType(const char *text) {
  int unum = 0;
  int type = 0;
  // Two numbers mean an own player with its new type; one number means an opponent.
  const int read = std::sscanf(text, "(change_player_type %d %d", &unum, &type);
  if (read == 2) {
    model_->setType(LEFT, unum, typeOf(type));
    // Before the first kick-off the type is set without a refresh.
    if (kicked_off_) {
      model_->refreshPlayer(LEFT, unum);
    }
    return;
  }
  // Opponent changes before the first kick-off are ignored.
  if (read != 1 || !kicked_off_) {
    return;
  }
  const PlayerType *named = nullptr;
  // The last matching substitution in the plan wins; with none, the type set is nullptr.
  for (const KnownType &known : plan_.substitutions) {
    if (known.side == RIGHT && known.unum == unum) {
      named = typeOf(known.type);
    }
  }
  model_->setType(RIGHT, unum, named);
  model_->refreshPlayer(RIGHT, unum);
}

const PlayerType *StaminaReplay::typeOf(int id) const {
  const auto found = types_.find(id);
  return found != types_.end() ? &found->second : nullptr;
}

ReplayFigures StaminaReplay::compare(const GameLogTruth &truth) const {
  ReplayFigures figures;
  // Without a server_param line there is no model, and every figure stays empty.
  if (!model_) {
    return figures;
  }
  const StaminaRules &rules = model_->stepRules().rules();
  // Cycles up to and including this bound count as the first half.
  const long half_time = 10L * server_param_.half_time();
  for (long cycle = 1; cycle < static_cast<long>(snapshots_.size()); ++cycle) {
    const TrueCycle &shown = truth.cycle(cycle);
    // Only cycles that the coach viewed and the log showed are compared.
    if (!snapped_[cycle] || !shown.shown) {
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        const TruePlayer &player = shown.players[side][unum - 1];
        // Goalies and players absent from the show are left out, so only field players count.
        if (!player.present || player.goalie) {
          continue;
        }
        const StaminaEstimate &estimate = snapshots_[cycle][side][unum - 1];
        // With stamina_max 8000, an estimate within 800 of the true stamina is a hit.
        const bool stamina_hit =
            std::fabs(estimate.stamina - player.stamina) <= 0.1 * rules.stamina_max;
        figures.stamina.count(stamina_hit);
        figures.stamina_by_half[cycle <= half_time ? 0 : 1].count(stamina_hit);
        // Hits after a guessed step are also counted separately, as a subset of the stamina
        // figure.
        if (estimate.guessed_steps > 0) {
          figures.stamina_after_guess.count(stamina_hit);
        }
        figures.recovery.count(std::fabs(estimate.recovery - player.recovery) <= 0.05);
        figures.effort.count(std::fabs(estimate.effort - player.effort) <= 0.05);
        // Capacity is compared against 5% of stamina_capacity, not of the player's own capacity.
        figures.capacity.count(std::fabs(estimate.capacity - player.capacity) <=
                               0.05 * rules.stamina_capacity);
      }
    }
  }
  return figures;
}

} // namespace test
} // namespace zanto
