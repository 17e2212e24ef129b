#ifndef ZANTO_TESTS_VISUAL_VISUAL_TEST_SUPPORT_H
#define ZANTO_TESTS_VISUAL_VISUAL_TEST_SUPPORT_H

#include "support/recording_sink.h"
#include "support/reported_text.h"
#include "zanto/visual/coach_visual_sensor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>

namespace zanto {
namespace visual_test {

/// A zero-terminated copy in an allocation of exactly its size, so that the
/// address sanitizer catches any read past the terminating zero.
class ExactText {
public:
  explicit ExactText(const std::string &text) : data_(new char[text.size() + 1]) {
    std::memcpy(data_.get(), text.c_str(), text.size() + 1);
  }
  const char *c_str() const { return data_.get(); }

private:
  std::unique_ptr<char[]> data_;
};

/// Parses `message` and returns what the sensor reported, as the standard
/// error stream would show it.
inline std::string parseRecordingErrors(CoachVisualSensor &sensor, const std::string &message,
                                        double version = 9.4, const SimTime &current = {57, 0}) {
  const ExactText text(message);
  zanto_test::RecordingSink sink;
  sensor.setReporter(Reporter(sink));
  sensor.parse(text.c_str(), version, current);
  sensor.setReporter(Reporter());
  const zanto_test::ReportedText reported = zanto_test::reportedText(sink.reports);
  EXPECT_EQ("", reported.out) << "the sensor reports problems only";
  return reported.err;
}

/// The report without its leading source location, or "" when there is none;
/// a report without the location prefix is returned whole so it fails checks.
inline std::string reportText(const std::string &errors) {
  static const std::regex location("^global_visual_sensor:[0-9]+ ");
  std::smatch match;
  if (std::regex_search(errors, match, location)) {
    return match.suffix().str();
  }
  return errors;
}

/// A new-grammar view of cycle 57 with the ball at (1, 2) moving (0.5, -0.5).
inline std::string newView(const std::string &players) {
  return "(see_global 57 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1 2 0.5 -0.5)" + players + ")";
}

/// The same in the grammar before version 7.
inline std::string oldView(const std::string &players) {
  return "(see_global 57 ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) 1 2 0.5 -0.5)" + players +
         ")";
}

inline void expectSamePlayer(const SeenPlayer &expected, const SeenPlayer &actual) {
  EXPECT_EQ(expected.side, actual.side);
  EXPECT_EQ(expected.unum, actual.unum);
  EXPECT_EQ(expected.goalie, actual.goalie);
  EXPECT_EQ(expected.type, actual.type);
  EXPECT_EQ(expected.pos, actual.pos);
  EXPECT_EQ(expected.vel, actual.vel);
  EXPECT_EQ(expected.body, actual.body);
  EXPECT_EQ(expected.face, actual.face);
  EXPECT_EQ(expected.pointing_count, actual.pointing_count);
  if (expected.pointing_count > 0) {
    EXPECT_EQ(expected.pointing_dir, actual.pointing_dir);
  }
  EXPECT_EQ(expected.tackle_count, actual.tackle_count);
}

} // namespace visual_test
} // namespace zanto

#endif
