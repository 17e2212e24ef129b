// A log read a piece at a time: the same lines as the text held whole, in
// pieces of any size, plain or compressed, and no further than the limit.
#include "replay_run.h"

#include "replay/input_budget.h"
#include "replay/log_lines.h"
#include "replay/text_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using replay::InputBudget;
using replay::LogLines;
using replay_test::temporaryPath;

// Each line's text with the completeness flag the source gave it, so comparisons also check which
// lines count as complete.
typedef std::vector<std::pair<std::string, bool>> Lines;

// Drains a source until next returns false, copying each view into its own string.
Lines allLines(replay::LineSource &source) {
  Lines lines;
  std::string_view line;
  bool complete = false;
  while (source.next(line, complete)) {
    lines.emplace_back(std::string(line), complete);
  }
  return lines;
}

// Covers an empty text, a last line with no newline, blank lines, CR and CRLF endings, a line
// longer than any small piece, and a zero byte that the length 10 keeps in the string.
TEST(LogLines, TheLinesOfTheTextHeldWholeInPiecesOfAnySize) {
  const std::string long_line(3000, 'x');
  const std::string texts[] = {"",
                               "a",
                               "a\n",
                               "\n\n\n",
                               "a\r\nb\r",
                               "ULG6\r\n(show 1)\n\nlast",
                               long_line + "\nend\n" + long_line,
                               std::string("zero\0byte\n", 10)};
  const std::string path = temporaryPath("lines.log");
  for (const std::string &text : texts) {
    replay::TextLines whole(text);
    const Lines expected = allLines(whole);
    for (const bool compressed : {false, true}) {
      if (compressed) {
        replay_test::writeGzipFile(path, text, "", 0);
      } else {
        replay_test::writeFile(path, text);
      }
      for (const std::size_t piece : {1, 2, 7, 1 << 20}) {
        InputBudget budget = InputBudget::unlimited();
        LogLines lines(path, budget, piece);
        EXPECT_EQ(allLines(lines), expected) << text.substr(0, 20) << " in pieces of " << piece;
        EXPECT_EQ(lines.error(), "");
        // Each byte inflated, and the longest line held with a piece beyond it.
        EXPECT_GE(budget.charged(), text.size());
        // For the 3000-byte lines in pieces of 7, the text is 6005 bytes, so the bound is 2 * 6005
        // + 7 = 12017 bytes.
        EXPECT_LE(budget.charged(), 2 * text.size() + piece) << text.substr(0, 20);
      }
    }
  }
  std::remove(path.c_str());
}

TEST(LogLines, StopsInflatingAtTheLimit) {
  constexpr std::size_t LIMIT = InputBudget::MEBIBYTE;
  constexpr std::size_t PIECE = 1 << 16;
  const std::string path = temporaryPath("bomb.log.gz");
  // The first two cases inflate to 8 MiB: 2048 blocks of 4096 zero bytes with no newline, or
  // 131072 lines of 64 bytes. The third is one line of 129 blocks (528384 bytes), just over half
  // the limit. The last is 896 lines of 1024 bytes, leaving two pieces of room.
  const struct {
    const char *name;
    std::string body;
    std::size_t times;
    bool refused;
  } cases[] = {
      {"one endless line", std::string(4096, '\0'), 8 * LIMIT / 4096, true},
      {"many short lines", std::string(63, '(') + "\n", 8 * LIMIT / 64, true},
      // Half the limit inflated and half held: too much at once.
      {"half the limit in one line", std::string(4096, '<'), LIMIT / 2 / 4096 + 1, true},
      {"within the limit", std::string(1023, '<') + "\n", LIMIT / 1024 - 2 * PIECE / 1024, false},
  };
  for (const auto &c : cases) {
    replay_test::writeGzipFile(path, "", c.body, c.times);
    InputBudget budget(LIMIT);
    LogLines lines(path, budget, PIECE);
    const std::size_t count = allLines(lines).size();
    EXPECT_EQ(budget.exceeded(), c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(lines.error(), path + ": reading it takes more than the input limit of 1 MiB");
      // However the text is shaped, inflating stops within one piece past the limit.
      EXPECT_LE(lines.inflated(), LIMIT + PIECE) << c.name;
    } else {
      EXPECT_EQ(lines.error(), "");
      EXPECT_EQ(count, c.times);
    }
  }
  std::remove(path.c_str());
}

} // namespace
