#ifndef ZANTO_DIAGNOSTICS_REPORT_H
#define ZANTO_DIAGNOSTICS_REPORT_H

#include <string>

namespace zanto {

/// How a report reaches its reader: progress lines go to standard output,
/// warnings and errors to standard error.
enum class Severity { Progress, Warning, Error };

/// One line the library has to say. `source` names the reporting unit as its
/// diagnostics always named it (such as "audio_codec"); empty when the line
/// starts with no source location. `text` is the rest of the line, without the
/// line end, exactly as it is to be read.
struct Report {
  Severity severity = Severity::Error;
  std::string source;
  int line = 0;
  std::string text;
};

/// The one place a report is written: "source:line" when there is a source,
/// then the text.
std::string formatReport(const Report &report);

} // namespace zanto

#endif
