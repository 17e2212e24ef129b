#include "zanto/world/player_type_analyzer.h"

#include "zanto/rules/parameter_inventory.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/world/internal/pitch.h"
#include "zanto/world/internal/player_type_count.h"
#include "zanto/world/motion_law.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zanto {

namespace {

const double GOAL_POST_RADIUS = 0.06;

/// Two players closer than this may have bumped into each other.
double playerContactDistance() {
  return 2.0 * ServerParam::instance().player_size() + 0.02;
}

/// How many players of each uniform number 1 to 11 a view shows.
std::array<int, PLAYERS_PER_TEAM> countNumbers(const std::vector<const SeenPlayer *> &players) {
  std::array<int, PLAYERS_PER_TEAM> counts{};
  for (const SeenPlayer *player : players) {
    if (isUnum(player->unum)) {
      ++counts[player->unum - 1];
    }
  }
  return counts;
}

/// Wind pushes every player each cycle, which the movement law leaves out.
bool windMayBlow(const ServerParam &sp) {
  return !sp.wind_none() && (sp.wind_force() != 0.0 || sp.wind_random());
}

/// A single move the law does not explain (a push it cannot see) may
/// contradict even the true type once; it takes this many to rule one out.
const int MISSES_TO_RULE_OUT = 2;

/// A known type is doubted only after more moves contradicted it than it
/// takes to rule out an unknown one's candidates.
const int MISSES_TO_REOPEN = 3;

/// While a type is missing, ruling out every type that came names the
/// missing one, so the evidence must be fresh and of one player: a player of
/// the missing type contradicts the others within a few moves, whereas rare
/// pushes nobody saw could, over a long time, rule out a true type that
/// came. Evidence that has not settled after this many judged moves is
/// dropped. Nor may it span a substitution whose notice was lost: it is
/// gathered only in play on, when nobody is substituted, and dropped when
/// the play mode changes.
const int MOVES_TO_ELIMINATE = 10;

/// The view after `last` in the server's steps: the next cycle, or the next
/// step of a standing clock.
bool isNextStep(const SimTime &last, const SimTime &now) {
  return (now.cycle == last.cycle + 1 && now.stopped == 0) ||
         (now.cycle == last.cycle && now.stopped == last.stopped + 1);
}

/// The views print the body in whole degrees, and a dashing player's body
/// now and then shows a change of one: only a larger change shows a turn.
const double TURN_SHOWN = 1.5;

/// How close to the halfway line the referee may move a player at a kick-off.
const double KICK_OFF_HALFWAY_BAND = 3.0;

/// Play modes in which the ball and the players move freely enough to judge.
bool judgesIn(PlayModeKind kind) {
  return kind == PlayOn || kind == KickIn || kind == FreeKick || kind == CornerKick ||
         kind == GoalKick;
}

} // namespace

PlayerTypeAnalyzer::PlayerTypeAnalyzer()
    : last_time_(-1, 0), last_play_mode_(1), max_kickable_radius2_(-1.0), motion_analysis_(false),
      snapshots_(0) {
  const int type_count = playerTypeCount();
  for (TypeEvidence &evidence : teammates_) {
    evidence.clearTypes(type_count);
  }
  for (TypeEvidence &evidence : opponents_) {
    evidence.clearTypes(type_count);
  }
}

int PlayerTypeAnalyzer::opponentType(int unum) const {
  return isUnum(unum) ? opponents_[unum - 1].type : -1;
}

void PlayerTypeAnalyzer::typeRecorded(Side side, int unum, int type, Side our_side) {
  if (side != our_side && type == -1) {
    restart(unum);
  }
}

void PlayerTypeAnalyzer::analyze(const AnalyzedView &view, Findings &events) {
  if (!enabled_) {
    return;
  }
  const SimTime &now = view.time;
  // The same view again, or one of a step already past (a datagram held
  // back on the way), tells nothing new.
  if (now == last_time_ || now.cycle < last_time_.cycle) {
    return;
  }
  resizeRuledOut();

  // Evidence compares two views exactly one step apart; across a gap it
  // would not hold.
  const bool consecutive = isNextStep(last_time_, now);
  last_time_ = now;
  if (!consecutive) {
    takeSnapshot(view);
    return;
  }

  // The first cycle of a new play mode may carry the referee's moves of
  // ball and players.
  const ServerPlayMode mode = view.play_mode.toServerPlayMode();
  if (mode != last_play_mode_) {
    last_play_mode_ = mode;
    if (!allTypesKnown()) {
      forgetUnsettledEvidence();
    }
    takeSnapshot(view);
    return;
  }

  if (judgesIn(view.play_mode.kind())) {
    judge(view, events);
  } else if (motion_analysis_ && view.play_mode.kind() == KickOff) {
    judgeKickOff(view, events);
  }
  takeSnapshot(view);
}

// Before a kick-off is taken the players run to their places or at the ball,
// and the movement law holds for every one the referee does not hold back:
// types are named before play starts.
void PlayerTypeAnalyzer::judgeKickOff(const AnalyzedView &view, Events &events) {
  markExclusions(view);
  markCollisions(view);
  judgeMotion(view, events);
  determineTypes(view, events);
}

void PlayerTypeAnalyzer::restart(int unum) {
  if (!isUnum(unum)) {
    reporter_.error() << "player_type_analyzer " << __LINE__ << " Illegal unum = " << unum;
    return;
  }
  TypeEvidence &evidence = opponents_[unum - 1];
  evidence.clearTypes(playerTypeCount());
  evidence.type = -1;
}

void PlayerTypeAnalyzer::forgetUnsettledEvidence() {
  const int type_count = playerTypeCount();
  for (TypeEvidence &evidence : opponents_) {
    if (evidence.type == -1) {
      evidence.clearTypes(type_count);
    }
  }
}

void PlayerTypeAnalyzer::resizeRuledOut() {
  const int type_count = playerTypeCount();
  if (type_count == evidence_type_count_) {
    return;
  }
  evidence_type_count_ = type_count;
  for (TypeEvidence &evidence : teammates_) {
    evidence.resizeTypes(type_count);
  }
  for (TypeEvidence &evidence : opponents_) {
    evidence.resizeTypes(type_count);
  }
}

void PlayerTypeAnalyzer::takeSnapshot(const AnalyzedView &view) {
  prev_ball_pos_ = view.ball.pos;
  prev_ball_vel_ = view.ball.vel;
  ++snapshots_;

  const long snapshot = snapshots_;
  const auto store = [snapshot](const PlayerRefs &players, Evidence &records) {
    const std::array<int, PLAYERS_PER_TEAM> counts = countNumbers(players);
    for (const SeenPlayer *player : players) {
      if (!isUnum(player->unum)) {
        continue;
      }
      TypeEvidence &evidence = records[player->unum - 1];
      evidence.prev_pos = player->pos;
      evidence.prev_vel = player->vel;
      evidence.prev_body = player->body;
      // Of a number shown twice, no stored position can be trusted as its own.
      evidence.snapshot = counts[player->unum - 1] == 1 ? snapshot : -1;
    }
  };
  store(view.ours, teammates_);
  store(view.theirs, opponents_);
}

void PlayerTypeAnalyzer::judge(const AnalyzedView &view, Events &events) {
  detectTurns(view);
  markExclusions(view);
  markCollisions(view);
  judgeKick(view);
  judgeDecay(view);
  if (motion_analysis_) {
    judgeMotion(view, events);
  }
  determineTypes(view, events);
}

void PlayerTypeAnalyzer::detectTurns(const AnalyzedView &view) {
  const auto detect = [](const PlayerRefs &players, Evidence &records) {
    for (TypeEvidence &evidence : records) {
      evidence.turned = false;
    }
    for (const SeenPlayer *player : players) {
      if (!isUnum(player->unum)) {
        continue;
      }
      TypeEvidence &evidence = records[player->unum - 1];
      if (evidence.prev_body != TypeEvidence::NEVER_SEEN_BODY &&
          std::fabs(std::remainder(player->body - evidence.prev_body, 360.0)) > TURN_SHOWN) {
        evidence.turned = true;
      }
    }
  };
  detect(view.ours, teammates_);
  detect(view.theirs, opponents_);
}

void PlayerTypeAnalyzer::markExclusions(const AnalyzedView &view) {
  for (TypeEvidence &evidence : opponents_) {
    evidence.excluded = false;
  }
  const PlayModeState &mode = view.play_mode;
  // During our set play the opponents must keep away from the ball and, at
  // our goal kick, out of the penalty area: the referee may move them.
  const bool our_set_play = mode.hasSetPlay(view.our_side);
  const Vec2D &ball = view.ball.pos;

  for (const SeenPlayer *player : view.theirs) {
    if (!isUnum(player->unum)) {
      continue;
    }
    const Vec2D &pos = player->pos;
    bool excluded = false;
    if (our_set_play) {
      if (pos.squaredDistance(ball) < 12.0 * 12.0) {
        excluded = true;
      } else if (mode.kind() == GoalKick) {
        excluded = std::fabs(pos.x) > PITCH_HALF_LENGTH - PENALTY_AREA_LENGTH - 2.0 &&
                   std::fabs(pos.y) < PENALTY_AREA_HALF_WIDTH + 2.0;
      }
    }
    // At a kick-off the referee sends back a player that crossed the halfway
    // line.
    if (mode.kind() == KickOff && std::fabs(pos.x) < KICK_OFF_HALFWAY_BAND) {
      excluded = true;
    }
    // Far outside the field the player is being moved by the server.
    if (std::fabs(pos.x) > PITCH_HALF_LENGTH + 3.0 || std::fabs(pos.y) > PITCH_HALF_WIDTH + 3.0) {
      excluded = true;
    }
    if (excluded) {
      opponents_[player->unum - 1].excluded = true;
    }
  }
}

void PlayerTypeAnalyzer::markCollisions(const AnalyzedView &view) {
  for (TypeEvidence &evidence : opponents_) {
    evidence.collided = false;
  }
  markOpponentPairs(view.theirs);
  for (const SeenPlayer *player : view.theirs) {
    if (isUnum(player->unum) &&
        (touchesBall(view, player->pos) || touchesOurPlayer(view, player->pos) ||
         touchesGoalPost(player->pos))) {
      opponents_[player->unum - 1].collided = true;
    }
  }
}

void PlayerTypeAnalyzer::markOpponentPairs(const PlayerRefs &theirs) {
  const double reach = playerContactDistance();
  for (auto a = theirs.begin(); a != theirs.end(); ++a) {
    const SeenPlayer &first = **a;
    if (!isUnum(first.unum)) {
      continue;
    }
    for (auto b = a + 1; b != theirs.end(); ++b) {
      const SeenPlayer &second = **b;
      if (second.unum == first.unum || first.pos.squaredDistance(second.pos) >= reach * reach) {
        continue;
      }
      opponents_[first.unum - 1].collided = true;
      if (isUnum(second.unum)) {
        opponents_[second.unum - 1].collided = true;
      }
    }
  }
}

bool PlayerTypeAnalyzer::touchesBall(const AnalyzedView &view, const Vec2D &pos) {
  const ServerParam &sp = ServerParam::instance();
  const double reach = sp.player_size() + sp.ball_size() + 0.02;
  return pos.squaredDistance(view.ball.pos) < reach * reach;
}

bool PlayerTypeAnalyzer::touchesOurPlayer(const AnalyzedView &view, const Vec2D &pos) {
  const double reach = playerContactDistance();
  const PlayerRefs &ours = view.ours;
  return std::any_of(ours.begin(), ours.end(), [&](const SeenPlayer *player) {
    return player->pos.squaredDistance(pos) < reach * reach;
  });
}

bool PlayerTypeAnalyzer::touchesGoalPost(const Vec2D &pos) {
  // One post stands for all four: the field is symmetric in both axes.
  const ServerParam &sp = ServerParam::instance();
  const Vec2D post(PITCH_HALF_LENGTH - GOAL_POST_RADIUS, 0.5 * sp.goal_width() + GOAL_POST_RADIUS);
  const double reach = GOAL_POST_RADIUS + sp.player_size() + 2.0;
  const Vec2D mirrored(std::fabs(pos.x), std::fabs(pos.y));
  return mirrored.squaredDistance(post) < reach * reach;
}

// Looks a type up without the set's error line: ids the server has not
// described are simply not judged.
const PlayerType *PlayerTypeAnalyzer::knownType(int id) const {
  if (parameters_ != nullptr && !parameters_->typeKnown(id)) {
    return nullptr;
  }
  return PlayerTypeSet::instance().describedType(id);
}

bool PlayerTypeAnalyzer::namingAllowed() const {
  return parameters_ == nullptr || parameters_->namingAllowed();
}

bool PlayerTypeAnalyzer::allTypesKnown() const {
  return parameters_ == nullptr || parameters_->allTypesKnown();
}

// Kept once every type has come; until then a later type may reach further.
double PlayerTypeAnalyzer::maxKickableRadius2() {
  if (max_kickable_radius2_ >= 0.0) {
    return max_kickable_radius2_;
  }
  double largest = -1.0;
  const int type_count = playerTypeCount();
  for (int id = 0; id < type_count; ++id) {
    if (const PlayerType *type = knownType(id)) {
      const double radius = type->kickableRadius();
      largest = std::max(largest, radius * radius);
    }
  }
  if (allTypesKnown()) {
    max_kickable_radius2_ = largest;
  }
  return largest;
}

bool PlayerTypeAnalyzer::ballWasDisturbed(const AnalyzedView &view) const {
  const ServerParam &sp = ServerParam::instance();
  const double noise = prev_ball_vel_.length() * sp.ball_rand();
  const double decay = sp.ball_decay();
  const Vec2D &pos = view.ball.pos;
  const Vec2D &vel = view.ball.vel;
  return std::fabs(vel.x - decay * prev_ball_vel_.x) > decay * noise ||
         std::fabs(vel.y - decay * prev_ball_vel_.y) > decay * noise ||
         std::fabs(pos.x - (prev_ball_pos_.x + prev_ball_vel_.x)) > noise;
}

void PlayerTypeAnalyzer::judgeKick(const AnalyzedView &view) {
  for (TypeEvidence &evidence : teammates_) {
    evidence.kicked = false;
  }
  for (TypeEvidence &evidence : opponents_) {
    evidence.kicked = false;
  }
  const double reach2 = maxKickableRadius2();
  if (!ballWasDisturbed(view)) {
    return;
  }

  // Only a kick that one player alone can have made tells about that player.
  int kickers = 0;
  TypeEvidence *kicker = nullptr;
  bool kicker_is_opponent = false;
  const auto consider = [&](TypeEvidence &evidence, bool opponent) {
    if (!evidence.turned && evidence.prev_pos.isValid() &&
        evidence.prev_pos.squaredDistance(prev_ball_pos_) < reach2) {
      evidence.kicked = true;
      ++kickers;
      kicker = &evidence;
      kicker_is_opponent = opponent;
    }
  };
  for (int i = 0; i < PLAYERS_PER_TEAM; ++i) {
    consider(teammates_[i], false);
    consider(opponents_[i], true);
  }
  // A type that never came may reach further than every known one, so the
  // lone kicker may be nobody's guess.
  if (kickers != 1 || !kicker_is_opponent || kicker->collided || !allTypesKnown()) {
    return;
  }

  const double dist = prev_ball_pos_.distance(kicker->prev_pos);
  for (std::size_t id = 0; id < kicker->ruled_out.size(); ++id) {
    if (kicker->ruled_out[id]) {
      continue;
    }
    const PlayerType *type = knownType(static_cast<int>(id));
    if (type && dist > type->kickableRadius() + 0.001) {
      kicker->ruled_out[id] = 1;
    }
  }
}

void PlayerTypeAnalyzer::judgeDecay(const AnalyzedView &view) {
  // The view prints the body in whole degrees, and a dashing player now and
  // then shows a turn of one: a rare false ruling-out, which ends in a restart
  // while every type is known, but would name a missing type.
  if (!allTypesKnown()) {
    return;
  }
  const double player_rand = ServerParam::instance().player_rand();
  for (const SeenPlayer *player : view.theirs) {
    if (!isUnum(player->unum)) {
      continue;
    }
    TypeEvidence &evidence = opponents_[player->unum - 1];
    // A player that turned did not dash, so only its type's decay acts on
    // its speed, up to the server's noise.
    if (!evidence.turned || evidence.kicked || evidence.collided || !evidence.prev_pos.isValid() ||
        evidence.prev_pos.squaredDistance(player->pos) < 0.0001) {
      continue;
    }
    const double noise = evidence.prev_vel.length() * player_rand;
    if (noise < 0.00001) {
      continue;
    }
    const auto contradicts = [&](const PlayerType &type) {
      const double decay = type.player_decay();
      return std::fabs((player->vel.x - decay * evidence.prev_vel.x) / decay) > noise + 0.0000001 ||
             std::fabs((player->vel.y - decay * evidence.prev_vel.y) / decay) > noise + 0.0000001;
    };
    // A speed that no type's decay explains was not a free turn: the player
    // dashed after all, or bumped into someone the view does not show.
    if (!anyTypeFits(contradicts)) {
      continue;
    }
    for (std::size_t id = 0; id < evidence.ruled_out.size(); ++id) {
      if (evidence.ruled_out[id]) {
        continue;
      }
      const PlayerType *type = knownType(static_cast<int>(id));
      if (type != nullptr && contradicts(*type)) {
        evidence.ruled_out[id] = 1;
      }
    }
  }
}

template <typename Contradicts>
bool PlayerTypeAnalyzer::anyTypeFits(const Contradicts &contradicts) const {
  const int type_count = playerTypeCount();
  for (int id = 0; id < type_count; ++id) {
    const PlayerType *type = knownType(id);
    if (type != nullptr && !contradicts(*type)) {
      return true;
    }
  }
  return false;
}

void PlayerTypeAnalyzer::judgeMotion(const AnalyzedView &view, Events &events) {
  const ServerParam &sp = ServerParam::instance();
  if (windMayBlow(sp)) {
    return;
  }
  const MotionLaw law(sp.player_rand() * std::max({1.0, sp.prand_factor_l(), sp.prand_factor_r()}));
  const PlayerRefs &theirs = view.theirs;
  const std::array<int, PLAYERS_PER_TEAM> counts = countNumbers(theirs);
  for (const SeenPlayer *player : theirs) {
    if (!isUnum(player->unum) || player->goalie || counts[player->unum - 1] != 1) {
      continue;
    }
    TypeEvidence &evidence = opponents_[player->unum - 1];
    // The law holds only between two consecutive views of this player, with
    // nobody bumping into it and the referee not placing it.
    if (evidence.excluded || evidence.collided || evidence.snapshot != snapshots_) {
      continue;
    }
    if (evidence.type != -1) {
      judgeKnownType(*player, evidence, law, view, events);
    }
    if (evidence.type == -1 && (allTypesKnown() || view.play_mode.kind() == PlayOn)) {
      judgeMotionOf(*player, evidence, law);
    }
  }
}

// A move counts against a type only where it fits another: a move no type
// can make freely was not free (a push nobody saw, the referee), and tells
// nothing of the player's type. While a type has not come, the missing one
// may be the one that fits, so a move that looks free, its velocity a decay
// below one times the move, is held against all the types that came.
bool PlayerTypeAnalyzer::movedFreely(const MotionLaw &law, const ObservedMove &observed) const {
  if (!allTypesKnown()) {
    return MotionLaw::looksFree(observed);
  }
  return anyTypeFits([&](const PlayerType &type) { return law.contradicts(type, observed); });
}

// Only the movement law may reopen a known type: a lost substitution notice
// leaves the player with its old type, and its every free move then
// contradicts that type. Moves are judged only in play on (at set plays the
// referee may place players), and one that fits the known type clears the
// doubt: the misses must come in a row.
void PlayerTypeAnalyzer::judgeKnownType(const SeenPlayer &player, TypeEvidence &evidence,
                                        const MotionLaw &law, const AnalyzedView &view,
                                        Events &events) {
  const PlayerType *known = knownType(evidence.type);
  if (known == nullptr || view.play_mode.kind() != PlayOn) {
    return; // a type named by elimination cannot be held against a move
  }
  const std::optional<ObservedMove> observed =
      MotionLaw::observe(MotionSample{evidence.prev_pos, player.pos, player.vel});
  if (!observed) {
    return;
  }
  if (!law.contradicts(*known, *observed)) {
    evidence.known_type_misses = 0;
    return;
  }
  if (!movedFreely(law, *observed) || ++evidence.known_type_misses < MISSES_TO_REOPEN) {
    return;
  }
  events.push_back(GameEvent::opponentTypeReopened(view.time, player.unum, evidence.type));
  restart(player.unum);
}

void PlayerTypeAnalyzer::judgeMotionOf(const SeenPlayer &player, TypeEvidence &evidence,
                                       const MotionLaw &law) {
  const std::optional<ObservedMove> observed =
      MotionLaw::observe(MotionSample{evidence.prev_pos, player.pos, player.vel});
  if (!observed || !movedFreely(law, *observed)) {
    return;
  }
  // The set's types in id order; ids it lacks are not judged.
  const int type_count = static_cast<int>(evidence.ruled_out.size());
  for (const auto &entry : PlayerTypeSet::instance().types()) {
    const int id = entry.first;
    if (id < 0 || id >= type_count || evidence.ruled_out[id] || knownType(id) == nullptr) {
      continue;
    }
    if (law.contradicts(entry.second, *observed) &&
        ++evidence.motion_misses[id] >= MISSES_TO_RULE_OUT) {
      evidence.ruled_out[id] = 1;
    }
  }
  ++evidence.judged_moves;
}

void PlayerTypeAnalyzer::determineTypes(const AnalyzedView &view, Events &events) {
  const int type_count = playerTypeCount();
  for (const SeenPlayer *player : view.theirs) {
    if (!isUnum(player->unum)) {
      reporter_.error() << "player_type_analyzer " << __LINE__ << " Illegal uniform number "
                        << player->unum;
      continue;
    }
    TypeEvidence &evidence = opponents_[player->unum - 1];
    if (player->goalie) {
      evidence.type = 0;
      continue;
    }
    if (evidence.type != -1 || evidence.excluded || !namingAllowed()) {
      continue;
    }

    const int ruled_out = static_cast<int>(std::count_if(evidence.ruled_out.begin(),
                                                         evidence.ruled_out.begin() + type_count,
                                                         [](int flag) { return flag != 0; }));
    if (ruled_out == type_count) {
      events.push_back(GameEvent::opponentTypeRestarted(view.time, player->unum));
      restart(player->unum);
    } else if (ruled_out == type_count - 1) {
      const auto left = std::find(evidence.ruled_out.begin(), evidence.ruled_out.end(), 0);
      const int type = static_cast<int>(left - evidence.ruled_out.begin());
      events.push_back(GameEvent::opponentTypeDetermined(view.time, player->unum, type));
      evidence.type = type;
    } else if (!allTypesKnown() && evidence.judged_moves >= MOVES_TO_ELIMINATE) {
      evidence.clearTypes(type_count);
    }
  }
}

} // namespace zanto
