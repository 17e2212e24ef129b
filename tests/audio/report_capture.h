#ifndef ZANTO_TESTS_AUDIO_REPORT_CAPTURE_H
#define ZANTO_TESTS_AUDIO_REPORT_CAPTURE_H

#include "zanto/diagnostics/debug_logger.h"
#include "zanto/game/sim_time.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace zanto {
namespace test {

/// Captures what the code under test writes to the error stream.
class ErrorCapture {
public:
  ErrorCapture() { ::testing::internal::CaptureStderr(); }
  ~ErrorCapture() {
    if (!taken_) {
      ::testing::internal::GetCapturedStderr();
    }
  }
  std::string take() {
    taken_ = true;
    return ::testing::internal::GetCapturedStderr();
  }

private:
  bool taken_ = false;
};

/// Removes a leading "<file>:<line>" source location; a text without it is
/// returned marked so that a comparison with the expected report fails.
inline std::string withoutLocation(const std::string &text, const std::string &file) {
  const std::string head = file + ":";
  if (text.compare(0, head.size(), head) != 0) {
    return "<no location> " + text;
  }
  std::string::size_type pos = head.size();
  const std::string::size_type digits_start = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    ++pos;
  }
  if (pos == digits_start) {
    return "<no line> " + text;
  }
  return text.substr(pos);
}

/// Switches the process's debug log on for the given levels, stamped with
/// time, and gives back what was written. Logging is off again afterwards.
class LogCapture {
public:
  LogCapture(const SimTime &time, int levels)
      : time_(time), path_(::testing::TempDir() + "zanto_audio_log_" + testName() + ".log") {
    debug_logger.open(path_);
    debug_logger.setLevel(&time_, levels, true);
  }
  ~LogCapture() {
    debug_logger.close();
    debug_logger.setLevel(nullptr, DebugLogger::ALL, false);
    std::remove(path_.c_str());
  }
  std::string take() {
    debug_logger.close();
    std::ifstream in(path_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  static std::string testName() {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    for (char &c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) {
        c = '_';
      }
    }
    return name;
  }

  SimTime time_;
  std::string path_;
};

} // namespace test
} // namespace zanto

#endif
