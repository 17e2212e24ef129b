/*
 * Renders a report as its text alone, or as "source:line" followed directly by the text.
 */
#include "zanto/diagnostics/report.h"

namespace zanto {

std::string formatReport(const Report &report) {
  if (report.source.empty()) {
    return report.text;
  }
  return report.source + ':' + std::to_string(report.line) + report.text;
}

} // namespace zanto
