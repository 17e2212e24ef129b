/*
 * Replays a recorded coach message log through a coach agent that decides nothing and audits its
 * world model against the server's game log. After every message, game events raised by the agent
 * go to OpponentWatch. For each see_global view, OpponentWatch tracks opponents whose type becomes
 * unknown, when and how they get named, and moves held against their true type. On the same views,
 * DashWatch compares the power read between consecutive views with the stamina the server charged,
 * and the stamina estimates of all 22 players are stored. compareStamina then counts hits within
 * tolerance and out-of-tolerance stretches, which summary() and listing() render.
 */
#include "stamina/game_audit.h"

#include "stamina/game_log_truth.h"
#include "stamina/gz_lines.h"
#include "support/recording_sink.h"
#include "zanto/coach/coach_agent.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/stamina/dash_reader.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/player_type_analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace zanto {
namespace test {

namespace {

// The tolerances of the real-game stamina tests: 10% of stamina_max, 0.05
// of recovery, 5% of stamina_capacity (rcssserver 19 defaults).
const double STAMINA_TOLERANCE = 800.0;
const double RECOVERY_TOLERANCE = 0.05;
const double CAPACITY_TOLERANCE = 6530.0;

using Snapshot = std::array<std::array<StaminaEstimate, 11>, 2>;

/// A coach that decides nothing and keeps what its world model found.
class AuditingCoach : public CoachAgent {
public:
  using CoachAgent::dispatch;
  using CoachAgent::mutableWorld;

  // Filled by the agent during a dispatch. auditGame hands the events on and clears the vector
  // after every message.
  std::vector<GameEvent> found;

  void onGameEvent(const GameEvent &event) override { found.push_back(event); }

protected:
  void decide() override {}
};

// Appends _l or _r for a sided mode. A mode with neither side gets no suffix.
std::string modeText(const PlayModeState &mode) {
  std::string text = playModeName(mode.kind());
  if (mode.side() == LEFT) {
    text += "_l";
  } else if (mode.side() == RIGHT) {
    text += "_r";
  }
  return text;
}

bool isSetPlay(PlayModeKind kind) {
  return kind == KickIn || kind == FreeKick || kind == CornerKick || kind == GoalKick ||
         kind == KickOff || kind == GoalieCatch || kind == OffSide || kind == BackPass ||
         kind == FreeKickFault || kind == IndirectFreeKick;
}

/// What the server's log tells of the step an opponent made into `cycle`.
std::string causeOf(const GameLogTruth &truth, long cycle, int unum, const PlayModeState &mode) {
  // The first set state bit decides, checked in the order player, ball, post. Failing those, the
  // play mode and then the log's kick count give the cause. Only right-side players are looked up,
  // because the opponents are the right team.
  const TruePlayer &player = truth.cycle(cycle).player(RIGHT, unum);
  if ((player.state & 0x800u) != 0) {
    return "bumped into a player";
  }
  if ((player.state & 0x400u) != 0) {
    return "bumped into the ball";
  }
  if ((player.state & 0x10000u) != 0) {
    return "bumped into a post";
  }
  if (isSetPlay(mode.kind())) {
    return mode.side() == RIGHT ? "their set play, no collision" : "our set play, no collision";
  }
  if (player.kicks > 0) {
    return "kicked, no collision";
  }
  return "no collision in the log";
}

/// Follows each opponent's episodes of a hidden type and the analysis'
/// evidence against its true type.
class OpponentWatch {
public:
  OpponentWatch(const GameLogTruth &truth, GameAudit &audit) : truth_(truth), audit_(audit) {}

  // Player 1 is not followed. Each flag (counted, named, wrong) turns true at most once per
  // player, so the audit counters count players, not episodes.
  void view(const CoachWorldModel &world) {
    const long cycle = world.seeTime().cycle;
    const PlayerTypeAnalyzer::Evidence &now = world.analyzer().opponents();
    for (int unum = 2; unum <= 11; ++unum) {
      const TruePlayer &truth = truth_.cycle(cycle).player(RIGHT, unum);
      const int known = world.playerTypeOf(RIGHT, unum);
      Player &player = players_[unum - 1];
      // A type that is unknown from cycle 1 on starts a hidden episode. hidden_at keeps the cycle
      // at which that episode began.
      if (known == -1 && !player.hidden && cycle > 0) {
        player.hidden = true;
        player.hidden_at = cycle;
        if (!player.counted) {
          player.counted = true;
          ++audit_.opponents;
        }
      }
      if (known != -1 && player.hidden) {
        player.hidden = false;
        if (!player.named) {
          player.named = true;
          ++audit_.named;
          // For example, hidden from cycle 12 and named at cycle 40 records 28.
          audit_.cycles_to_name.push_back(cycle - player.hidden_at);
          note(world, unum,
               "named " + std::to_string(known) + " after " +
                   std::to_string(cycle - player.hidden_at) + " cycles");
        }
      }
      if (known != -1 && truth.present && known != truth.type && !player.wrong) {
        player.wrong = true;
        ++audit_.wrongly_named;
        note(world, unum, "wrongly named " + std::to_string(known));
      }
      // Evidence is judged only once a previous view has filled `before`, and only when the log
      // gives a real type.
      if (truth.present && truth.type >= 0 && player.seen) {
        judgeEvidence(world, unum, truth.type, player.before, now[unum - 1]);
      }
      player.before = now[unum - 1];
      player.seen = true;
    }
  }

  void found(const CoachWorldModel &world, const GameEvent &event) {
    const auto causeNow = [&](int unum) {
      return causeOf(truth_, world.seeTime().cycle, unum, world.playMode());
    };
    if (const auto *restarted = event.get<GameEvent::OpponentTypeRestarted>()) {
      ++audit_.restarts;
      ++audit_.contradiction_causes["restart: " + causeNow(restarted->unum)];
      note(world, restarted->unum,
           "restart; true type last ruled out: " + players_[restarted->unum - 1].last_cause);
    } else if (const auto *reopened = event.get<GameEvent::OpponentTypeReopened>()) {
      ++audit_.reopenings;
      // Unlike judgeEvidence, this cause carries no cycle number, and it replaces the one that the
      // restart note would show later.
      players_[reopened->unum - 1].last_cause = causeNow(reopened->unum);
      ++audit_.contradiction_causes["reopening: " + causeNow(reopened->unum)];
      note(world, reopened->unum,
           "reopened " + std::to_string(reopened->type) +
               "; last move against it: " + players_[reopened->unum - 1].last_cause);
    }
  }

private:
  struct Player {
    bool seen = false;
    bool hidden = false;
    bool counted = false;
    bool named = false;
    bool wrong = false;
    long hidden_at = 0;
    TypeEvidence before;
    std::string last_cause = "none";
  };

  // Indices beyond a vector's end count as 0. "Ruled out" fires only on the view where the true
  // type turns from allowed to excluded. "Contradicted" fires when the true type's motion misses
  // grow, or when the analysis already holds the true type and its misses grow. Each firing view
  // adds one to its cause.
  void judgeEvidence(const CoachWorldModel &world, int unum, int type, const TypeEvidence &before,
                     const TypeEvidence &now) {
    const auto at = [](const std::vector<int> &values, int index) {
      return index < static_cast<int>(values.size()) ? values[index] : 0;
    };
    const bool ruled_out = at(before.ruled_out, type) == 0 && at(now.ruled_out, type) != 0;
    const bool contradicted =
        at(now.motion_misses, type) > at(before.motion_misses, type) ||
        (now.type == type && now.known_type_misses > before.known_type_misses);
    if (!ruled_out && !contradicted) {
      return;
    }
    const std::string cause = causeOf(truth_, world.seeTime().cycle, unum, world.playMode());
    ++audit_.contradiction_causes[cause];
    players_[unum - 1].last_cause = cause + " at " + std::to_string(world.seeTime().cycle);
  }

  void note(const CoachWorldModel &world, int unum, const std::string &what) {
    AuditedEvent event;
    event.cycle = world.seeTime().cycle;
    event.play_mode = modeText(world.playMode());
    event.unum = unum;
    event.what = what;
    audit_.events.push_back(event);
  }

  const GameLogTruth &truth_;
  GameAudit &audit_;
  std::array<Player, 11> players_;
};

// Keeps one open stretch per side, player and value (stamina, recovery, capacity). A stretch opens
// at the first miss and closes at the cycle before the next hit, so misses at 10 to 12 followed by
// a hit at 13 give the stretch 10-12. Cycles without a view are skipped and do not close a
// stretch.
void compareStamina(const std::vector<Snapshot> &snapshots, const std::vector<bool> &snapped,
                    const GameLogTruth &truth, GameAudit &audit) {
  struct Open {
    long from = -1;
    int collided = 0;
  };
  std::array<std::array<std::array<Open, 3>, 11>, 2> open{};
  const auto close = [&](int side, int unum, int value, long to) {
    Open &stretch = open[side][unum - 1][value];
    if (stretch.from >= 0) {
      // The value is labelled s, r or c by its index.
      audit.stretches.push_back(Stretch{side == 0 ? LEFT : RIGHT, unum, "src"[value], stretch.from,
                                        to, stretch.collided});
    }
    stretch = Open();
  };
  for (long cycle = 1; cycle < static_cast<long>(snapshots.size()); ++cycle) {
    const TrueCycle &shown = truth.cycle(cycle);
    if (!shown.shown || !snapped[cycle]) {
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        const TruePlayer &player = shown.players[side][unum - 1];
        // Absent players and goalies are left out of the shares as well as the stretches.
        if (!player.present || player.goalie) {
          continue;
        }
        const StaminaEstimate &estimate = snapshots[cycle][side][unum - 1];
        const std::array<bool, 3> hits = {
            std::fabs(estimate.stamina - player.stamina) <= STAMINA_TOLERANCE,
            std::fabs(estimate.recovery - player.recovery) <= RECOVERY_TOLERANCE,
            std::fabs(estimate.capacity - player.capacity) <= CAPACITY_TOLERANCE};
        audit.stamina[side].count(hits[0]);
        audit.recovery[side].count(hits[1]);
        audit.capacity[side].count(hits[2]);
        for (int value = 0; value < 3; ++value) {
          Open &stretch = open[side][unum - 1][value];
          if (hits[value]) {
            close(side, unum, value, cycle - 1);
          } else {
            if (stretch.from < 0) {
              stretch.from = cycle;
            }
            // Counts only the missed cycles in which the log shows a collision.
            stretch.collided += player.collided() ? 1 : 0;
          }
        }
      }
    }
  }
  for (int side = 0; side < 2; ++side) {
    for (int unum = 1; unum <= 11; ++unum) {
      for (int value = 0; value < 3; ++value) {
        // Stretches still open at the end are closed at the last snapshot index.
        close(side, unum, value, static_cast<long>(snapshots.size()) - 1);
      }
    }
  }
}

std::string percent(const Share &share) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.2f%%", 100.0 * share.ratio());
  return text;
}

const char *sightName(DashSight sight) {
  switch (sight) {
  case DashSight::Seen:
    return "seen";
  case DashSight::Collided:
    return "collided";
  case DashSight::AtTopSpeed:
    return "at top speed";
  case DashSight::Hidden:
    return "hidden";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

/// Reads every step of play with the players' true types and efforts, and
/// holds the power read against the stamina the step cost on the server.
class DashWatch {
public:
  DashWatch(const GameLogTruth &truth, GameAudit &audit) : truth_(truth), audit_(audit) {}

  // The rules are built once, at the first view, from the shared ServerParam as it stands then.
  // Later changes to it do not reach the reader.
  void view(const char *text, long cycle) {
    sensor_.parse(text, 19.0, SimTime(cycle, 0));
    if (!rules_) {
      rules_ = std::make_unique<StaminaStepRules>(
          StaminaRules::fromServerParam(ServerParam::instance()).sanitized());
      reader_ = std::make_unique<DashReader>(*rules_);
    }
    // Only a view that directly follows the previous one is judged, so before_ holds the preceding
    // cycle. The starting last_cycle_ of -10 keeps the first view from being judged.
    if (cycle == last_cycle_ + 1) {
      for (const SeenPlayer &player : sensor_.players()) {
        judge(player, cycle);
      }
    }
    for (const SeenPlayer &player : sensor_.players()) {
      if (isPlayer(player.side, player.unum)) {
        before_[player.side == LEFT ? 0 : 1][player.unum - 1] = player;
      }
    }
    last_cycle_ = cycle;
  }

private:
  // Skips goalies, absent players, types the set does not describe, type changes, and steps where
  // stamina rose by more than 100. The cost adds the stamina drop to the capacity drop. The read
  // power is divided by the effort, floored at 1e-3 so that a zero effort cannot divide by zero.
  void judge(const SeenPlayer &player, long cycle) {
    if (!isPlayer(player.side, player.unum) || player.goalie) {
      return;
    }
    const int side = player.side == LEFT ? 0 : 1;
    const TruePlayer &was = truth_.cycle(cycle - 1).players[side][player.unum - 1];
    const TruePlayer &now = truth_.cycle(cycle).players[side][player.unum - 1];
    const PlayerType *type = PlayerTypeSet::instance().describedType(now.type);
    if (!was.present || !now.present || type == nullptr || was.type != now.type ||
        now.stamina > was.stamina + 100.0) {
      return;
    }
    const SeenPlayer &before = before_[side][player.unum - 1];
    const PlayerMotion from{before.pos, before.vel, before.body};
    const PlayerMotion to{player.pos, player.vel, player.body};
    const DashReading reading =
        reader_->read(from, to, TypeRules::fromPlayerType(*type).sanitized(), player.side);
    const double cost = (was.stamina - now.stamina) + (was.capacity - now.capacity);
    const double read = reading.effort_power / std::max(was.effort, 1e-3);
    // Keys look like "free, dashed, read seen", which separates the error figures by situation.
    std::string key = now.collided() ? "collided" : "free";
    key += now.dashes > 0 ? ", dashed" : ", no dash";
    key += ", read ";
    key += sightName(reading.sight);
    if (cost > 160.0 || was.stamina < 250.0) {
      return; // several steps at one cycle, or a dash the extra stamina paid
    }
    ReadingErrors &errors = audit_.dash_readings[key];
    ++errors.steps;
    // Hidden readings count as steps but add no error. Their averages in summary() therefore show
    // 0.
    if (reading.sight != DashSight::Hidden) {
      errors.error += read - cost;
      errors.absolute += std::fabs(read - cost);
    }
  }

  const GameLogTruth &truth_;
  GameAudit &audit_;
  CoachVisualSensor sensor_;
  std::unique_ptr<StaminaStepRules> rules_;
  std::unique_ptr<DashReader> reader_;
  std::array<std::array<SeenPlayer, 11>, 2> before_;
  long last_cycle_ = -10;
};

} // namespace

// Returns -1 when nothing was named. For an even count it takes the upper middle value, so {3, 5,
// 8, 10} gives 8.
long GameAudit::medianCyclesToName() const {
  if (cycles_to_name.empty()) {
    return -1;
  }
  std::vector<long> sorted = cycles_to_name;
  std::sort(sorted.begin(), sorted.end());
  return sorted[sorted.size() / 2];
}

std::string GameAudit::summary() const {
  std::ostringstream out;
  for (int side = 0; side < 2; ++side) {
    out << (side == 0 ? "own players" : "opponents") << ": stamina " << percent(stamina[side])
        << ", recovery " << percent(recovery[side]) << ", capacity " << percent(capacity[side])
        << " of " << stamina[side].total << " player-cycles\n";
  }
  out << "opponents named " << named << " of " << opponents << ", wrongly " << wrongly_named
      << ", median cycles to name " << medianCyclesToName() << "\n"
      << "restarts " << restarts << ", reopenings " << reopenings << "\n";
  for (const auto &cause : contradiction_causes) {
    out << "  moves held against a true type, " << cause.first << ": " << cause.second << "\n";
  }
  // Each entry exists only after its first step, so steps is at least 1 and the divisions below
  // are defined.
  for (const auto &reading : dash_readings) {
    const ReadingErrors &errors = reading.second;
    out << "  steps " << reading.first << ": " << errors.steps << ", power read off by "
        << errors.error / errors.steps << " on average, " << errors.absolute / errors.steps
        << " in size\n";
  }
  return out.str();
}

std::string GameAudit::listing() const {
  std::ostringstream out;
  for (const AuditedEvent &event : events) {
    out << "cycle " << event.cycle << " " << event.play_mode << ": opponent " << event.unum << " "
        << event.what << "\n";
  }
  for (const Stretch &stretch : stretches) {
    out << (stretch.side == LEFT ? "l " : "r ") << stretch.unum << " " << stretch.value
        << " out of tolerance " << stretch.from << "-" << stretch.to << " (collided in "
        << stretch.collided_steps << " steps)\n";
  }
  return out.str();
}

// After each message the agent's events are forwarded and cleared. Only see_global lines with a
// cycle from 0 to 100000 go on to the watches and snapshots. `snapped` marks which cycles really
// hold a snapshot, because resizing fills gaps with default estimates that compareStamina must
// skip.
GameAudit auditGame(const std::string &coach_messages, const std::string &game_log,
                    bool motion_analysis) {
  const GameLogTruth truth(readGzipLines(game_log));
  GameAudit audit;
  zanto_test::RecordingSink sink;
  AuditingCoach coach;
  coach.setReportSink(sink);
  coach.mutableWorld().useMotionAnalysis(motion_analysis);
  OpponentWatch watch(truth, audit);
  DashWatch dashes(truth, audit);
  std::vector<Snapshot> snapshots;
  std::vector<bool> snapped;
  for (const std::string &line : readGzipLines(coach_messages)) {
    coach.dispatch(line.c_str());
    for (const GameEvent &event : coach.found) {
      watch.found(coach.world(), event);
    }
    coach.found.clear();
    const long cycle = coach.world().seeTime().cycle;
    if (line.compare(0, 12, "(see_global ") != 0 || cycle < 0 || cycle > 100000) {
      continue;
    }
    watch.view(coach.world());
    dashes.view(line.c_str(), cycle);
    if (static_cast<long>(snapshots.size()) <= cycle) {
      snapshots.resize(cycle + 1);
      snapped.resize(cycle + 1, false);
    }
    snapped[cycle] = true;
    for (int side = 0; side < 2; ++side) {
      for (int unum = 1; unum <= 11; ++unum) {
        snapshots[cycle][side][unum - 1] =
            coach.world().stamina().estimate(side == 0 ? LEFT : RIGHT, unum);
      }
    }
  }
  // Runs once the replay is complete, because stretches depend on the whole sequence of cycles.
  compareStamina(snapshots, snapped, truth, audit);
  return audit;
}

} // namespace test
} // namespace zanto
