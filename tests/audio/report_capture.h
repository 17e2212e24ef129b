#ifndef ZANTO_TESTS_AUDIO_REPORT_CAPTURE_H
#define ZANTO_TESTS_AUDIO_REPORT_CAPTURE_H

#include "zanto/audio/audio_codec.h"
#include "zanto/diagnostics/debug_logger.h"
#include "zanto/game/sim_time.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace test {

/// Records what the parts under test report. Hand reporter() to a part; the
/// audio codec, reached only as a process-wide object, reports here while the
/// recorder lives.
class ReportRecorder {
public:
  ReportRecorder() { AudioCodec::instance().setReporter(reporter()); }
  ~ReportRecorder() { AudioCodec::instance().setReporter(Reporter()); }
  ReportRecorder(const ReportRecorder &) = delete;
  ReportRecorder &operator=(const ReportRecorder &) = delete;

  Reporter reporter() { return Reporter(sink_); }

  /// The reports since the last take.
  std::vector<Report> takeReports() {
    std::vector<Report> reports;
    reports.swap(sink_.reports);
    return reports;
  }

  /// The texts of the reports since the last take, each followed by a line
  /// end. Each must be an error from `source`, at a line of it; an empty
  /// source means reports that start without a source location.
  std::string takeErrors(const std::string &source = "") {
    std::string texts;
    for (const Report &report : takeReports()) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
      EXPECT_EQ(source, report.source) << report.text;
      if (source.empty()) {
        EXPECT_EQ(0, report.line) << report.text;
      } else {
        EXPECT_GT(report.line, 0) << report.text;
      }
      texts += report.text + "\n";
    }
    return texts;
  }

private:
  zanto_test::RecordingSink sink_;
};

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
