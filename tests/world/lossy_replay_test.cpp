// Replays of the real-server recordings with messages taken out, repeated or
// held back, as a lossy link between the server and the coach would. Every
// type the analyzer settles on is held against the truth: TeamB's u had type
// u - 1 from the first kick-off, and the other coach substituted later on.
#include "support/fixture_messages.h"
#include "support/recording_sink.h"
#include "world/match_replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

struct Substitution {
  int unum;
  int type;
  long cycle;
};

struct Recording {
  const char *file;
  double version;
  std::vector<Substitution> substitutions;
};

const Recording PROTOCOL_9{"real_server_v9.4.txt", 9.4, {{9, 17, 200}, {10, 16, 200}}};
const Recording PROTOCOL_19{"real_server_v19.txt", 19.0, {{9, 17, 128}, {10, 16, 128}}};

std::vector<std::string> linesOf(const Recording &recording) {
  return support::fixtureMessages(recording.file, "");
}

bool startsWith(const std::string &text, const std::string &prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool isParameterMessage(const std::string &line) {
  return startsWith(line, "(server_param ") || startsWith(line, "(player_param ") ||
         startsWith(line, "(player_type ");
}

/// A link that loses, repeats and holds back datagrams behind the next one,
/// each with its own chance, from a seeded generator of its own.
struct LinkFaults {
  double loss;
  double duplicate;
  double reorder;
  std::uint32_t seed;
  bool spare_parameters;
};

class FaultyLink {
public:
  explicit FaultyLink(const LinkFaults &faults) : faults_(faults), state_(faults.seed) {}

  std::vector<std::string> pass(const std::vector<std::string> &lines) {
    std::vector<std::string> out;
    for (const std::string &line : lines) {
      if (faults_.spare_parameters && isParameterMessage(line)) {
        out.push_back(line);
        continue;
      }
      if (chance(faults_.loss)) {
        continue;
      }
      const int copies = chance(faults_.duplicate) ? 2 : 1;
      for (int copy = 0; copy < copies; ++copy) {
        if (!holding_ && chance(faults_.reorder)) {
          held_ = line;
          holding_ = true;
          continue;
        }
        out.push_back(line);
        if (holding_) {
          out.push_back(held_);
          holding_ = false;
        }
      }
    }
    return out;
  }

private:
  // A fixed generator (xorshift), so that every platform draws the same.
  bool chance(double p) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0 < p;
  }

  LinkFaults faults_;
  std::uint32_t state_;
  bool holding_ = false;
  std::string held_;
};

struct Outcome {
  int hidden = 0;        ///< kick-off types and substitutions to find out
  int named_rightly = 0; ///< of them, named rightly while they held
  std::string wrong;     ///< every type named that was not the truth
  std::string announced;
  std::string reported; ///< what the world model reported
};

int truth(const Recording &recording, int unum, long cycle) {
  int type = unum - 1;
  for (const Substitution &sub : recording.substitutions) {
    if (sub.unum == unum && cycle >= sub.cycle) {
      type = sub.type;
    }
  }
  return type;
}

struct Named {
  long cycle;
  int unum;
  int type;
};

std::vector<Named> namedTypes(const std::string &announced) {
  std::vector<Named> named;
  std::istringstream lines(announced);
  std::string line;
  while (std::getline(lines, line)) {
    Named one{};
    long stopped = 0;
    if (std::sscanf(line.c_str(), "[%ld, %ld] determined opponent %d type = %d", &one.cycle,
                    &stopped, &one.unum, &one.type) == 4) {
      named.push_back(one);
    }
  }
  return named;
}

Outcome replay(const Recording &recording, const std::vector<std::string> &lines) {
  test::MatchReplay match(recording.version, true);
  zanto_test::RecordingSink reports;
  match.setReporter(Reporter(reports));
  for (const std::string &line : lines) {
    match.feed(line);
  }
  Outcome outcome;
  outcome.announced = match.announced();
  for (const std::string &line : reports.lines()) {
    outcome.reported += line + '\n';
  }
  const std::vector<Named> named = namedTypes(outcome.announced);
  for (const Named &one : named) {
    if (one.type != truth(recording, one.unum, one.cycle)) {
      outcome.wrong += "cycle " + std::to_string(one.cycle) + ": opponent " +
                       std::to_string(one.unum) + " named " + std::to_string(one.type) + '\n';
    }
  }
  // A stretch in which a type held, from its start to the next change.
  const auto namedWithin = [&](int unum, int type, long from, long to) {
    for (const Named &one : named) {
      if (one.unum == unum && one.type == type && from <= one.cycle && one.cycle < to) {
        return true;
      }
    }
    return false;
  };
  for (int unum = 2; unum <= 11; ++unum) {
    long until = 1L << 40;
    for (const Substitution &sub : recording.substitutions) {
      if (sub.unum == unum) {
        until = sub.cycle;
      }
    }
    ++outcome.hidden;
    outcome.named_rightly += namedWithin(unum, unum - 1, 0, until) ? 1 : 0;
  }
  for (const Substitution &sub : recording.substitutions) {
    ++outcome.hidden;
    outcome.named_rightly += namedWithin(sub.unum, sub.type, sub.cycle, 1L << 40) ? 1 : 0;
  }
  return outcome;
}

/// Without the lines the predicate picks.
std::vector<std::string> without(const std::vector<std::string> &lines,
                                 const std::function<bool(const std::string &)> &dropped) {
  std::vector<std::string> kept;
  for (const std::string &line : lines) {
    if (!dropped(line)) {
      kept.push_back(line);
    }
  }
  return kept;
}

/// Exits with 0 when the check holds; the account goes to standard error.
void finish(const Outcome &outcome, bool good) {
  std::cerr << "named rightly " << outcome.named_rightly << " of " << outcome.hidden << '\n'
            << outcome.wrong << outcome.announced << outcome.reported << std::flush;
  std::exit(good && outcome.wrong.empty() ? 0 : 1);
}

// The play_on after each kick-off was lost: without it the coach would take
// the whole half for a kick-off and judge nothing.
void replayWithoutKickOffPlayOn() {
  const std::vector<std::string> lines = without(linesOf(PROTOCOL_19), [](const std::string &line) {
    return line == "(hear 4 referee play_on)" || line == "(hear 206 referee play_on)";
  });
  const Outcome outcome = replay(PROTOCOL_19, lines);
  const bool mended =
      outcome.reported.find("coach: [6, 0] play mode from the view: play_on since cycle 4") !=
      std::string::npos;
  finish(outcome, mended && outcome.named_rightly == outcome.hidden);
}

TEST(LossyReplayDeathTest, LostPlayOnAfterTheKickOffIsReadFromTheBall) {
  EXPECT_EXIT(replayWithoutKickOffPlayOn(), testing::ExitedWithCode(0), "");
}

// The notice that opponent 9 was substituted at cycle 128 was lost: it keeps
// its kick-off type until its moves contradict it.
void replayWithoutSubstitutionNotice() {
  const std::vector<std::string> lines = without(linesOf(PROTOCOL_19), [](const std::string &line) {
    return line == "(change_player_type 9)";
  });
  const Outcome outcome = replay(PROTOCOL_19, lines);
  const bool reopened =
      outcome.announced.find("opponent 9 moves unlike type 8") != std::string::npos;
  finish(outcome, reopened && outcome.named_rightly == outcome.hidden);
}

TEST(LossyReplayDeathTest, LostSubstitutionNoticeHealsFromTheMotion) {
  EXPECT_EXIT(replayWithoutSubstitutionNotice(), testing::ExitedWithCode(0), "");
}

struct LostParameter {
  const char *prefix;
  const char *missing_line;
  int named_rightly; ///< hidden opponents named rightly
};

void PrintTo(const LostParameter &lost, std::ostream *os) {
  *os << lost.prefix;
}

void replayWithout(const LostParameter &lost) {
  const std::string prefix = lost.prefix;
  const std::vector<std::string> lines = without(
      linesOf(PROTOCOL_9), [&](const std::string &line) { return startsWith(line, prefix); });
  const Outcome outcome = replay(PROTOCOL_9, lines);
  const bool told = outcome.reported.find(lost.missing_line) != std::string::npos;
  finish(outcome, told && outcome.named_rightly == lost.named_rightly);
}

class LostParameterDeathTest : public testing::TestWithParam<LostParameter> {};

TEST_P(LostParameterDeathTest, NothingIsNamedWrongly) {
  EXPECT_EXIT(replayWithout(GetParam()), testing::ExitedWithCode(0), "");
}

// Opponent 6 had type 5; with that type's message lost it is the one player
// that can be named, by elimination. The others' types cannot be told from
// the missing one.
INSTANTIATE_TEST_SUITE_P(
    EachKind, LostParameterDeathTest,
    testing::Values(LostParameter{"(server_param ",
                                  "coach: [1, 0] ***WARNING*** parameters never received: "
                                  "server_param; no opponent type is named",
                                  0},
                    LostParameter{"(player_param ",
                                  "coach: [1, 0] ***WARNING*** parameters never received: "
                                  "player_param; no opponent type is named",
                                  0},
                    LostParameter{"(player_type (id 5)",
                                  "coach: [1, 0] ***WARNING*** parameters never received: "
                                  "player_type 5; those types are neither ruled in nor out",
                                  1}));

/// Every recording through a link with the given faults, over a few seeds.
void replayThroughLink(const Recording &recording, bool spare_parameters, double least_share) {
  const std::vector<std::string> lines = linesOf(recording);
  int hidden = 0;
  int named_rightly = 0;
  std::string wrong;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    FaultyLink link(LinkFaults{0.10, 0.03, 0.05, seed * 2654435761u, spare_parameters});
    const Outcome outcome = replay(recording, link.pass(lines));
    hidden += outcome.hidden;
    named_rightly += outcome.named_rightly;
    wrong += outcome.wrong;
  }
  std::cerr << "named rightly " << named_rightly << " of " << hidden << '\n' << wrong << std::flush;
  std::exit(wrong.empty() && named_rightly >= least_share * hidden ? 0 : 1);
}

// Ten percent lost, three repeated, five held back.
TEST(LossyReplayDeathTest, ThroughAFaultyLinkNothingIsNamedWrongly) {
  for (const Recording &recording : {PROTOCOL_9, PROTOCOL_19}) {
    SCOPED_TRACE(recording.file);
    EXPECT_EXIT(replayThroughLink(recording, true, 0.95), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(replayThroughLink(recording, false, 0.0), testing::ExitedWithCode(0), "");
  }
}

} // namespace
} // namespace zanto
