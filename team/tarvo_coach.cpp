/*
 * Runs the team's coach agent at each decision. At cycle 0 it sends the logo tiles the server has
 * not yet acknowledged, and after enough stopped decisions it gives the field players
 * heterogeneous types once. During the game it sends the changes the substitution policy plans,
 * and then either plans a compact message within a budget or announces the opponents' types. Game
 * events are printed, and type changes and refusals are passed back to the policy so its ledger
 * follows what the server did. available_types_ holds one entry per allowed use of a type, and
 * each change takes one entry before it is sent.
 */
#include "team/tarvo_coach.h"

#include "team/tell_budget.h"
#include "team/tell_knowledge_reader.h"
#include "team/tired_player_substitution.h"
#include "team/type_candidates.h"
#include "zanto/agent/basic_client.h"
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_goalie_message_parser.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/ball_player_message_parser.h"
#include "zanto/audio/defense_line_message_parser.h"
#include "zanto/audio/dribble_message_parser.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/goalie_message_parser.h"
#include "zanto/audio/intercept_message_parser.h"
#include "zanto/audio/offside_line_message_parser.h"
#include "zanto/audio/one_player_message_parser.h"
#include "zanto/audio/pass_message_parser.h"
#include "zanto/audio/pass_request_message_parser.h"
#include "zanto/audio/recovery_message_parser.h"
#include "zanto/audio/stamina_message_parser.h"
#include "zanto/audio/wait_request_message_parser.h"
#include "zanto/diagnostics/printable_text.h"
#include "zanto/graphic/xpm_file.h"
#include "zanto/param/cmd_line_parser.h"
#include "zanto/param/param_map.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

using namespace zanto;

namespace {

// The order in which the field players are given the fastest types; the
// goalie keeps its type.
const int ASSIGNMENT_ORDER[] = {9, 10, 11, 2, 3, 6, 4, 5, 7, 8};

// How many cycle-0 decisions pass before kick-off preparations are done, so
// that every parameter message has arrived before the types are chosen.
const long STOPPED_DECISIONS_BEFORE_ASSIGNMENT = 10;

// No type can go to more players than a team has, whatever the server allows.
const int TEAM_SIZE = 11;

// After a compact message was refused, the coach waits this many cycles
// before it tries another: a refusal is never repeated at every decision.
const long TELL_REFUSAL_PAUSE = 10;

// Builds a parser of the given class around the shared memory and returns it as the base parser
// pointer that registerSayParser takes.
template <typename Parser>
boost::shared_ptr<SayMessageParser> makeParser(const boost::shared_ptr<AudioMemory> &memory) {
  return boost::shared_ptr<SayMessageParser>(new Parser(memory));
}

} // namespace

TarvoCoach::TarvoCoach() : assignment_done_(false) {
  // Every announced opponent type starts at zero. storeOpponentTypes compares the world model's
  // answers against these stored values.
  announced_types_.fill(0);

  // All parsers share this one memory, which is also attached to the world model, so what they
  // decode is where the world model reads it.
  const boost::shared_ptr<AudioMemory> memory(new AudioMemory());
  mutableWorld().attachAudioMemory(memory);
  registerSayParser(makeParser<BallMessageParser>(memory));
  registerSayParser(makeParser<PassMessageParser>(memory));
  registerSayParser(makeParser<InterceptMessageParser>(memory));
  registerSayParser(makeParser<GoalieMessageParser>(memory));
  registerSayParser(makeParser<OffsideLineMessageParser>(memory));
  registerSayParser(makeParser<DefenseLineMessageParser>(memory));
  registerSayParser(makeParser<WaitRequestMessageParser>(memory));
  registerSayParser(makeParser<PassRequestMessageParser>(memory));
  registerSayParser(makeParser<DribbleMessageParser>(memory));
  registerSayParser(makeParser<BallGoalieMessageParser>(memory));
  registerSayParser(makeParser<OnePlayerMessageParser>(memory));
  registerSayParser(makeParser<BallPlayerMessageParser>(memory));
  // The players' reports of their own stamina and recovery feed the stamina
  // model's estimates.
  registerSayParser(makeParser<StaminaMessageParser>(memory));
  registerSayParser(makeParser<RecoveryMessageParser>(memory));
  // Free-message parsers are registered for each template length from 9 down to 1.
  registerSayParser(makeParser<FreeMessageParser<9>>(memory));
  registerSayParser(makeParser<FreeMessageParser<8>>(memory));
  registerSayParser(makeParser<FreeMessageParser<7>>(memory));
  registerSayParser(makeParser<FreeMessageParser<6>>(memory));
  registerSayParser(makeParser<FreeMessageParser<5>>(memory));
  registerSayParser(makeParser<FreeMessageParser<4>>(memory));
  registerSayParser(makeParser<FreeMessageParser<3>>(memory));
  registerSayParser(makeParser<FreeMessageParser<2>>(memory));
  registerSayParser(makeParser<FreeMessageParser<1>>(memory));
}

bool TarvoCoach::configure(CmdLineParser &cmd_parser) {
  if (!CoachAgent::configure(cmd_parser)) {
    // A configuration failure also marks the client as not alive, so the agent stops instead of
    // running unconfigured.
    if (client()) {
      client()->setAlive(false);
    }
    return false;
  }
  if (config().use_team_graphic()) {
    loadTeamGraphic();
  }
  const std::string &tell = team_options_.tell_players();
  // Only the two values are accepted; any other value stops the coach rather than falling back to
  // one of them.
  if (tell != "types" && tell != "compact") {
    std::cerr << "coach: ***ERROR*** option --tell_players takes types or compact, not [" << tell
              << "]" << std::endl;
    if (client()) {
      client()->setAlive(false);
    }
    return false;
  }
  tell_compact_ = tell == "compact";
  // The tell log is opened only in compact mode and only when a path is given. Failing to open it
  // is a warning, and rows then go to an unopened log.
  if (tell_compact_ && !team_options_.tell_log().empty() &&
      !tell_log_.open(team_options_.tell_log())) {
    std::cerr << config().team_name() << " coach: ***WARNING*** cannot write the tell log "
              << team_options_.tell_log() << "; the coach plays on without it." << std::endl;
  }
  // Without this option substitution_ stays null, and both decide and onGameEvent check for that
  // before using it.
  if (team_options_.substitute_tired()) {
    substitution_ = std::make_unique<SubstitutionPolicy>(SubstitutionBudget(
        team_options_.sub_first_half_changes(), team_options_.sub_min_cycles_left()));
    TirednessSettings tiredness;
    tiredness.recovery_below = team_options_.sub_recovery_below();
    tiredness.capacity_share = team_options_.sub_capacity_share();
    substitution_->addRule(std::make_unique<TiredPlayerSubstitution>(tiredness));
  }
  return true;
}

void TarvoCoach::registerProgramOptions(ParamMap &coach_options) {
  team_options_.registerOptions(coach_options, optionHelp());
}

std::string TarvoCoach::usageLine() const {
  return "Usage: tarvo_coach [--coach-config FILE] [options]";
}

void TarvoCoach::onGameEvent(const GameEvent &event) {
  if (const auto *found = event.get<GameEvent::OpponentTypeDetermined>()) {
    std::cout << event.time << ' ' << PrintableText(world().ourTeam().name())
              << " Coach: determined opponent " << found->unum << " type = " << found->type
              << std::endl;
  } else if (const auto *restarted = event.get<GameEvent::OpponentTypeRestarted>()) {
    std::cout << event.time << ' ' << PrintableText(world().ourTeam().name())
              << " Coach: no player type for opponent " << restarted->unum << ". restart analysis."
              << std::endl;
  } else if (const auto *change = event.get<GameEvent::PlayerTypeChange>()) {
    // The flag is true only while substituteTiredPlayers is inside doChangePlayerType, so only an
    // event raised during that call is silenced. printSubstitution reports that change with its
    // reason instead.
    if (!sending_substitution_) {
      std::cout << config().team_name() << " coach: "
                << "change player " << change->unum << " to type " << change->type << std::endl;
    }
  } else if (const auto *reopened = event.get<GameEvent::OpponentTypeReopened>()) {
    std::cout << event.time << ' ' << PrintableText(world().ourTeam().name()) << " Coach: opponent "
              << reopened->unum << " moves unlike type " << reopened->type << ". restart analysis."
              << std::endl;
  } else if (const auto *formation = event.get<GameEvent::FormationChanged>()) {
    std::cout << event.time << ' ' << PrintableText(world().ourTeam().name())
              << " Coach: " << (formation->side == world().ourSide() ? "our" : "their")
              << " formation (" << (formation->side == LEFT ? 'l' : 'r') << ") is "
              << formation->name << ", was " << formation->before << std::endl;
  } else if (const auto *freeform = event.get<GameEvent::Freeform>()) {
    // Told whether or not it went out: a refusal has its own report.
    std::cout << config().team_name() << " coach: " << event.time << " send freeform "
              << freeform->message << std::endl;
  } else if (const auto *changed = event.get<GameEvent::TypeChanged>()) {
    if (substitution_) {
      // Every TypeChanged event reaches the ledger, including the changes made at kick-off,
      // because each one counts against the type's limit.
      substitution_->typeChanged(changed->unum, changed->type);
    }
  } else if (const auto *refused = event.get<GameEvent::TypeChangeRefused>()) {
    if (substitution_) {
      // A refusal is printed only when the ledger had a change of ours waiting. Otherwise it
      // returns nothing and the event passes silently.
      if (const std::optional<PlannedSubstitution> planned =
              substitution_->refused(refused->reason)) {
        printRefusedSubstitution(*planned, refused->reason);
      }
    }
  }
}

void TarvoCoach::decide() {
  const SimTime &now = world().time();
  // Tiles are sent again at every cycle-0 decision until the number of acknowledged tiles equals
  // the number of tiles in the logo.
  if (now.cycle == 0 && config().use_team_graphic() &&
      team_graphic_.tiles().size() != acknowledgedTiles().size()) {
    sendTeamGraphicTiles();
  }
  // The check is stopped > 10, so assignment happens at the eleventh stopped decision of cycle 0
  // at the earliest. assignment_done_ keeps it from running again at later stopped decisions.
  if (config().use_hetero() && !assignment_done_ && now.cycle == 0 &&
      now.stopped > STOPPED_DECISIONS_BEFORE_ASSIGNMENT) {
    assignPlayerTypes();
    assignment_done_ = true;
  }
  // Substitutions go before the freeform messages of the same decision.
  if (substitution_) {
    substituteTiredPlayers();
  }
  if (config().use_freeform()) {
    if (tell_compact_) {
      tellPlayers();
    } else {
      announceOpponentTypes();
    }
  }
}

// ---------------------------------------------------------------------------
// Team graphic

// A logo that cannot be read costs the team its logo, never its coach.
void TarvoCoach::loadTeamGraphic() {
  const std::string &path = config().team_graphic_file();
  // An empty file name, an unreadable file and a refused image each leave team_graphic_ without
  // tiles, so decide sends none.
  if (path.empty()) {
    std::cerr << config().team_name()
              << " coach: ***WARNING*** use_team_graphic is on, but no team_graphic_file names "
                 "the logo; no logo is sent."
              << std::endl;
    return;
  }
  XpmFile file;
  if (file.read(path) != XpmFile::Problem::None) {
    std::cerr << config().team_name() << " coach: ***WARNING*** team graphic file " << path << ": "
              << file.problemText() << "; no logo is sent." << std::endl;
    return;
  }
  // The file was checked against the graphic's own rules; were they ever to differ, the
  // graphic reports why it refused the image.
  if (!team_graphic_.buildFromXpm(file.lineArray().data())) {
    return;
  }
  std::cout << config().team_name() << " coach: team graphic " << path << ": "
            << team_graphic_.width() << " x " << team_graphic_.height() << " pixels, "
            << team_graphic_.tiles().size() << " tiles" << std::endl;
}

void TarvoCoach::sendTeamGraphicTiles() {
  int sent = 0;
  const TeamGraphic::TileMap &tiles = team_graphic_.tiles();
  // Tiles are visited from the highest index down, and tiles the server already acknowledged are
  // skipped.
  for (TeamGraphic::TileMap::const_reverse_iterator it = tiles.rbegin(); it != tiles.rend(); ++it) {
    const TeamGraphic::Index &index = it->first;
    if (acknowledgedTiles().count(index) != 0) {
      continue;
    }
    // A refusal means the per-cycle limit is reached or the server is gone.
    if (!doTeamGraphicTile(index.first, index.second, team_graphic_)) {
      // Stopping at the first refusal leaves the rest for the next cycle-0 decision, where
      // acknowledged tiles are skipped again. sent counts only the tiles that went out in this
      // call.
      break;
    }
    ++sent;
  }
  if (sent > 0) {
    std::cout << config().team_name() << " coach: " << world().time() << " send team_graphic "
              << sent << " tiles" << std::endl;
  }
}

// ---------------------------------------------------------------------------
// Player type assignment

void TarvoCoach::assignPlayerTypes() {
  // offerTypes fills both candidates and available_types_; this must happen before any change,
  // because every change takes from available_types_.
  TypeCandidates candidates(ServerParam::instance());
  offerTypes(candidates);

  // A change for a number the team does not field is refused by the server,
  // and would waste a good type: a team of fewer than eleven gets the best
  // types on the players it has.
  const std::vector<int> on_field = playersOnTheField();
  TypeChanges changes;
  // When the default type may be used many times, each change is sent on its own. Otherwise the
  // changes are collected and sent as one batch.
  const bool send_each = PlayerParam::instance().allow_mult_default_type();
  for (const int unum : ASSIGNMENT_ORDER) {
    if (std::find(on_field.begin(), on_field.end(), unum) == on_field.end()) {
      continue;
    }
    const int type = candidates.takeBest();
    // A negative id means takeBest had no type to give, so this player keeps its type and the loop
    // goes on to the next number.
    if (type < 0) {
      continue;
    }
    if (send_each) {
      changePlayerType(unum, type);
    } else {
      changes.push_back(std::make_pair(unum, type));
    }
  }
  if (!send_each) {
    changePlayerTypes(changes);
  }
}

std::vector<int> TarvoCoach::playersOnTheField() const {
  std::vector<int> unums;
  const Side ours = world().ourSide();
  // When our side is neither left nor right, the list is empty, so assignPlayerTypes skips every
  // number and sends an empty batch, which changePlayerTypes only warns about.
  if (ours != LEFT && ours != RIGHT) {
    return unums;
  }
  for (const SeenPlayer *player : world().team(ours).players()) {
    unums.push_back(player->unum);
  }
  return unums;
}

// Offers every type that came as often as the server lets one team use it
// (at most once per player), and prints the table the choice is made from.
// Without the server's count of types, only the ids a change may name are
// offered.
void TarvoCoach::offerTypes(TypeCandidates &candidates) {
  const ServerParam &sp = ServerParam::instance();
  const PlayerParam &pp = PlayerParam::instance();
  std::fprintf(stderr, "id speed step inc  power  stam decay moment dprate   karea  krand effmax "
                       "effmin\n");
  for (const auto &entry : PlayerTypeSet::instance().types()) {
    const PlayerType &type = entry.second;
    // Ids at or beyond player_types are neither offered nor printed.
    if (type.id() >= pp.player_types()) {
      continue;
    }
    // pt_max is clamped to 0..11. For example, a pt_max of 3 gives 3, 20 gives 11, and -2 gives 0.
    // The default type gets 11 when it may be used many times, else one less: 2 with pt_max 3, and
    // -1, which is not offered, with pt_max 0.
    const int per_type = std::max(0, std::min(pp.pt_max(), TEAM_SIZE));
    int count = per_type;
    if (type.id() == 0) {
      count = pp.allow_mult_default_type() ? TEAM_SIZE : per_type - 1;
    }
    if (count >= 1) {
      // Each id is entered count times, so every change removes one copy. With pt_max 3, a type
      // can be given three times before isAvailable turns false.
      available_types_.insert(available_types_.end(), count, type.id());
      candidates.add(type, count);
    }
    // The stam column prints this power minus stamina_inc_max, which is the amount by which
    // holding top speed at maximum effort exceeds what one step gives back.
    const double power = type.powerToHoldTopSpeed(sp, type.effort_max());
    std::fprintf(stderr,
                 "%d  %.3f  %2d  %.1f %5.1f %5.1f %.3f  %4.1f  %.5f  %.3f  %.2f  %.3f  %.3f\n",
                 type.id(), type.maxReachableSpeed(), type.dashesToTopSpeed(),
                 type.stamina_inc_max(), power, power - type.stamina_inc_max(), type.player_decay(),
                 type.inertia_moment(), type.dash_power_rate(), type.kickableRadius(),
                 type.kick_rand(), type.effort_max(), type.effort_min());
  }
}

void TarvoCoach::changePlayerType(int unum, int type) {
  // A type with no copy left is refused here, before anything goes to the server. Otherwise one
  // copy is taken before the change is sent.
  if (!isAvailable(type)) {
    printRefusedChange(unum, type);
    return;
  }
  takeAvailable(type);
  doChangePlayerType(unum, type);
}

void TarvoCoach::changePlayerTypes(const TypeChanges &changes) {
  // An empty batch sends nothing and only warns; it happens when no listed player was on the field
  // or no type could be taken.
  if (changes.empty()) {
    std::cerr << "***WARNING*** " << config().team_name() << " coach: "
              << " empty player type assignment." << std::endl;
    return;
  }
  // All or nothing: the batch is checked as a whole before anything is taken.
  for (const std::pair<int, int> &change : changes) {
    if (!isAvailable(change.second)) {
      printRefusedChange(change.first, change.second);
      return;
    }
  }
  for (const std::pair<int, int> &change : changes) {
    takeAvailable(change.second);
  }
  doChangePlayerTypes(changes);
}

bool TarvoCoach::isAvailable(int type) const {
  return std::find(available_types_.begin(), available_types_.end(), type) !=
         available_types_.end();
}

void TarvoCoach::takeAvailable(int type) {
  // Removes the first copy of the type found. The caller checks with isAvailable first, because
  // erasing the end iterator is undefined.
  available_types_.erase(std::find(available_types_.begin(), available_types_.end(), type));
}

void TarvoCoach::printRefusedChange(int unum, int type) const {
  std::cerr << "***ERROR*** " << config().team_name() << " coach: "
            << " cannot change the player " << unum << " to type " << type << std::endl;
}

// ---------------------------------------------------------------------------
// Substitutions

void TarvoCoach::substituteTiredPlayers() {
  // The policy is asked at every decision. A change is recorded with the ledger only when
  // doChangePlayerType reports it sent, so a change that did not go out is not pending and the
  // policy may plan it again.
  for (const PlannedSubstitution &change : substitution_->plan(world())) {
    // The flag surrounds exactly one send, so a type-change event raised inside it is not printed
    // twice.
    sending_substitution_ = true;
    const bool sent = doChangePlayerType(change.unum, change.type);
    sending_substitution_ = false;
    if (sent) {
      printSubstitution(change);
      substitution_->sent(change, world().time());
    }
  }
}

void TarvoCoach::printSubstitution(const PlannedSubstitution &change) const {
  std::cout << config().team_name() << " coach: " << world().time() << " substitute player "
            << change.unum << " (" << change.reason << ") with type " << change.type << std::endl;
}

void TarvoCoach::printRefusedSubstitution(const PlannedSubstitution &change,
                                          const std::string &reason) const {
  std::cerr << config().team_name() << " coach: " << world().time()
            << " ***WARNING*** the server refused to substitute player " << change.unum
            << " with type " << change.type << ": " << reason << std::endl;
}

// ---------------------------------------------------------------------------
// Opponent types

void TarvoCoach::announceOpponentTypes() {
  if (!world().freeformAllowedNow()) {
    // The changes wait in the world model until a message may be sent.
    return;
  }
  // Stored types are updated even when nothing is sent. A message goes out only when some opponent
  // moved to a known type.
  if (!storeOpponentTypes()) {
    return;
  }
  doFreeform(opponentTypesMessage());
}

// Stores the opponent types the world model knows now; true when one of
// them is a newly known type (a type turning unknown is stored silently).
bool TarvoCoach::storeOpponentTypes() {
  // Any side other than left counts as ours being right, so the opponents are read from the left.
  const Side their_side = world().ourSide() == LEFT ? RIGHT : LEFT;
  bool newly_known = false;
  for (int unum = 1; unum <= 11; ++unum) {
    const int type = world().playerTypeOf(their_side, unum);
    int &announced = announced_types_[unum - 1];
    // For example, with 0 stored, an answer of -1 is stored without announcing anything, and a
    // later answer of 5 is stored and makes the call return true.
    if (type != announced) {
      announced = type;
      newly_known = newly_known || type != -1;
    }
  }
  return newly_known;
}

// Built in a stream, so that no item is cut whatever the type ids are.
std::string TarvoCoach::opponentTypesMessage() const {
  // The result reads, for example, (player_types (1 -1)(2 5)...(11 0)), with one pair for each of
  // the eleven numbers.
  std::ostringstream os;
  os << "(player_types ";
  for (int unum = 1; unum <= 11; ++unum) {
    os << '(' << unum << ' ' << announced_types_[unum - 1] << ')';
  }
  os << ')';
  return os.str();
}

// ---------------------------------------------------------------------------
// The compact messages

void TarvoCoach::tellPlayers() {
  const long cycle = world().time().cycle;
  // One message a cycle, and none soon after a refusal.
  if (cycle == tell_sent_cycle_ ||
      (tell_refused_cycle_ >= 0 && cycle - tell_refused_cycle_ < TELL_REFUSAL_PAUSE) ||
      !world().freeformAllowedNow()) {
    return;
  }
  const ServerParam &sp = ServerParam::instance();
  const int library_left = world().freeform().remaining();
  // The budget is computed from the number of attempts, refused ones included, and left() then
  // gives what remains at this cycle given the library's remaining freeform count.
  const TellBudget budget = TellBudget::fromServerParam(sp, tell_sent_);
  if (budget.left(cycle, library_left) == 0) {
    return;
  }
  const std::optional<PlannedMessage> message =
      tell_planner_.plan(TellKnowledgeReader::read(world(), theirFormation()), cycle,
                         budget.spendable(cycle, library_left), sp.say_coach_msg_size());
  if (!message) {
    return;
  }
  // The attempt is counted and the cycle marked before sending, so a refused message still uses
  // budget and blocks a second try in the same cycle.
  ++tell_sent_;
  tell_sent_cycle_ = cycle;
  if (!doFreeform(message->text)) {
    tell_refused_cycle_ = cycle;
    return;
  }
  // The planner hears of a message only when it went out. The log row shows what is left after
  // recomputing the budget with this attempt counted.
  tell_planner_.sent(cycle);
  tell_log_.row(
      cycle, message->items, message->text.size(),
      TellBudget::fromServerParam(sp, tell_sent_).left(cycle, world().freeform().remaining()));
}

const Formation *TarvoCoach::theirFormation() const {
  const Side ours = world().ourSide();
  // Null when formation analysis is off or our side is not yet left or right, so the knowledge
  // reader gets no formation.
  if (!config().formation_analysis() || (ours != LEFT && ours != RIGHT)) {
    return nullptr;
  }
  return &world().formationOf(oppositeSide(ours));
}
