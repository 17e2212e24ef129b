/*
 * Checks that MessageReader::read turns each server text into the ServerMessage alternative for
 * its kind, and that it fills that record's fields. The cases are tables of text and expected
 * values. Each check carries the text as its failure message, so a mismatch names its input. Kinds
 * are compared by the variant index of a default-built record of the expected type, so the tests
 * never hard-code alternative positions. timeOf is expected to point into the message for hearing
 * messages and to be null for a think message.
 */
#include "zanto/coach/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace zanto {
namespace {

// Near-misses are in the table on purpose. "(ok something_new 1)" and "(score ...)" must come back
// as EchoedMessage. "(see_globalx 5)" and the empty text must come back as UnsupportedMessage, so
// a name has to match whole and not as a prefix.
TEST(MessageReaderTest, EachTextIsReadIntoTheRecordOfItsKind) {
  struct Case {
    const char *text;
    std::size_t kind;
  };
  // Both the acknowledged form "(ok change_player_type ...)" and the plain form must land in
  // TypeChangeMessage, while "(ok team_graphic ...)" and "(ok compression ...)" get their own
  // records.
  const Case cases[] = {
      {"(see_global 57 ((b) 0 0 0 0))", ServerMessage(GlobalViewMessage{}).index()},
      {"(hear 3 referee play_on)", ServerMessage(HeardMessage{}).index()},
      {"(think)", ServerMessage(ThinkMessage{}).index()},
      {"(change_player_type 4 2)", ServerMessage(TypeChangeMessage{}).index()},
      {"(ok change_player_type 4 2)", ServerMessage(TypeChangeMessage{}).index()},
      {"(server_param (player_rand 0.1))", ServerMessage(ParameterMessage{}).index()},
      {"(init l ok)", ServerMessage(InitAnswer{}).index()},
      {"(ok team_graphic 3 1)", ServerMessage(TileAcknowledgement{}).index()},
      {"(ok compression 6)", ServerMessage(CompressionAcknowledgement{}).index()},
      {"(ok team_names (team l A))", ServerMessage(TeamNamesAnswer{}).index()},
      {"(warning no_subs_left)", ServerMessage(RefusalMessage{}).index()},
      {"(ok eye on)", ServerMessage(EchoedMessage{}).index()},
      {"(ok something_new 1)", ServerMessage(EchoedMessage{}).index()},
      {"(score 10 0 1)", ServerMessage(EchoedMessage{}).index()},
      {"(ok say)", ServerMessage(IgnoredMessage{}).index()},
      {"(clang (ver (p \"TeamA\" 6) 7 19))", ServerMessage(IgnoredMessage{}).index()},
      {"(see_globalx 5)", ServerMessage(UnsupportedMessage{}).index()},
      {"", ServerMessage(UnsupportedMessage{}).index()},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.kind, MessageReader::read(c.text).index()) << c.text;
  }
}

TEST(MessageReaderTest, HeardMessagesNameTheirSenderAndTheRefereesWords) {
  struct Case {
    const char *text;
    bool time_read;
    HeardMessage::Sender sender;
    std::string referee_words;
  };
  // A 600-character referee call is expected back cut to its first 511 characters.
  const std::string long_words(600, 'k');
  const std::string long_call = "(hear 9 referee " + long_words + ")";
  // A player sender gives Player with no referee words, and a text ending after the cycle gives
  // Missing but a read time. An unreadable cycle "x" gives an unread time and a Missing sender
  // even though "referee" follows.
  const Case cases[] = {
      {"(hear 3 referee play_on)", true, HeardMessage::Sender::Referee, "play_on"},
      {"(hear 3 referee \t goal_l_1)", true, HeardMessage::Sender::Referee, "goal_l_1"},
      {"(hear 3 referee )", true, HeardMessage::Sender::Referee, ""},
      {long_call.c_str(), true, HeardMessage::Sender::Referee, long_words.substr(0, 511)},
      {"(hear 6 (p \"TeamA\" 8) \"o0\")", true, HeardMessage::Sender::Player, ""},
      {"(hear 6 online_coach_left (x))", true, HeardMessage::Sender::Other, ""},
      {"(hear 6 ", true, HeardMessage::Sender::Missing, ""},
      {"(hear x referee play_on)", false, HeardMessage::Sender::Missing, ""},
  };
  for (const Case &c : cases) {
    const ServerMessage message = MessageReader::read(c.text);
    const auto &heard = std::get<HeardMessage>(message);
    EXPECT_EQ(c.time_read, heard.time.read) << c.text;
    EXPECT_EQ(c.sender, heard.sender) << c.text;
    EXPECT_EQ(c.referee_words, heard.referee_words) << c.text;
    // timeOf must return the address of the time field inside this very message, not a copy, so
    // the pointers are compared.
    EXPECT_EQ(&heard.time, MessageReader::timeOf(message));
  }
  EXPECT_EQ(nullptr, MessageReader::timeOf(MessageReader::read("(think)")));
}

// One number after the name means an opponent's change, with type -1. An unreadable number gives
// Unreadable, with unum and type left at 0.
TEST(MessageReaderTest, TypeChangesAreToldApart) {
  struct Case {
    const char *text;
    TypeChangeMessage::Kind kind;
    int unum;
    int type;
  };
  const Case cases[] = {
      {"(ok change_player_type 5 3)", TypeChangeMessage::Kind::OwnAcknowledged, 5, 3},
      {"(change_player_type 4 2)", TypeChangeMessage::Kind::Own, 4, 2},
      {"(change_player_type 7)", TypeChangeMessage::Kind::Opponent, 7, -1},
      {"(change_player_type x)", TypeChangeMessage::Kind::Unreadable, 0, 0},
  };
  for (const Case &c : cases) {
    const auto change = std::get<TypeChangeMessage>(MessageReader::read(c.text));
    EXPECT_EQ(c.kind, change.kind) << c.text;
    EXPECT_EQ(c.unum, change.unum) << c.text;
    EXPECT_EQ(c.type, change.type) << c.text;
  }
}

TEST(MessageReaderTest, AnswersCarryWhatTheyTell) {
  const auto tile = std::get<TileAcknowledgement>(MessageReader::read("(ok team_graphic 3 1)"));
  EXPECT_TRUE(tile.read);
  EXPECT_EQ(3, tile.x);
  EXPECT_EQ(1, tile.y);
  // A negative tile coordinate makes the acknowledgement unread.
  EXPECT_FALSE(std::get<TileAcknowledgement>(MessageReader::read("(ok team_graphic -1 0)")).read);

  const auto names = std::get<TeamNamesAnswer>(
      MessageReader::read("(ok team_names (team l TeamA) (team r TeamB))"));
  EXPECT_EQ(2, names.names);
  EXPECT_STREQ("TeamA", names.left);
  EXPECT_STREQ("TeamB", names.right);

  EXPECT_EQ(
      "no_subs_left",
      std::get<RefusalMessage>(MessageReader::read("(warning no_subs_left)")).type_change_refusal);
  // An error that is not a type-change refusal leaves type_change_refusal empty.
  EXPECT_TRUE(std::get<RefusalMessage>(MessageReader::read("(error unknown_command)"))
                  .type_change_refusal.empty());
  EXPECT_EQ('r', std::get<InitAnswer>(MessageReader::read("(init r ok)")).side_letter);
  // A cut-off init answer leaves side_letter as the null character.
  EXPECT_EQ('\0', std::get<InitAnswer>(MessageReader::read("(init ")).side_letter);
}

} // namespace
} // namespace zanto
