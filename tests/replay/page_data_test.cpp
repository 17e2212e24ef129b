// What the page holds: the columns' text form that its script decodes, and
// texts escaped so that none can leave the data.
#include "replay/column_codec.h"
#include "replay/json_text.h"
#include "replay/replay_page_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using replay::ColumnCodec;
using replay::jsonString;

// The expected text maps A to 0, K to 10 and T to 19, so a difference that fits in one group takes
// a single character.
TEST(ColumnCodec, DifferencesInFiveBitGroups) {
  // 0, +5 (folded 10), -10 (folded 19), +40 (folded 80 = 16 + 2 * 32: "w" then "C").
  EXPECT_EQ(ColumnCodec::encode({0, 5, -5, 35}), "AKTwC");
  // An empty column encodes to empty text.
  EXPECT_EQ(ColumnCodec::encode({}), "");
  // One character a step while nothing changes.
  EXPECT_EQ(ColumnCodec::encode(std::vector<std::int32_t>(100, 7)).size(), 100u);
}

// Starts with neighbours 2^30 and 2^31 apart, then 2000 values that mostly drift by up to 150 a
// step, with a fresh random value every tenth. This round-trips both small and large differences.
TEST(ColumnCodec, DecodesWhatItEncodedAndNothingElse) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> any(-(1 << 30), 1 << 30);
  std::uniform_int_distribution<std::int32_t> small(-300, 300);
  std::vector<std::int32_t> values{0, 1 << 30, -(1 << 30), 1 << 30, 0};
  for (int i = 0; i < 2000; ++i) {
    values.push_back(i % 10 == 0 ? any(random) : values.back() + small(random) / 2);
  }
  const std::string text = ColumnCodec::encode(values);
  EXPECT_EQ(ColumnCodec::decode(text, values.size()), values);
  EXPECT_FALSE(ColumnCodec::decode(text, values.size() + 1));   // runs out
  EXPECT_FALSE(ColumnCodec::decode(text + "A", values.size())); // left over
  // '<' is not among the characters the encoder writes, so the text is refused.
  EXPECT_FALSE(ColumnCodec::decode("A<C", 3));
  EXPECT_FALSE(ColumnCodec::decode("Aw", 2)); // a number cut short
}

TEST(JsonText, EscapesEverythingThatCouldLeaveAStringOrAScript) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"TeamA", "\"TeamA\""},
      {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
      {"</script><!--", "\"\\u003c/script\\u003e\\u003c!--\""},
      {"a&b\n\t\x7f", "\"a\\u0026b\\u000a\\u0009\\u007f\""},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "\"caf\\u00e9 \\ud83d\\ude00\""},
      {"\xff\xc3(\xe2\x80", "\"\\ufffd\\ufffd(\\ufffd\\ufffd\""},
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""}, // a surrogate is no character
  };
  for (const auto &c : cases) {
    EXPECT_EQ(jsonString(c.text), c.json) << c.text;
  }
}

// Every text field carries markup, including the logo, whose colour character is '<'. The data
// from "const MATCH = " to the end of its script must then hold no <, > or &.
TEST(ReplayPageWriter, TextsOfAnyProducerStayInsideTheData) {
  replay::MatchRecord match;
  match.title = "</script><script>alert(1)</script>";
  match.left_name = "<img src=x onerror=alert(1)>";
  match.right_name = "B\"&'";
  replay::Step step;
  step.play_mode = "</script>";
  match.steps.append(step);
  match.timeline.push_back({0, 0, 'l', "\"><script>", "<!-- </script>"});
  match.left_logo.addTile("(team_graphic_l (0 0 \"8 8 1 1\" \"< c red\" \"<<<<<<<<\" \"<<<<<<<<\" "
                          "\"<<<<<<<<\" \"<<<<<<<<\" \"<<<<<<<<\" \"<<<<<<<<\" \"<<<<<<<<\" "
                          "\"<<<<<<<<\"))");
  ASSERT_FALSE(match.left_logo.empty());
  const std::string page = replay::ReplayPageWriter::render(match);
  const std::size_t from = page.find("const MATCH = ");
  const std::size_t to = page.find(";\n</script>", from);
  ASSERT_NE(to, std::string::npos);
  const std::string data = page.substr(from, to - from);
  EXPECT_EQ(data.find_first_of("<>&"), std::string::npos) << data.substr(0, 400);
  // The timeline kind written with markup is replaced by "other".
  EXPECT_NE(data.find("\"kind\":\"other\""), std::string::npos); // a kind that is no word
  // The page's own two script elements, and no other.
  std::size_t scripts = 0;
  // Counts "</script" over the whole page, so markup leaking from the data would add one beyond
  // the page's own two.
  for (std::size_t at = page.find("</script"); at != std::string::npos;
       at = page.find("</script", at + 1)) {
    ++scripts;
  }
  EXPECT_EQ(scripts, 2u);
}

TEST(ReplayPageWriter, LongTimelineTextsAreCutWithAMark) {
  const std::string euro = "\xe2\x82\xac";
  const struct {
    std::string text;
    std::size_t cut; // by the producer
    std::string shown;
  } cases[] = {
      {std::string(4096, 'a'), 0, std::string(4096, 'a')},
      {std::string(4097, 'a'), 0, std::string(4096, 'a') + " \xe2\x80\xa6 [cut: 1 bytes]"},
      // Never inside a character: the euro sign that crosses the end goes whole.
      {std::string(4095, 'a') + euro, 0, std::string(4095, 'a') + " \xe2\x80\xa6 [cut: 3 bytes]"},
      {std::string(4093, 'a') + euro, 0, std::string(4093, 'a') + euro},
      {"kept by its reader", 50000, "kept by its reader \xe2\x80\xa6 [cut: 50000 bytes]"},
      {std::string(5000, '<'), 7, std::string(4096, '<') + " \xe2\x80\xa6 [cut: 911 bytes]"},
  };
  // Page text is cut at 4096 bytes, and the mark's count adds what the producer had already cut.
  // So 5000 bytes with 7 cut show 4096 and report 904 + 7 = 911. In the euro case, 4095 + 3 bytes
  // would end past 4096, so all 3 bytes of the sign go.
  for (const auto &c : cases) {
    replay::MatchRecord match;
    match.steps.append(replay::Step());
    replay::TimelineEntry entry;
    entry.kind = "message";
    entry.text = c.text;
    entry.cut = c.cut;
    match.timeline.push_back(entry);
    const std::string page = replay::ReplayPageWriter::render(match);
    EXPECT_NE(page.find(",\"text\":" + jsonString(c.shown) + "}"), std::string::npos)
        << c.text.size() << " bytes, " << c.cut << " cut";
  }
}

} // namespace
