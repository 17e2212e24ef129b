/*
 * Builds a match from the parameter sets and settings and advances it one server step at a time.
 * While the clock stands, the referee counts down and the first kick-off can hand out player
 * types. In a running cycle the base policy decides, the styled policy sees those actions, the
 * world moves and the referee judges the result. After either path, due scheduled substitutions
 * are tried while play is stopped. Coach requests for type changes go through the same rules and
 * ledger as the scheduled ones.
 */
#include "practice/simulation/match.h"

#include "practice/simulation/type_generator.h"

#include <algorithm>
#include <iostream>

namespace practice {

namespace {

RefereeSettings refereeSettings(const ParameterSets &params, int goal_wait) {
  const ParamTable &sp = params.server();
  RefereeSettings settings;
  // half_time is in seconds of simulated time, one cycle per simulator_step ms.
  const long step_msec = std::max(1L, sp.integer("simulator_step"));
  // Example: half_time 300 s at simulator_step 100 ms gives 300 * 1000 / 100 = 3000 cycles.
  settings.half_cycles = std::max(1L, sp.integer("half_time") * 1000 / step_msec);
  settings.halves = static_cast<int>(std::max(1L, sp.integer("nr_normal_halfs")));
  settings.extra_halves = static_cast<int>(std::max(0L, sp.integer("nr_extra_halfs")));
  settings.extra_half_cycles = std::max(1L, sp.integer("extra_half_time") * 1000 / step_msec);
  settings.kick_off_wait = static_cast<int>(std::max(1L, sp.integer("kick_off_wait")));
  settings.goal_wait = std::max(1, goal_wait);
  settings.drop_ball_time = std::max(1L, sp.integer("drop_ball_time"));
  return settings;
}

TypeLimits typeLimits(const ParameterSets &params) {
  const ParamTable &pp = params.player();
  TypeLimits limits;
  limits.player_types = static_cast<int>(pp.integer("player_types"));
  limits.pt_max = static_cast<int>(pp.integer("pt_max"));
  limits.allow_mult_default_type = pp.flag("allow_mult_default_type");
  limits.subs_max = static_cast<int>(pp.integer("subs_max"));
  return limits;
}

FreeformLimits freeformLimits(const ParameterSets &params, const RefereeSettings &referee) {
  const ParamTable &sp = params.server();
  FreeformLimits limits;
  // Normal time ends after all normal halves, for example 3000 * 2 = 6000, after which the
  // freeform count limit doubles.
  limits.normal_end = referee.half_cycles * referee.halves;
  limits.msg_size = static_cast<int>(sp.integer("say_coach_msg_size"));
  limits.count_max = static_cast<int>(sp.integer("say_coach_cnt_max"));
  limits.wait_period = sp.integer("freeform_wait_period");
  limits.send_period = sp.integer("freeform_send_period");
  return limits;
}

} // namespace

// Each random component gets its own offset of settings.seed, so their draws do not share a
// sequence.
Match::Match(const ParameterSets &params, const MatchSettings &settings)
    : world_(PhysicsParams::from(params, settings.noise),
             TypeGenerator(params).generate(settings.seed), settings.seed + 1),
      referee_(refereeSettings(params, settings.goal_wait)),
      policy_(settings.seed + 2, settings.players_tire),
      styled_policy_(settings.seed + 4, settings.team_styles),
      speech_(settings.seed + 3, params.server().real("ball_speed_max"),
              static_cast<int>(params.server().integer("say_msg_size"))),
      type_rules_(typeLimits(params)),
      freeform_rules_(freeformLimits(params, refereeSettings(params, settings.goal_wait))),
      settings_(settings), formations_(settings.formations) {
  world_.fieldPlayers(settings.players);
  policy_.useFormations(&formations_);
}

void Match::setTeamName(zanto::Side side, const std::string &name) {
  (side == zanto::LEFT ? names_.left : names_.right) = name;
}

StepEvents Match::step() {
  StepEvents events;
  if (referee_.over()) {
    return events;
  }
  if (referee_.clockStands()) {
    // The players are stepped with the clock standing too, and tire or rest.
    world_.standStep();
    // Comparing before and after the referee's step makes only the change into kicked off, the
    // first kick-off, assign types.
    const bool kicked_off_before = referee_.kickedOff();
    referee_.standStep(world_, events.referee_texts);
    if (!kicked_off_before && referee_.kickedOff() && settings_.kick_off_types) {
      assignKickOffTypes(events);
    }
  } else {
    std::vector<Action> actions = policy_.decide(world_, referee_);
    styled_policy_.decide(world_, referee_, actions);
    const std::vector<int> kickers = world_.step(actions);
    referee_.judgeStep(world_, kickers, events.referee_texts);
    events.actions = actions;
    events.kickers = kickers;
    // No speech is generated in the cycle that ends the match.
    if (settings_.speech && !referee_.over()) {
      events.speech = speech_.generate(world_);
    }
  }
  // Called after both paths; it returns at once during play on or after time is up.
  makeDueSubstitutions(events);
  return events;
}

void Match::assignKickOffTypes(StepEvents &events) {
  // Types the other team's scheduled substitutions will bring stay free for them.
  std::vector<int> scheduled;
  for (const ScheduledSub &sub : settings_.subs) {
    scheduled.push_back(sub.type);
  }
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    const std::vector<int> reserved =
        side == settings_.substituting_side ? scheduled : std::vector<int>();
    // Number 1 is skipped, and only players still of type 0 get a new type.
    for (int unum = 2; unum <= world_.playersPerTeam(); ++unum) {
      if (world_.player(side, unum).type != 0) {
        continue;
      }
      const int type = type_rules_.unusedType(world_, ledger_, side, reserved);
      // A negative type means none is left for this side; its remaining players keep type 0 and
      // the loop goes on to the other side.
      if (type < 0) {
        break;
      }
      // The flag is false here, as changePlayerType passes it before kick-off.
      ledger_.record(side, type, false);
      world_.substitute(side, unum, type);
      events.type_changes.push_back(TypeChange{side, unum, type});
    }
  }
}

void Match::makeDueSubstitutions(StepEvents &events) {
  if (referee_.isPlayOn() || referee_.over()) {
    return;
  }
  // A sub whose cycle passed during play on waits for the next stop. The same predicate later
  // erases every due entry, accepted or refused, so each is tried once.
  auto due = [this](const ScheduledSub &sub) { return sub.cycle <= referee_.cycle(); };
  for (const ScheduledSub &sub : settings_.subs) {
    if (!due(sub)) {
      continue;
    }
    const zanto::Side side = settings_.substituting_side;
    const TypeChangeRules::Verdict verdict = changePlayerType(side, sub.unum, sub.type);
    if (verdict == TypeChangeRules::Verdict::Accepted) {
      events.substitutions.push_back(TypeChange{side, sub.unum, sub.type});
    } else {
      std::cerr << "practice_server: scheduled substitution of player " << sub.unum << " to type "
                << sub.type << " refused: " << TypeChangeRules::refusal(verdict) << std::endl;
      events.refused_substitutions.emplace_back(sub, TypeChangeRules::refusal(verdict));
    }
  }
  // Removal comes after the loop, since erasing inside the range-for would invalidate its
  // iteration.
  settings_.subs.erase(std::remove_if(settings_.subs.begin(), settings_.subs.end(), due),
                       settings_.subs.end());
}

TypeChangeRules::Verdict Match::changePlayerType(zanto::Side side, int unum, int type) {
  TypeChangeRules::Moment moment;
  moment.play_on = referee_.isPlayOn();
  moment.kicked_off = referee_.kickedOff();
  moment.time_up = referee_.over();
  const TypeChangeRules::Verdict verdict =
      type_rules_.judge(world_, ledger_, side, unum, type, moment);
  // A refused change leaves the world, the ledger and substitutions_ untouched.
  if (verdict != TypeChangeRules::Verdict::Accepted) {
    return verdict;
  }
  // Only changes after the first kick-off are logged. The player's old type, stamina, recovery and
  // capacity are read before world_.substitute replaces them.
  if (moment.kicked_off) {
    const PlayerState &player = world_.player(side, unum);
    substitutions_.push_back(Substitution{referee_.cycle(), side, unum, player.type, type,
                                          player.stamina, player.recovery, player.capacity});
  }
  ledger_.record(side, type, moment.kicked_off);
  world_.substitute(side, unum, type);
  return verdict;
}

FreeformRules::Verdict Match::judgeFreeform(const std::string &text, int sent) const {
  // The referee supplies whether play is on, the current cycle and the cycle play on began,
  // against which the window is measured.
  return freeform_rules_.judge(text, referee_.isPlayOn(), referee_.cycle(), referee_.playOnStart(),
                               sent);
}

} // namespace practice
