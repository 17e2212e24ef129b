#ifndef ZANTO_DIAGNOSTICS_REPORT_SINK_H
#define ZANTO_DIAGNOSTICS_REPORT_SINK_H

#include "zanto/diagnostics/report.h"

namespace zanto {

/// Where the library's reports go. The coach agent owns one and hands it to
/// the parts that report; a program may give its own to silence, collect or
/// redirect the library's lines.
class ReportSink {
public:
  virtual ~ReportSink() = default;
  virtual void write(const Report &report) = 0;
};

/// The default sink: each report as one line, flushed, progress on standard
/// output and problems on standard error.
class StreamReportSink : public ReportSink {
public:
  void write(const Report &report) override;

  /// The one stream sink every part reports to until it is handed another.
  static StreamReportSink &instance();
};

/// Drops every report.
class NullReportSink : public ReportSink {
public:
  void write(const Report &) override {}
};

} // namespace zanto

#endif
