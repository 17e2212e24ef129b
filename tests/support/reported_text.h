#ifndef TESTS_SUPPORT_REPORTED_TEXT_H
#define TESTS_SUPPORT_REPORTED_TEXT_H

#include "support/recording_sink.h"
#include "zanto/diagnostics/report_sink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zanto_test {

/// What a part reported, as the stream sink would write it: progress on
/// standard output, problems on standard error, each line with its line end.
struct ReportedText {
  std::string out;
  std::string err;
};

inline ReportedText reportedText(const std::vector<zanto::Report> &reports) {
  ReportedText text;
  for (const zanto::Report &report : reports) {
    std::string &stream = report.severity == zanto::Severity::Progress ? text.out : text.err;
    stream += zanto::formatReport(report) + '\n';
  }
  return text;
}

/// Runs the action and returns what it reported into the sink.
template <typename Action> ReportedText reportsOf(RecordingSink &sink, Action action) {
  const std::size_t before = sink.reports.size();
  action();
  return reportedText(std::vector<zanto::Report>(
      sink.reports.begin() + static_cast<std::ptrdiff_t>(before), sink.reports.end()));
}

/// Runs the action with the agent reporting into a sink of its own, and
/// returns what it reported; the agent reports to the standard streams again
/// afterwards.
template <typename Agent, typename Action>
ReportedText agentReportsOf(Agent &agent, Action action) {
  RecordingSink sink;
  agent.setReportSink(sink);
  action();
  agent.setReportSink(zanto::StreamReportSink::instance());
  return reportedText(sink.reports);
}

} // namespace zanto_test

#endif
