// The team coach's substitutions of exhausted players, driven through the
// agent as a server would: heard recovery reports make players exhausted,
// the referee's modes open and close the moments for a change, and the
// server's answers accept or refuse what the coach sent.
#include "team/tarvo_coach.h"

#include "coach/connected_coach.h"
#include "support/captured_output.h"
#include "support/global_view.h"
#include "zanto/audio/audio_codec.h"
#include "zanto/rules/player_param.h"
#include "zanto/rules/player_type.h"
#include "zanto/rules/player_type_set.h"
#include "zanto/rules/server_param.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using zanto::support::captureOutput;

namespace {

class ListenedTarvoCoach : public TarvoCoach {
public:
  // The scenes leap over stretches of a half in no time: each message comes
  // as though an hour of the server's steps had passed since the last.
  ListenedTarvoCoach() {
    setWallClock([this] { return wall_clock_ += std::chrono::hours(1); });
  }

  using CoachAgent::dispatch;
  using CoachAgent::handleConnect;
  using CoachAgent::handleMessage;
  using CoachAgent::mutableWorld;

private:
  std::chrono::steady_clock::time_point wall_clock_{};
};

typedef ConnectedCoach<ListenedTarvoCoach> Coach;

void readPlayerParams(int pt_max, bool allow_mult_default_type, int subs_max) {
  std::ostringstream os;
  os << "(player_param (player_types 7)(pt_max " << pt_max << ")(allow_mult_default_type "
     << (allow_mult_default_type ? 1 : 0) << ")(subs_max " << subs_max << "))";
  ASSERT_TRUE(zanto::PlayerParam::instance().readParamMessage(os.str().c_str(), 9.4));
}

/// Types 1 to 6 with top speeds 1.15 down to 0.85: type 1 ranks first.
void installTypes() {
  const double speeds[] = {1.15, 1.10, 1.05, 0.95, 0.90, 0.85};
  for (int id = 1; id <= 6; ++id) {
    if (zanto::PlayerTypeSet::instance().types().count(id) != 0) {
      continue;
    }
    std::ostringstream os;
    os << "(player_type (id " << id << ")(player_speed_max 1.2)(stamina_inc_max 45)"
       << "(player_decay 0.4)(inertia_moment 5)(dash_power_rate " << speeds[id - 1] * 0.006
       << ")(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)(extra_stamina 50)"
       << "(effort_max 1)(effort_min 0.6))";
    zanto::PlayerTypeSet::instance().addType(
        zanto::PlayerType(zanto::ServerParam::instance(), os.str().c_str(), 9.4));
  }
}

std::string change(int unum, int type) {
  return "(change_player_type " + std::to_string(unum) + " " + std::to_string(type) + ")";
}

/// A match of 3000-cycle halves under way: the coach registered on the left
/// with substitute_tired on and the first kick-off made.
class TiredSubstitution : public testing::Test {
protected:
  void SetUp() override {
    readPlayerParams(3, true, 3);
    installTypes();
  }
  void TearDown() override { readPlayerParams(3, true, 3); }

  void start(const std::vector<std::string> &options = {"--substitute_tired", "on"},
             bool kick_off = true) {
    std::vector<std::string> all = {"-t", "TeamA", "--use_freeform", "off"};
    all.insert(all.end(), options.begin(), options.end());
    ASSERT_TRUE(coach.start(all));
    coach.deliver({"(init l ok)", view(0)});
    if (kick_off) {
      coach.deliver({"(hear 0 referee kick_off_l)", "(hear 1 referee play_on)", view(1)});
    }
    coach.sentTexts();
  }

  static std::string view(long cycle) {
    return zanto::support::GlobalView("TeamA", "TeamB").text(cycle);
  }

  /// Player `unum` tells that its recovery is at `share` of its range.
  void tire(int unum, long cycle, double share = 0.0) {
    const char item = zanto::AudioCodec::instance().encodePercentageToChar(share);
    const std::string sender = std::to_string(unum) + (unum == 1 ? " goalie" : "");
    coach.deliver({"(hear " + std::to_string(cycle) + " (p \"TeamA\" " + sender + ") \"r" +
                   std::string(1, item) + "\")"});
  }

  /// The referee stops play with `mode` at `cycle`; the coach decides on
  /// the view. Returns what it sent.
  std::vector<std::string> stop(const std::string &mode, long cycle) {
    coach.deliver(
        {"(hear " + std::to_string(cycle) + " referee " + mode + ")", view(cycle), "(think)"});
    return coach.sentTexts();
  }

  void startSecondHalf() {
    coach.deliver({"(hear 3000 referee half_time)", "(hear 3000 referee before_kick_off)",
                   view(3000), "(hear 3000 referee kick_off_r)", "(hear 3001 referee play_on)",
                   view(3001)});
    coach.sentTexts();
  }

  Coach coach;
};

TEST_F(TiredSubstitution, TheMostExhaustedFieldPlayerFirstWithinTheFirstHalfsRation) {
  start();
  tire(1, 100);       // the goalie, never substituted
  tire(10, 100, 0.4); // recovery 0.7
  tire(9, 101);       // recovery 0.5
  std::vector<std::string> sent;
  const auto output = captureOutput([&] { sent = stop("kick_in_l", 200); });
  EXPECT_THAT(sent, ElementsAre(change(9, 1), "(done)"));
  EXPECT_EQ("TeamA coach: [200, 0] substitute player 9 (recovery 0.500, stamina 8000, capacity "
            "130600: recovery fallen) with type 1\n",
            output.out);

  // Accepted: the player comes back rested, and the half's ration is spent.
  coach.deliver({change(9, 1), "(ok change_player_type 9 1)"});
  EXPECT_EQ(1.0, coach.agent().world().stamina().estimate(zanto::LEFT, 9).recovery);
  EXPECT_THAT(stop("free_kick_r", 300), ElementsAre("(done)"));

  // The second half's kick-off refreshes everyone; the rest of the changes
  // may go there, to whoever is exhausted then.
  startSecondHalf();
  tire(10, 3100, 0.2);
  tire(6, 3100, 0.6);
  const auto second = captureOutput([&] { sent = stop("goal_kick_l", 3200); });
  EXPECT_THAT(sent, ElementsAre(change(10, 1), change(6, 1), "(done)"));
  EXPECT_THAT(second.out, HasSubstr("[3200, 0] substitute player 10 (recovery 0.60"));
  EXPECT_THAT(second.out, HasSubstr("[3200, 0] substitute player 6 (recovery 0.80"));
}

TEST_F(TiredSubstitution, ReportsOfTheOtherTeamAreNotTaken) {
  start();
  const char item = zanto::AudioCodec::instance().encodePercentageToChar(0.0);
  coach.deliver({"(hear 100 (p \"TeamB\" 9) \"r" + std::string(1, item) + "s" +
                 std::string(1, item) + "\")"});
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    EXPECT_EQ(1.0, coach.agent().world().stamina().estimate(side, 9).recovery);
    EXPECT_EQ(8000.0, coach.agent().world().stamina().estimate(side, 9).stamina);
  }
  EXPECT_THAT(stop("kick_in_l", 200), ElementsAre("(done)"));
}

TEST_F(TiredSubstitution, OptionOffSubstitutesNobody) {
  start({});
  tire(9, 100);
  std::vector<std::string> sent;
  const auto output = captureOutput([&] { sent = stop("kick_in_l", 200); });
  EXPECT_THAT(sent, ElementsAre("(done)"));
  EXPECT_EQ("", output.out);
}

TEST_F(TiredSubstitution, NeverTheGoalie) {
  start();
  startSecondHalf();
  tire(1, 3100);
  EXPECT_THAT(stop("kick_in_l", 3200), ElementsAre("(done)"));
}

TEST_F(TiredSubstitution, NoSubstitutionsWhenTheServerAllowsNone) {
  readPlayerParams(3, true, 0);
  start();
  startSecondHalf();
  tire(9, 3100);
  EXPECT_THAT(stop("kick_in_l", 3200), ElementsAre("(done)"));
}

struct ClosedMoment {
  const char *name;
  bool kicked_off;
  long cycle;
  std::vector<const char *> modes;
};

void PrintTo(const ClosedMoment &c, std::ostream *os) {
  *os << c.name;
}

class TiredSubstitutionClosed : public TiredSubstitution,
                                public testing::WithParamInterface<ClosedMoment> {};

TEST_P(TiredSubstitutionClosed, NoChangeWhereTheServerRefusesOrItIsWasted) {
  const ClosedMoment &c = GetParam();
  start({"--substitute_tired", "on"}, c.kicked_off);
  tire(9, c.cycle > 0 ? c.cycle - 1 : 0);
  for (std::size_t i = 0; i + 1 < c.modes.size(); ++i) {
    coach.deliver({"(hear " + std::to_string(c.cycle) + " referee " + c.modes[i] + ")"});
  }
  // At time_over the coach says goodbye as well.
  EXPECT_THAT(stop(c.modes.back(), c.cycle), Each(Not(StartsWith("(change_player_type"))));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TiredSubstitutionClosed,
    testing::Values(ClosedMoment{"PlayOn", true, 200, {"play_on"}},
                    ClosedMoment{"BeforeTheFirstKickOff", false, 0, {"before_kick_off"}},
                    ClosedMoment{"HalfTime", true, 3000, {"half_time"}},
                    ClosedMoment{
                        "BreakBeforeTheSecondHalf", true, 3000, {"half_time", "before_kick_off"}},
                    ClosedMoment{"CloseToTheEndOfTheHalf", true, 2800, {"kick_in_l"}},
                    ClosedMoment{"ExtraTime", true, 6050, {"kick_in_l"}},
                    ClosedMoment{"Penalties", true, 6300, {"penalty_setup_l"}},
                    ClosedMoment{"TimeOver", true, 6000, {"time_over"}}),
    [](const testing::TestParamInfo<ClosedMoment> &param_info) { return param_info.param.name; });

struct Refusal {
  const char *reason;
  /// What the coach sends at the next stop for the same exhausted player.
  std::vector<std::string> next;
};

void PrintTo(const Refusal &c, std::ostream *os) {
  *os << c.reason;
}

class TiredSubstitutionRefused : public TiredSubstitution,
                                 public testing::WithParamInterface<Refusal> {};

TEST_P(TiredSubstitutionRefused, ReportedOnceAndTheRefusedChangeNeverRepeated) {
  const Refusal &c = GetParam();
  start();
  tire(9, 100);
  EXPECT_THAT(stop("kick_in_l", 200), ElementsAre(change(9, 1), "(done)"));
  const std::string line = "TeamA coach: [200, 0] ***WARNING*** the server refused to "
                           "substitute player 9 with type 1: " +
                           std::string(c.reason) + "\n";
  const auto refused =
      captureOutput([&] { coach.deliver({"(warning " + std::string(c.reason) + ")"}); });
  EXPECT_THAT(refused.err, HasSubstr(line));
  std::vector<std::string> sent;
  const auto later = captureOutput([&] { sent = stop("kick_in_r", 300); });
  EXPECT_EQ(c.next, sent);
  EXPECT_THAT(later.err, Not(HasSubstr("refused")));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, TiredSubstitutionRefused,
    testing::Values(Refusal{"cannot_sub_while_playon", {change(9, 2), "(done)"}},
                    Refusal{"no_subs_left", {"(done)"}},
                    Refusal{"no_left_of_that_type", {change(9, 2), "(done)"}},
                    Refusal{"max_of_that_type_on_field", {change(9, 2), "(done)"}}),
    [](const testing::TestParamInfo<Refusal> &param_info) { return param_info.param.reason; });

TEST_F(TiredSubstitution, RefusalsOfOtherCommandsAreNoSubstitutionsConcern) {
  start();
  const auto output = captureOutput([&] {
    coach.deliver({"(warning no_subs_left)", "(error cannot_say_freeform_while_playon)"});
  });
  EXPECT_THAT(output.err, Not(HasSubstr("refused to substitute")));
  tire(9, 100);
  EXPECT_THAT(stop("kick_in_l", 200), ElementsAre(change(9, 1), "(done)"));
}

// Every change the server made counts against a type's limit, those before
// the kick-off included; at most pt_max players of a type on the field.
TEST_F(TiredSubstitution, NewTypeAmongThoseTheServersCountsStillAllow) {
  readPlayerParams(1, true, 3);
  ASSERT_TRUE(coach.start(
      {"-t", "TeamA", "--use_freeform", "off", "--use_hetero", "off", "--substitute_tired", "on"}));
  coach.deliver({"(init l ok)", view(0), change(2, 1), change(3, 2), change(3, 4),
                 "(hear 0 referee kick_off_l)", "(hear 1 referee play_on)", view(1)});
  coach.sentTexts();
  // Type 1 is on the field, types 2 and 4 were used: type 3 is the best left.
  tire(9, 100);
  EXPECT_THAT(stop("kick_in_l", 200), ElementsAre(change(9, 3), "(done)"));
}

} // namespace
