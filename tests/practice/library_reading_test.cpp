// The server's messages read by the coach's own library: the parameter
// readers, the global visual sensor, the audio sensor with the say-message
// parsers, and the world model with its opponent type analyzer.

#include "practice/parameters/parameter_sets.h"
#include "practice/protocol/message_writer.h"
#include "practice/simulation/match.h"
#include "practice/simulation/type_generator.h"

#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/coach_audio_sensor.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/intercept_message_parser.h"
#include "zanto/audio/pass_message_parser.h"
#include "zanto/audio/recovery_message_parser.h"
#include "zanto/audio/stamina_message_parser.h"
#include "zanto/game/play_mode_state.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"
#include "zanto/visual/coach_visual_sensor.h"
#include "zanto/world/coach_world_model.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace practice {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The coach's process-wide parameter sets, filled once from this server's messages.
const ParameterSets &announcedToTheLibrary() {
  // The sets are static so the returned reference stays valid for every caller. The flag makes the
  // library's process-wide singletons get filled only on the first call, and later tests share
  // that state.
  static const ParameterSets params;
  static bool announced = false;
  if (!announced) {
    announced = true;
    zanto::ServerParam &sp = zanto::ServerParam::instance();
    sp.parse(params.serverParamMessage(9.4).c_str(), 9.4);
    zanto::PlayerParam::instance().readParamMessage(params.playerParamMessage(9.4).c_str(), 9.4);
    zanto::PlayerTypeSet &set = zanto::PlayerTypeSet::instance();
    // The default type is rebuilt from the server parameters parsed just above, before any type is
    // added. Each generated type, from the default settings' seed, is then written in the 9.4
    // grammar and read back by the library's own PlayerType constructor.
    set.rebuildDefaultType(sp);
    for (const HeteroType &type : TypeGenerator(params).generate(MatchSettings().seed)) {
      set.addType(zanto::PlayerType(sp, MessageWriter::playerType(type, 9.4).c_str(), 9.4));
    }
  }
  return params;
}

TEST(LibraryReading, ParameterMessagesAreReadWithoutComplaint) {
  const ParameterSets params;
  CaptureStderr();
  zanto::ServerParam &sp = zanto::ServerParam::instance();
  // The same parameter set is written in three protocol versions and each must parse. Stderr is
  // captured across all of them, so any warning the library prints fails the empty check below.
  EXPECT_TRUE(sp.parse(params.serverParamMessage(9.4).c_str(), 9.4));
  EXPECT_TRUE(sp.parse(params.serverParamMessage(7.0).c_str(), 7.0));
  EXPECT_TRUE(sp.parse(params.serverParamMessage(19).c_str(), 19));
  EXPECT_DOUBLE_EQ(sp.stamina_capacity(), 130600);
  EXPECT_TRUE(
      zanto::PlayerParam::instance().readParamMessage(params.playerParamMessage(9.4).c_str(), 9.4));
  EXPECT_TRUE(
      zanto::PlayerParam::instance().readParamMessage(params.playerParamMessage(7.0).c_str(), 7.0));
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_EQ(sp.half_time(), 300);
  EXPECT_DOUBLE_EQ(sp.player_rand(), 0.1);
  // A derived value, expected to equal the sum 0.7 + 0.085 + 0.3 = 1.085.
  EXPECT_DOUBLE_EQ(sp.kickable_area(), 0.7 + 0.085 + 0.3);
  EXPECT_EQ(zanto::PlayerParam::instance().player_types(), 18);
  EXPECT_EQ(zanto::PlayerParam::instance().pt_max(), 1);
}

TEST(LibraryReading, PlayerTypesArriveWithTheServersValues) {
  const ParameterSets params;
  const zanto::ServerParam &sp = zanto::ServerParam::instance();
  // With the fixed seed 9, each type goes through both grammars and the fields are compared
  // exactly, so the written numbers must survive the round trip without any loss.
  for (const HeteroType &type : TypeGenerator(params).generate(9)) {
    for (double version : {9.4, 7.0}) {
      CaptureStderr();
      const zanto::PlayerType read(sp, MessageWriter::playerType(type, version).c_str(), version);
      EXPECT_EQ(GetCapturedStderr(), "");
      EXPECT_EQ(read.id(), type.id);
      EXPECT_EQ(read.player_decay(), type.player_decay);
      EXPECT_EQ(read.kickable_margin(), type.kickable_margin);
      EXPECT_EQ(read.effort_min(), type.effort_min);
    }
  }
}

TEST(LibraryReading, GlobalViewsShowEveryPlayerInBothGrammars) {
  const ParameterSets params;
  MatchSettings settings;
  Match match(params, settings);
  match.begin();
  // The match runs 120 cycles first, so the compared view comes from play after begin() and not
  // from the starting state.
  for (int i = 0; i < 120; ++i) {
    match.step();
  }
  const TeamNames names{"TeamA", "TeamB"};
  for (double version : {9.4, 6.0}) {
    zanto::CoachVisualSensor sensor;
    const zanto::SimTime now(match.referee().cycle(), 0);
    CaptureStderr();
    sensor.parse(MessageWriter::seeGlobal(now.cycle, match.world(), names, version).c_str(),
                 version, now);
    EXPECT_EQ(GetCapturedStderr(), "");
    // Both teams of eleven must be present in either grammar; a missing player would not be caught
    // by the loop below alone.
    ASSERT_EQ(sensor.players().size(), 22u);
    EXPECT_EQ(sensor.leftTeamName(), "TeamA");
    EXPECT_EQ(sensor.rightTeamName(), "TeamB");
    EXPECT_NEAR(sensor.ball().pos.x, match.world().ball().pos.x, 1e-3);
    for (const zanto::SeenPlayer &seen : sensor.players()) {
      const PlayerState &real = match.world().player(seen.side, seen.unum);
      EXPECT_EQ(seen.goalie, real.goalie());
      EXPECT_NEAR(seen.pos.x, real.pos.x, 1e-3);
      EXPECT_NEAR(seen.vel.y, real.vel.y, 1e-5);
      // Body angles are compared modulo 360. For example, 179.6 against -180.2 differ by 359.8,
      // and remainder(359.8, 360) gives -0.2, which is within the half-degree tolerance.
      EXPECT_NEAR(std::remainder(seen.body - real.body, 360.0), 0.0, 0.5 + 1e-9);
    }
  }
}

TEST(LibraryReading, PlayersSpeechDecodesToTheActualBall) {
  // Called for its side effect: the library's parameter singletons hold this server's values
  // before any message is decoded.
  announcedToTheLibrary();
  ParameterSets params;
  std::string error;
  // Raises the say message size to 10; the error text from set() is not checked.
  params.set("say_msg_size", "10", error);
  MatchSettings settings;
  Match match(params, settings);
  match.setTeamName(zanto::LEFT, "TeamA");
  match.setTeamName(zanto::RIGHT, "TeamB");
  match.begin();

  auto memory = boost::make_shared<zanto::AudioMemory>();
  zanto::CoachAudioSensor sensor;
  // Only left-team texts about the ball are checked below, and TeamA is the left team's name set
  // above.
  sensor.assignTeamName("TeamA");
  sensor.addParser(boost::make_shared<zanto::BallMessageParser>(memory));
  sensor.addParser(boost::make_shared<zanto::PassMessageParser>(memory));
  sensor.addParser(boost::make_shared<zanto::InterceptMessageParser>(memory));
  sensor.addParser(boost::make_shared<zanto::StaminaMessageParser>(memory));
  sensor.addParser(boost::make_shared<zanto::FreeMessageParser<1>>(memory));
  sensor.addParser(boost::make_shared<zanto::FreeMessageParser<2>>(memory));
  sensor.addParser(boost::make_shared<zanto::FreeMessageParser<3>>(memory));
  sensor.addParser(boost::make_shared<zanto::FreeMessageParser<4>>(memory));
  sensor.addParser(boost::make_shared<zanto::FreeMessageParser<5>>(memory));

  int heard_balls = 0;
  CaptureStderr();
  for (int i = 0; i < 400 && !match.referee().over(); ++i) {
    const StepEvents events = match.step();
    const zanto::SimTime now(match.referee().cycle(), 0);
    for (const Speech &speech : events.speech) {
      // Each speech is wrapped as the hear message a coach would get. Unum 1 is flagged as the
      // goalie.
      const std::string text = MessageWriter::playerSpeech(
          now.cycle, match.names().of(speech.side), speech.unum, speech.unum == 1, speech.text);
      sensor.parsePlayerMessage(text.c_str(), now);
      // The test treats texts starting with 'b' or 'p' as carrying the ball. It compares only
      // left-team ones whose ball time in the memory equals this cycle, meaning a parser just
      // stored a ball from this message.
      const bool about_the_ball = speech.text[0] == 'b' || speech.text[0] == 'p';
      if (speech.side == zanto::LEFT && about_the_ball && memory->ballTime() == now) {
        ASSERT_FALSE(memory->ball().empty());
        const zanto::Vec2D pos = memory->ball().back().pos;
        // Each decoded coordinate may be off by up to 0.11 from the true ball position.
        EXPECT_NEAR(pos.x, match.world().ball().pos.x, 0.11);
        EXPECT_NEAR(pos.y, match.world().ball().pos.y, 0.11);
        ++heard_balls;
      }
    }
  }
  EXPECT_EQ(GetCapturedStderr(), "");
  // More than ten checked balls are required, so the test cannot pass just because nothing was
  // decoded.
  EXPECT_GT(heard_balls, 10);
}

// What the players say of their own stamina and recovery is the truth, to
// the precision of one character.
TEST(LibraryReading, PlayersReportTheirTrueStaminaAndRecovery) {
  announcedToTheLibrary();
  ParameterSets params;
  std::string error;
  params.set("recover_dec_thr", "0.9", error); // so that recovery falls early
  Match match(params, MatchSettings());
  match.setTeamName(zanto::LEFT, "TeamA");
  match.setTeamName(zanto::RIGHT, "TeamB");
  match.begin();

  auto memory = boost::make_shared<zanto::AudioMemory>();
  zanto::CoachAudioSensor sensor;
  sensor.assignTeamName("TeamA");
  sensor.addParser(boost::make_shared<zanto::StaminaMessageParser>(memory));
  sensor.addParser(boost::make_shared<zanto::RecoveryMessageParser>(memory));

  // A heard stamina rate times 8000 must lie within half a step of the true stamina: 8000 / 73 ≈
  // 109.6, so the tolerance is about 54.8. Recovery is heard as 0.5 + rate × 0.5, so rate 0 gives
  // 0.5 and rate 1 gives 1.0, with a step of about 0.00685.
  const double stamina_step = 8000.0 / 73;
  const double recovery_step = 0.5 / 73;
  int stamina_reports = 0;
  int tired_recovery_reports = 0;
  CaptureStderr();
  for (int i = 0; i < 600 && !match.referee().over(); ++i) {
    const StepEvents events = match.step();
    const zanto::SimTime now(match.referee().cycle(), 0);
    for (const Speech &speech : events.speech) {
      if (speech.side != zanto::LEFT) {
        continue;
      }
      sensor.parsePlayerMessage(MessageWriter::playerSpeech(now.cycle, "TeamA", speech.unum,
                                                            speech.unum == 1, speech.text)
                                    .c_str(),
                                now);
      const PlayerState &speaker = match.world().player(zanto::LEFT, speech.unum);
      // Both the time and the sender are checked, because the memory's last report may be from an
      // earlier cycle or from another speaker.
      if (memory->staminaTime() == now && memory->stamina().back().sender == speech.unum) {
        EXPECT_NEAR(memory->stamina().back().rate * 8000.0, speaker.stamina, stamina_step / 2);
        ++stamina_reports;
      }
      if (memory->recoveryTime() == now && memory->recovery().back().sender == speech.unum) {
        const double heard = 0.5 + memory->recovery().back().rate * 0.5;
        EXPECT_NEAR(heard, speaker.recovery, recovery_step / 2 + 1e-9);
        // Only reports made while the speaker's recovery is already below 1 count here. This
        // proves the decoding on a fallen value, not only on the full one.
        tired_recovery_reports += speaker.recovery < 1.0 ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_GT(stamina_reports, 5);
  EXPECT_GT(tired_recovery_reports, 5);
}

// The coach's world model and opponent type analyzer, fed as the coach agent
// feeds them, find out every type the other team gets at kick-off and by
// substitution, and never rule out a true type.
TEST(LibraryReading, TheCoachsAnalyzerFindsEveryOpponentType) {
  // The settings keep the default seed, the one from which announcedToTheLibrary() generated the
  // types it gave the library.
  const ParameterSets &params = announcedToTheLibrary();
  MatchSettings settings;
  settings.speech = false;
  // Substitutions at cycles 400 and 700 give right players 4 and 9 types 13 and 16. The analyzer
  // must then find these new types too, as checked at the end.
  settings.subs = {{400, 4, 13}, {700, 9, 16}};
  Match match(params, settings);
  match.setTeamName(zanto::LEFT, "TeamA");
  match.setTeamName(zanto::RIGHT, "TeamB");

  zanto::CoachWorldModel world;
  world.assignOurSide(zanto::LEFT);
  zanto::CoachVisualSensor sensor;
  zanto::PlayModeState mode;
  zanto::SimTime now(0, 0);
  // The clock starts standing, so views before the first mode change count up stopped time on
  // cycle 0.
  bool clock_stands = true;
  // The coach's clock: views of a standing cycle count up the stopped time.
  auto advance = [&](long cycle, bool by_view) {
    // On a standing clock, each view of the same cycle adds one stopped step: three views at cycle
    // 0 give (0,1), (0,2), (0,3). Referee texts keep the count, and a new cycle or a running clock
    // starts again at (cycle, 0).
    if (clock_stands && cycle == now.cycle) {
      now.stopped += by_view ? 1 : 0;
    } else {
      now = zanto::SimTime(cycle, 0);
    }
  };
  // Our own side's types are told as they are. Opponents are recorded as -1, so the analyzer has
  // to find their types from what it sees.
  auto tell = [&](const std::vector<TypeChange> &changes) {
    for (const TypeChange &change : changes) {
      world.recordPlayerType(change.side, change.unum,
                             change.side == zanto::LEFT ? change.type : -1);
    }
  };

  std::string said; // what the analyzer found out, for the failure messages
  int restarted = 0;
  CaptureStderr();
  match.begin();
  for (int i = 0; i < 1200 && !match.referee().over(); ++i) {
    const StepEvents events = match.step();
    const long cycle = match.referee().cycle();
    // Kick-off type changes are told before this cycle's referee texts and view. Substitutions are
    // told only after the view has been absorbed, below.
    tell(events.type_changes);
    for (const std::string &text : events.referee_texts) {
      advance(cycle, false);
      // Only a change of mode updates whether the clock stands and is passed on to the world
      // model.
      if (mode.update(text, now)) {
        clock_stands = mode.isCycleStoppedMode();
        world.applyPlayMode(mode, now);
      }
    }
    // Each cycle is one view; on a standing clock it adds a stopped step.
    advance(cycle, true);
    sensor.parse(MessageWriter::seeGlobal(cycle, match.world(), match.names(), 9.4).c_str(), 9.4,
                 now);
    for (const zanto::GameEvent &event : world.absorbVisual(sensor, now)) {
      std::ostringstream line;
      const auto *gone = event.get<zanto::GameEvent::OpponentTypeRestarted>();
      const auto *found = event.get<zanto::GameEvent::OpponentTypeDetermined>();
      // An event that is neither kind is printed with unum 0 as "determined".
      line << event.time << " opponent "
           << (gone    ? gone->unum
               : found ? found->unum
                       : 0)
           << (gone ? " restarted" : " determined") << '\n';
      said += line.str();
      restarted += gone ? 1 : 0;
    }
    tell(events.substitutions);
  }
  // Stderr is captured but not checked here; the library's output during the analysis is thrown
  // away.
  GetCapturedStderr();
  // A restart would mean the analyzer had ruled out every candidate for some opponent, including
  // the true type.
  EXPECT_EQ(0, restarted) << said;
  for (int unum = 2; unum <= World::TEAM_SIZE; ++unum) {
    EXPECT_EQ(world.playerTypeOf(zanto::RIGHT, unum), match.world().player(zanto::RIGHT, unum).type)
        << "opponent " << unum << "\n"
        << said;
  }
  // These confirm that both substitutions really happened, so the per-player check above also
  // covered types that arrived by substitution.
  EXPECT_EQ(match.world().player(zanto::RIGHT, 4).type, 13);
  EXPECT_EQ(match.world().player(zanto::RIGHT, 9).type, 16);
}

} // namespace
} // namespace practice
