#ifndef ZANTO_DIAGNOSTICS_REPORTER_H
#define ZANTO_DIAGNOSTICS_REPORTER_H

#include "zanto/diagnostics/report_sink.h"

#include <sstream>
#include <string>

namespace zanto {

/// A report being composed with <<; it goes to its sink, as one line, when the
/// statement ends.
class ReportLine {
public:
  ReportLine(ReportSink &sink, Severity severity, const char *source, int line);
  ReportLine(const ReportLine &) = delete;
  ReportLine &operator=(const ReportLine &) = delete;
  ~ReportLine();

  template <typename T> ReportLine &operator<<(const T &value) {
    text_ << value;
    return *this;
  }

private:
  ReportSink &sink_;
  Report report_;
  std::ostringstream text_;
};

/// What a part holds to report: the sink it was handed, the stream sink until
/// then. Cheap to copy; it never owns the sink.
class Reporter {
public:
  Reporter() : sink_(&StreamReportSink::instance()) {}
  explicit Reporter(ReportSink &sink) : sink_(&sink) {}

  ReportSink &sink() const { return *sink_; }

  void report(Report report) const { sink_->write(report); }

  /// A line starting with the source location, such as "audio_codec:110";
  /// pass the reporting call's own __LINE__.
  ReportLine error(const char *source, int line) const {
    return ReportLine(*sink_, Severity::Error, source, line);
  }
  ReportLine warning(const char *source, int line) const {
    return ReportLine(*sink_, Severity::Warning, source, line);
  }
  /// A line with no source location.
  ReportLine error() const { return ReportLine(*sink_, Severity::Error, "", 0); }
  ReportLine warning() const { return ReportLine(*sink_, Severity::Warning, "", 0); }
  ReportLine progress() const { return ReportLine(*sink_, Severity::Progress, "", 0); }

private:
  ReportSink *sink_;
};

} // namespace zanto

#endif
