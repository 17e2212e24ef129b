#ifndef TESTS_SUPPORT_RECORDING_SINK_H
#define TESTS_SUPPORT_RECORDING_SINK_H

#include "zanto/diagnostics/report_sink.h"

#include <string>
#include <vector>

namespace zanto_test {

/// Keeps every report, so that a test asserts on what a part reported
/// instead of on the process's output.
class RecordingSink : public zanto::ReportSink {
public:
  void write(const zanto::Report &report) override { reports.push_back(report); }

  /// Every report as the stream sink would print it, one line each.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const zanto::Report &report : reports) {
      out.push_back(zanto::formatReport(report));
    }
    return out;
  }

  std::vector<zanto::Report> reports;
};

} // namespace zanto_test

#endif
