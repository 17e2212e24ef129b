/*
 * Sends progress to standard output and warnings or errors to standard error, flushing each line;
 * instance() returns one shared sink.
 */
#include "zanto/diagnostics/report_sink.h"

#include <iostream>

namespace zanto {

void StreamReportSink::write(const Report &report) {
  std::ostream &os = report.severity == Severity::Progress ? std::cout : std::cerr;
  os << formatReport(report) << std::endl;
}

StreamReportSink &StreamReportSink::instance() {
  static StreamReportSink sink;
  return sink;
}

} // namespace zanto
