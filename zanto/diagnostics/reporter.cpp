/*
 * A ReportLine collects streamed text and, when destroyed, hands the finished report to its sink.
 */
#include "zanto/diagnostics/reporter.h"

namespace zanto {

ReportLine::ReportLine(ReportSink &sink, Severity severity, const char *source, int line)
    : sink_(sink) {
  report_.severity = severity;
  report_.source = source;
  report_.line = line;
}

ReportLine::~ReportLine() {
  report_.text = text_.str();
  sink_.write(report_);
}

} // namespace zanto
