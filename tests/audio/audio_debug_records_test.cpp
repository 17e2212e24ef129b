/*
 * Checks the debug log records written by the audio parsers, the audio memory and the coach
 * sensor, by capturing the log file at a fixed time and comparing its text. Each test turns on
 * chosen levels through LogCapture, drives a parser, memory or sensor, then takes the written text
 * once. Parser and sensor records appear under the sensor level and memory records under the world
 * level, and a level with neither leaves the log empty.
 */
#include "zanto/audio/audio_memory.h"
#include "zanto/audio/ball_message_parser.h"
#include "zanto/audio/coach_audio_sensor.h"
#include "zanto/audio/free_message_parser.h"
#include "zanto/audio/offside_line_message_parser.h"
#include "zanto/audio/wait_request_message_parser.h"

#include "audio/report_capture.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace zanto {
namespace {

using test::LogCapture;
using test::ReportRecorder;

typedef boost::shared_ptr<AudioMemory> MemoryPtr;
typedef boost::shared_ptr<SayMessageParser> ParserPtr;

// Every capture stamps records with this time, which is why each expected record begins with 25.
const SimTime NOW(25, 0);

TEST(AudioDebugRecordsTest, ParserWritesSensorRecordsAndMemoryWritesWorldRecords) {
  const struct {
    int levels;
    const char *log;
  } cases[] = {
      {DebugLogger::SENSOR, "25 2 T OffsideLineMessageParser: success! x=10.0 rate=0.000\n"},
      {DebugLogger::WORLD, "25 4 T audio_memory: set heard offside line. sender=7 x=10.0\n"},
      {DebugLogger::SENSOR | DebugLogger::WORLD,
       "25 2 T OffsideLineMessageParser: success! x=10.0 rate=0.000\n"
       "25 4 T audio_memory: set heard offside line. sender=7 x=10.0\n"},
      {DebugLogger::SYSTEM, ""},
  };
  // Each case gets a fresh memory, parser and capture, so records from one case cannot leak into
  // the next. The SYSTEM-only case expects an empty log because neither record is written at that
  // level.
  for (const auto &c : cases) {
    MemoryPtr memory(new AudioMemory);
    OffsideLineMessageParser parser(memory);
    LogCapture log(NOW, c.levels);
    EXPECT_EQ(2, parser.parse(7, 0.0, "o0", NOW));
    EXPECT_EQ(c.log, log.take()) << c.levels;
  }
}

TEST(AudioDebugRecordsTest, BrokenItemWritesItsSensorRecord) {
  MemoryPtr memory(new AudioMemory);
  BallMessageParser parser(memory);
  LogCapture log(NOW, DebugLogger::SENSOR | DebugLogger::WORLD);
  ReportRecorder reports;
  parser.setReporter(reports.reporter());
  // Both calls fail with -1. The first is rejected by the parser, and the second fails in
  // decoding; that record shows only the text after the header.
  EXPECT_EQ(-1, parser.parse(7, 0.0, "b1234", NOW));
  EXPECT_EQ(-1, parser.parse(7, 0.0, "b1!345", NOW));
  EXPECT_EQ("25 2 T BallMessageParser: Illegal ball info [b1234]\n"
            "25 2 T BallMessageParser: Failed to decode Ball Info [1!345]\n",
            log.take());
  // The record comes beside the report, not in its place: the parser's two and the codec's one.
  EXPECT_EQ(3u, reports.takeReports().size());
}

TEST(AudioDebugRecordsTest, FreeMessageRecordsLengthThenText) {
  MemoryPtr memory(new AudioMemory);
  FreeMessageParser<3> parser(memory);
  LogCapture log(NOW, DebugLogger::SENSOR | DebugLogger::WORLD);
  // The expected return of 4 covers the header and the three stored characters. The sensor record
  // gives the length, and the world record gives the text.
  EXPECT_EQ(4, parser.parse(9, 0.0, "3abc", NOW));
  EXPECT_EQ("25 2 T FreeMessageParser::parse() success! length=3\n"
            "25 4 T audio_memory: set heard free message. sender=9 message=[abc]\n",
            log.take());
}

TEST(AudioDebugRecordsTest, InterceptRecordsTheNumberAndCycleAsHeard) {
  AudioMemory memory;
  LogCapture log(NOW, DebugLogger::WORLD);
  // The records show the number and cycle just as passed, 12 and 5, even though storage files 12
  // under the opponent side with adjusted values.
  memory.setHeardIntercept(4, 12, 5, NOW);
  memory.setHeardIntercept(4, 3, 1, NOW);
  EXPECT_EQ("25 4 T audio_memory: set heard opponent intercept: sender=4 unum=12 cycle=5\n"
            "25 4 T audio_memory: set heard teammate intercept: sender=4 unum=3 cycle=1\n",
            log.take());
}

TEST(AudioDebugRecordsTest, SensorRecordsNewCycleOnceAndUnsupportedItems) {
  MemoryPtr memory(new AudioMemory);
  CoachAudioSensor sensor;
  sensor.assignTeamName("TeamA");
  sensor.addParser(ParserPtr(new WaitRequestMessageParser(memory)));

  LogCapture log(NOW, DebugLogger::SENSOR);
  sensor.parsePlayerMessage("(hear 25 (p \"TeamA\" 2) \"w\")", NOW);
  sensor.parsePlayerMessage("(hear 25 (p \"TeamA\" 3) \"wX\")", NOW);
  // An unknown header at the start ends the walk, so the trailing w is never stored.
  sensor.parsePlayerMessage("(hear 25 (p \"TeamA\" 4) \"Xw\")", NOW);
  EXPECT_EQ("25 2 T CoachAudioSensor: new cycle teammate audio [25,0]\n"
            "25 2 T CoachAudioSensor: unsupported message [X] in [wX]\n"
            "25 2 T CoachAudioSensor: unsupported message [Xw] in [Xw]\n",
            log.take());
  // The two wait requests come from the first two lines, while every body, even an unsupported
  // one, is kept in the sensor's list.
  EXPECT_EQ(2u, memory->waitRequest().size());
  EXPECT_EQ(3u, sensor.messages().size());
}

} // namespace
} // namespace zanto
