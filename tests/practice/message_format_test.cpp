// The server's messages compared with what a real server sent to a coach.

#include "practice/parameters/parameter_sets.h"
#include "practice/protocol/message_writer.h"
#include "practice/simulation/team_message_encoder.h"
#include "support/fixture_messages.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace practice {
namespace {

// Reads the lines of a recorded fixture, by default the one with version 9.4 messages; each test
// looks up the recorded message it compares against.
std::vector<std::string> fixtureLines(const std::string &file = "real_server_v9.4.txt") {
  return zanto::support::fixtureMessages(file, "");
}

// Returns the first recorded line that starts with the prefix and also contains the second text.
// An empty second text matches any line, because find of an empty string returns 0. When nothing
// matches, the result is empty, and every caller asserts against that before comparing.
std::string firstFixtureLine(const std::string &prefix, const std::string &contains = "") {
  for (const std::string &line : fixtureLines()) {
    if (line.compare(0, prefix.size(), prefix) == 0 && line.find(contains) != std::string::npos) {
      return line;
    }
  }
  return std::string();
}

// Picks out each "(name value)" pair, where the value is either a quoted string or text without
// parentheses. The head "(server_param (" is skipped because a '(' follows it, so "(server_param
// (synch_mode 1))" yields just ("synch_mode", "1").
std::vector<std::pair<std::string, std::string>> namedPairs(const std::string &message) {
  static const std::regex PAIR(R"re(\(([a-z_0-9]+) ("[^"]*"|[^()]*)\))re");
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::sregex_iterator it(message.begin(), message.end(), PAIR), end; it != end; ++it) {
    pairs.emplace_back((*it)[1].str(), (*it)[2].str());
  }
  return pairs;
}

// Strips the outer quotes when the value starts with one, so "\"/a b\"" becomes "/a b". The last
// character is taken to be the closing quote.
std::string unquoted(const std::string &value) {
  return value.size() >= 2 && value.front() == '"' ? value.substr(1, value.size() - 2) : value;
}

// Numbers become N, so that two views of different moments compare by shape.
std::string shapeOf(const std::string &message) {
  // Group 1 keeps the start of text, a space or a '(' before each number, so only whole numbers
  // become N. For example, "(see_global 0 ((b) 1.2 -3e-2" becomes "(see_global N ((b) N N", while
  // the digits inside TeamA-style names stay.
  static const std::regex NUMBER(R"((^|[ (])-?[0-9][0-9.e+-]*)");
  return std::regex_replace(message, NUMBER, "$1N");
}

// Round trip: every recorded pair is set by name, then the version 9.4 message must equal the
// recorded line character for character, so both the pair order and the number formatting count.
TEST(MessageFormat, ServerParamIsTheRealServersMessageWhenGivenItsValues) {
  const std::string real = firstFixtureLine("(server_param ");
  ASSERT_FALSE(real.empty());
  ParameterSets params;
  std::string error;
  for (const auto &[name, value] : namedPairs(real)) {
    ASSERT_TRUE(params.set(name, unquoted(value), error)) << error;
  }
  EXPECT_EQ(params.serverParamMessage(9.4), real);
}

TEST(MessageFormat, ServerParamAtVersion19HasTheNamesARealServerAddsThere) {
  std::string real;
  for (const std::string &line : fixtureLines("real_server_v19.txt")) {
    if (line.compare(0, 14, "(server_param ") == 0) {
      real = line;
      break;
    }
  }
  ASSERT_FALSE(real.empty());
  ParameterSets params;
  std::string error;
  for (const auto &[name, value] : namedPairs(real)) {
    ASSERT_TRUE(params.set(name, unquoted(value), error)) << error;
  }
  EXPECT_EQ(params.serverParamMessage(19), real);
  // Stamina capacity and the dash's limits are among them, with the real defaults.
  const std::string message = ParameterSets().serverParamMessage(19);
  for (const char *pair : {"(stamina_capacity 130600)", "(extra_stamina 50)", "(min_dash_power 0)",
                           "(max_dash_power 100)"}) {
    EXPECT_NE(message.find(pair), std::string::npos) << pair;
    EXPECT_EQ(ParameterSets().serverParamMessage(18.9).find(pair), std::string::npos) << pair;
  }
}

TEST(MessageFormat, PlayerParamHasTheRealServersItemsAndTheDefaultTypeRule) {
  const std::string real = firstFixtureLine("(player_param ");
  ASSERT_FALSE(real.empty());
  ParameterSets params;
  std::string error;
  for (const auto &[name, value] : namedPairs(real)) {
    ASSERT_TRUE(params.set(name, value, error)) << error;
  }
  // Below version 12 the real server leaves the default-type rule out.
  EXPECT_EQ(params.playerParamMessage(9.4), real);
  // "(player_param " is 14 characters, so substr(14) keeps every pair. From version 12 on, the
  // default-type rule is expected right after the head.
  const std::string expected = "(player_param (allow_mult_default_type 0)" + real.substr(14);
  EXPECT_EQ(params.playerParamMessage(12), expected);
}

// At these old versions the parameter messages are positional: the head, then 103 or 19 bare
// numbers.
TEST(MessageFormat, PositionalParameterMessagesHoldOnlyNumbers) {
  const ParameterSets params;
  struct Case {
    std::string message;
    std::string head;
    std::size_t values;
  };
  const Case cases[] = {{params.serverParamMessage(7.0), "(server_param", 103},
                        {params.playerParamMessage(7.9), "(player_param", 19}};
  for (const Case &c : cases) {
    ASSERT_EQ(c.message.back(), ')');
    // The closing ')' is dropped so the last value parses as a number. Reading stops at the first
    // non-number, and eof then shows it stopped at the end rather than at a word.
    std::istringstream in(c.message.substr(0, c.message.size() - 1));
    std::string head;
    in >> head;
    EXPECT_EQ(head, c.head);
    std::vector<double> values;
    double value = 0.0;
    while (in >> value) {
      values.push_back(value);
    }
    EXPECT_TRUE(in.eof()) << "a value that is not a number in " << c.message;
    EXPECT_EQ(values.size(), c.values);
  }
  // kickable_area is kickable_margin + ball_size + player_size, at its place.
  std::istringstream in(params.serverParamMessage(7.0));
  std::string word;
  // Word 0 is the head, so the 53rd word read is the 52nd value, the position where kickable_area
  // must sit.
  for (int i = 0; i <= 52; ++i) {
    in >> word;
  }
  EXPECT_EQ(word, "1.085");
}

TEST(MessageFormat, PlayerTypeIsWrittenExactlyAsTheRealServerWritesIt) {
  HeteroType type;
  type.id = 1;
  type.player_speed_max = 1.05;
  type.stamina_inc_max = 49.9988;
  type.player_decay = 0.459309;
  type.inertia_moment = 6.48271;
  type.dash_power_rate = 0.00516687;
  type.player_size = 0.3;
  type.kickable_margin = 0.755938;
  type.kick_rand = 0.155938;
  type.extra_stamina = 79.8425;
  type.effort_max = 0.88063;
  type.effort_min = 0.48063;
  // The same type is written in the named form for 9.4 and in the positional form for 7.0. The
  // positional form is the id followed by the values in a fixed field order.
  EXPECT_EQ(MessageWriter::playerType(type, 9.4), firstFixtureLine("(player_type (id 1)"));
  EXPECT_EQ(MessageWriter::playerType(type, 7.0),
            "(player_type 1 1.05 49.9988 0.459309 6.48271 0.00516687 0.3 0.755938 0.155938 "
            "79.8425 0.88063 0.48063)");
}

TEST(MessageFormat, GlobalViewBeforeKickOffHasTheRealServersShape) {
  // Both teams on the pitch, as in the server's views.
  const std::string real = firstFixtureLine("(see_global 0 ", "\"TeamB\" 11");
  ASSERT_FALSE(real.empty());
  std::vector<HeteroType> types(1);
  types[0].player_decay = 0.4;
  const World world(PhysicsParams(), types, 1);
  const TeamNames names{"TeamA", "TeamB"};
  const std::string mine = MessageWriter::seeGlobal(0, world, names, 9.4);
  EXPECT_EQ(shapeOf(mine), shapeOf(real));
  // The kick-off line-up is the real server's: goalie of the left team first.
  EXPECT_NE(mine.find("((p \"TeamA\" 1 goalie) -48.38 -1.34 0 0 0 0)"), std::string::npos);
  // A look reply at cycle 30 has the same shape as the recorded one.
  EXPECT_EQ(shapeOf(MessageWriter::lookReply(30, world, names, 9.4)),
            shapeOf(firstFixtureLine("(ok look 30 ")));
}

TEST(MessageFormat, OldGrammarUsesLongNamesAndBareTeamNames) {
  std::vector<HeteroType> types(1);
  const World world(PhysicsParams(), types, 1);
  // At version 6.0, object names are written long ("goal", "ball", "player") and team names carry
  // no quotes anywhere.
  const std::string old = MessageWriter::seeGlobal(7, world, TeamNames{"A", "B"}, 6.0);
  const std::string head = "(see_global 7 ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) 0 0 0 0) ";
  EXPECT_EQ(old.compare(0, head.size(), head), 0) << old;
  EXPECT_NE(old.find("((player A 1 goalie) "), std::string::npos);
  EXPECT_NE(old.find("((player B 11) "), std::string::npos);
  EXPECT_EQ(old.find('"'), std::string::npos);
}

TEST(MessageFormat, HearMessagesMatchTheRealServer) {
  EXPECT_EQ(MessageWriter::referee(5, "play_on"), firstFixtureLine("(hear 5 referee"));
  // The goalie flag adds "goalie" after the number, and the said text stays quoted.
  EXPECT_EQ(MessageWriter::playerSpeech(6, "TeamA", 1, true, "3abc"),
            "(hear 6 (p \"TeamA\" 1 goalie) \"3abc\")");
  EXPECT_EQ(MessageWriter::playerSpeech(6, "TeamB", 8, false, "o0"),
            firstFixtureLine("(hear 6 (p \"TeamB\" 8)"));
}

} // namespace
} // namespace practice
