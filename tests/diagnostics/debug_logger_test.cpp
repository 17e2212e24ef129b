/*
 * Checks that DebugLogger writes each record as a file line holding the cycle, the record's level
 * bits, a one-letter kind and the payload. The fixture gives each test its own file under TempDir,
 * named from the suite and test name, and removes it before and after the test. The logger is
 * bound to a SimTime owned by the fixture and reads it at each write. Records are buffered, and
 * the tests check when they reach the file: at close, at destruction, on flush, or when a text
 * record passes the buffer threshold.
 */
#include "zanto/diagnostics/debug_logger.h"

#include "zanto/game/sim_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace zanto {
namespace {

std::string readFile(const std::string &path) {
  // Binary mode keeps the bytes exact, and a missing file reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class DebugLoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized suite names hold '/' ("Table/RecordFormatTest"), which would otherwise make a
    // directory part of the path.
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = ::testing::TempDir() + "debug_logger_" + name + ".log";
    // Removing any leftover file keeps a test that expects an empty file from reading an earlier
    // run's output.
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Opens the logger on the test's file, bound to `time_` with `levels` on.
  void openWith(DebugLogger &logger, int levels) {
    // The third argument true switches the given bits on; false switches them off.
    logger.setLevel(&time_, levels, true);
    logger.open(path_);
    ASSERT_TRUE(logger.isOpen());
  }

  std::string path_;
  // The logger keeps a pointer to this time, so assigning time_ changes the stamp of later
  // records.
  SimTime time_{123, 0};
};

// The printed level field is the record's own bits: WORLD|SENSOR prints 6 and ALL prints -1. A
// WORLD-only record and a SYSTEM point share no enabled bit and are dropped.
TEST_F(DebugLoggerTest, GateWritesOnlyRecordsSharingAnEnabledBit) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SENSOR);
  logger.logText(DebugLogger::WORLD, "dropped");
  logger.logText(DebugLogger::WORLD | DebugLogger::SENSOR, "six %d", 6);
  logger.logText(DebugLogger::ALL, "all");
  logger.drawPoint(DebugLogger::SYSTEM, 1.0, 2.0, "red");
  logger.close();
  EXPECT_EQ("123 6 T six 6\n123 -1 T all\n", readFile(path_));
}

TEST_F(DebugLoggerTest, SwitchingALevelOffClearsOnlyItsBits) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM | DebugLogger::WORLD);
  logger.setLevel(&time_, DebugLogger::SYSTEM, false);
  logger.logText(DebugLogger::SYSTEM, "off");
  logger.logText(DebugLogger::WORLD, "on");
  logger.close();
  EXPECT_EQ("123 4 T on\n", readFile(path_));
}

// Without setLevel there is no time to stamp with, so both records are dropped.
TEST_F(DebugLoggerTest, NothingIsWrittenBeforeTheLoggerIsBoundToATime) {
  DebugLogger logger;
  logger.open(path_);
  ASSERT_TRUE(logger.isOpen());
  logger.logText(DebugLogger::ALL, "no time yet");
  logger.drawCircle(DebugLogger::ALL, 0.0, 0.0, 1.0);
  logger.close();
  EXPECT_EQ("", readFile(path_));
}

TEST_F(DebugLoggerTest, RecordsAreStampedWithTheCurrentCycleOfTheBoundTime) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  logger.logText(DebugLogger::SYSTEM, "a");
  // Only the first SimTime value appears in the stamp; the 3 is never printed.
  time_ = SimTime(124, 3);
  logger.logText(DebugLogger::SYSTEM, "b");
  logger.close();
  EXPECT_EQ("123 1 T a\n124 1 T b\n", readFile(path_));
}

struct RecordCase {
  const char *name;
  std::function<void(DebugLogger &)> write;
  const char *line;
};

// gtest prints the case by its name instead of trying to print the std::function.
void PrintTo(const RecordCase &c, std::ostream *os) {
  *os << c.name;
}

class RecordFormatTest : public DebugLoggerTest,
                         public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordFormatTest, WritesTheRecordLine) {
  DebugLogger logger;
  // SYSTEM|SENSOR lets through the records at levels 1 and 2 used in the table. Coordinates are
  // written with four decimals, and RGB colours as lower-case #rrggbb. A point, triangle or circle
  // without a colour keeps a trailing space, but a label without one does not.
  openWith(logger, DebugLogger::SYSTEM | DebugLogger::SENSOR);
  time_ = SimTime(7, 0);
  GetParam().write(logger);
  logger.close();
  EXPECT_EQ(std::string(GetParam().line) + "\n", readFile(path_));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordFormatTest,
    ::testing::Values(
        RecordCase{"text", [](DebugLogger &l) { l.logText(2, "abc %s %.1f", "x", 1.25); },
                   "7 2 T abc x 1.2"},
        RecordCase{"point_name", [](DebugLogger &l) { l.drawPoint(1, 1.0, -2.5, "blue"); },
                   "7 1 p 1.0000 -2.5000 blue"},
        RecordCase{"point_rgb", [](DebugLogger &l) { l.drawPoint(1, 0.12345, 2, 255, 0, 128); },
                   "7 1 p 0.1235 2.0000 #ff0080"},
        RecordCase{"point_none", [](DebugLogger &l) { l.drawPoint(1, 0, 0); },
                   "7 1 p 0.0000 0.0000 "},
        RecordCase{"line_name", [](DebugLogger &l) { l.drawLine(2, 1, 2, 3, 4, "white"); },
                   "7 2 l 1.0000 2.0000 3.0000 4.0000 white"},
        RecordCase{"line_rgb", [](DebugLogger &l) { l.drawLine(2, 1, 2, 3, 4, 1, 2, 255); },
                   "7 2 l 1.0000 2.0000 3.0000 4.0000 #0102ff"},
        RecordCase{"triangle_none", [](DebugLogger &l) { l.drawTriangle(1, 1, 2, 3, 4, 5, 6); },
                   "7 1 t 1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 "},
        RecordCase{"triangle_rgb",
                   [](DebugLogger &l) { l.drawTriangle(1, 1, 2, 3, 4, 5, 6, 16, 32, 48); },
                   "7 1 t 1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 #102030"},
        RecordCase{"rect_keeps_argument_order",
                   [](DebugLogger &l) { l.drawRect(1, 4, 3, 2, 1, "green"); },
                   "7 1 r 4.0000 3.0000 2.0000 1.0000 green"},
        RecordCase{"rect_rgb", [](DebugLogger &l) { l.drawRect(1, 4, 3, 2, 1, 0, 0, 0); },
                   "7 1 r 4.0000 3.0000 2.0000 1.0000 #000000"},
        RecordCase{"circle_none", [](DebugLogger &l) { l.drawCircle(1, 1, 2, 3); },
                   "7 1 c 1.0000 2.0000 3.0000 "},
        RecordCase{"circle_rgb", [](DebugLogger &l) { l.drawCircle(1, 1, 2, 3, 170, 187, 204); },
                   "7 1 c 1.0000 2.0000 3.0000 #aabbcc"},
        RecordCase{"label_name", [](DebugLogger &l) { l.drawLabel(2, 0, 0, "hi", "red"); },
                   "7 2 m 0.0000 0.0000 (c red) hi"},
        RecordCase{"label_rgb", [](DebugLogger &l) { l.drawLabel(2, 0, 0, "hi", 255, 0, 128); },
                   "7 2 m 0.0000 0.0000 (c #ff0080) hi"},
        RecordCase{"label_none", [](DebugLogger &l) { l.drawLabel(2, 1.5, -1, "hi there"); },
                   "7 2 m 1.5000 -1.0000 hi there"}),
    [](const ::testing::TestParamInfo<RecordCase> &param_info) {
      // Case names become test names, so they must stay letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST_F(DebugLoggerTest, HugeCoordinatesAreWrittenWhole) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  // Coordinates use fixed notation with no exponent, so 1e300 is written in full.
  logger.drawLine(DebugLogger::SYSTEM, 1e300, 0, 0, -1e300, "red");
  logger.close();
  const std::string content = readFile(path_);
  const std::string huge =
      "1000000000000000052504760255204420248704468581108159154915854115511802457"
      "988908195786371375080447864043704443832883878176942523235360430575644792"
      "184786706982848387200926575803737830233794788090059368953234970799945081"
      "119038967640880074652742780142494579258788820056842838115669472196386865"
      "459400540160.0000";
  EXPECT_EQ("123 1 l " + huge + " 0.0000 0.0000 -" + huge + " red\n", content);
}

// Text past 2047 characters is cut before the line end is added.
TEST_F(DebugLoggerTest, LongTextIsCutTo2047Characters) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  const std::string long_text(3000, 'x');
  logger.logText(DebugLogger::SYSTEM, "%s", long_text.c_str());
  logger.close();
  EXPECT_EQ("123 1 T " + std::string(2047, 'x') + "\n", readFile(path_));
}

TEST_F(DebugLoggerTest, TextRecordPassingTheThresholdWritesTheWholeBuffer) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  // The 24 text records total 24216 bytes, and the 400-character point stays buffered. The next
  // text record then writes out the whole buffer, drawing record included.
  const std::string chunk(1000, 'a'); // each record: "123 1 T " + 1000 + "\n" = 1009 bytes
  std::string expected;
  for (int i = 0; i < 24; ++i) { // 24216 bytes, below the threshold
    logger.logText(DebugLogger::SYSTEM, "%s", chunk.c_str());
    expected += "123 1 T " + chunk + "\n";
  }
  logger.drawPoint(DebugLogger::SYSTEM, 0, 0, std::string(400, 'c').c_str());
  expected += "123 1 p 0.0000 0.0000 " + std::string(400, 'c') + "\n";
  EXPECT_EQ("", readFile(path_)) << "drawing records never flush by themselves";

  logger.logText(DebugLogger::SYSTEM, "last");
  expected += "123 1 T last\n";
  EXPECT_EQ(expected, readFile(path_));

  logger.logText(DebugLogger::SYSTEM, "after");
  EXPECT_EQ(expected, readFile(path_)) << "the buffer was emptied by the flush";
  logger.close();
  EXPECT_EQ(expected + "123 1 T after\n", readFile(path_));
}

TEST_F(DebugLoggerTest, FlushWithoutAFileEmptiesTheSharedBuffer) {
  DebugLogger writer;
  openWith(writer, DebugLogger::SYSTEM);
  writer.logText(DebugLogger::SYSTEM, "kept");
  writer.flush();
  // The buffer is shared between loggers. Flushing a logger with no file throws this record away,
  // so only "kept" reaches the file.
  writer.logText(DebugLogger::SYSTEM, "discarded");

  DebugLogger without_file;
  without_file.flush();
  EXPECT_FALSE(without_file.isOpen());

  writer.close();
  EXPECT_EQ("123 1 T kept\n", readFile(path_));
}

TEST_F(DebugLoggerTest, CloseTwiceIsHarmlessAndLaterRecordsAreDropped) {
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  logger.logText(DebugLogger::SYSTEM, "one");
  logger.close();
  EXPECT_FALSE(logger.isOpen());
  // A second close has no effect, and after close new records and flushes leave the file as it
  // was.
  logger.close();
  logger.logText(DebugLogger::SYSTEM, "two");
  logger.flush();
  EXPECT_EQ("123 1 T one\n", readFile(path_));
}

TEST_F(DebugLoggerTest, OpenTruncatesAndAFailedOpenLeavesTheLoggerClosed) {
  {
    std::ofstream old(path_);
    old << "old content\n";
  }
  DebugLogger logger;
  openWith(logger, DebugLogger::SYSTEM);
  logger.close();
  EXPECT_EQ("", readFile(path_));

  // A path under a missing directory fails to open, and the writes that follow must do nothing
  // visible.
  logger.open(::testing::TempDir() + "no_such_directory/x/coach.log");
  EXPECT_FALSE(logger.isOpen());
  logger.logText(DebugLogger::SYSTEM, "dropped");
  logger.drawLabel(DebugLogger::SYSTEM, 0, 0, "dropped");
}

TEST_F(DebugLoggerTest, DestructionWritesWhatIsBuffered) {
  {
    // The destructor writes out the buffered record without an explicit close.
    DebugLogger logger;
    openWith(logger, DebugLogger::SYSTEM);
    logger.logText(DebugLogger::SYSTEM, "at exit");
  }
  EXPECT_EQ("123 1 T at exit\n", readFile(path_));
}

} // namespace
} // namespace zanto
