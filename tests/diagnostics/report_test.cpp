/*
 * Checks the Reporter front end: each call returns something to stream into, and the composed text
 * arrives as one report. With a recording sink, the report keeps its severity, source, line and
 * text. With the default sink, progress goes to standard output and warnings go to standard error,
 * one line each.
 */
#include "support/recording_sink.h"
#include "zanto/diagnostics/reporter.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using zanto::Reporter;
using zanto::Severity;

TEST(Report, LineCarriesSourceLocationSeverityAndComposedText) {
  zanto_test::RecordingSink sink;
  const Reporter reporter(sink);
  // The text starts with a space because a line joins "source:line" directly to the text, as
  // lines() shows; progress reports have no source part.
  reporter.error("audio_codec", 110) << " ***ERROR*** value = " << 42;
  reporter.progress() << "send freeform";

  ASSERT_EQ(sink.reports.size(), 2u);
  EXPECT_EQ(sink.reports[0].severity, Severity::Error);
  EXPECT_EQ(sink.reports[0].source, "audio_codec");
  EXPECT_EQ(sink.reports[0].line, 110);
  EXPECT_EQ(sink.reports[0].text, " ***ERROR*** value = 42");
  EXPECT_EQ(sink.lines(),
            (std::vector<std::string>{"audio_codec:110 ***ERROR*** value = 42", "send freeform"}));
}

TEST(Report, StreamSinkWritesProgressToOutputAndProblemsToError) {
  std::ostringstream out;
  std::ostringstream err;
  // Redirecting the buffers captures the default Reporter's writes. They are restored before the
  // expectations, so each report must be written by the end of its own statement.
  std::streambuf *old_out = std::cout.rdbuf(out.rdbuf());
  std::streambuf *old_err = std::cerr.rdbuf(err.rdbuf());
  const Reporter reporter;
  reporter.progress() << "change player 2 to type 3";
  reporter.warning("param_map", 7) << " ***WARNING*** x";
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);

  EXPECT_EQ(out.str(), "change player 2 to type 3\n");
  EXPECT_EQ(err.str(), "param_map:7 ***WARNING*** x\n");
}

} // namespace
