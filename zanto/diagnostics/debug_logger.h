#ifndef ZANTO_DIAGNOSTICS_DEBUG_LOGGER_H
#define ZANTO_DIAGNOSTICS_DEBUG_LOGGER_H

#include <cstdio>
#include <string>

namespace zanto {

struct SimTime;

/// Writes time-stamped text and drawing records to one log file. Records are
/// gathered in memory and written in large chunks, so a record costs no
/// system call; while logging is off a call costs only the gate's tests.
class DebugLogger {
public:
  /// Record levels; a record may carry any combination of bits.
  enum Level {
    SYSTEM = 0x0001,
    SENSOR = 0x0002,
    WORLD = 0x0004,
    ACTION = 0x0008,
    INTERCEPT = 0x0010,
    KICK = 0x0020,
    DRIBBLE = 0x0040,
    PASS = 0x0080,
    CROSS = 0x0100,
    SHOOT = 0x0200,
    CLEAR = 0x0400,
    TEAM = 0x0800,
    ROLE = 0x1000,
    ALL = -1,
  };

  DebugLogger();
  ~DebugLogger();
  DebugLogger(const DebugLogger &) = delete;
  DebugLogger &operator=(const DebugLogger &) = delete;

  /// Binds the logger to `time` and switches the bits of `level` on or off.
  void setLevel(const SimTime *time, int level, bool on);

  void open(const std::string &path);
  bool isOpen() const { return file_ != nullptr; }
  void close();
  /// Writes the gathered records; the buffer is emptied even without a file.
  void flush();

  /// Whether records of `level` are written now: a caller with costly
  /// arguments or many records asks first.
  bool isEnabled(int level) const {
    return file_ != nullptr && (flags_ & level) != 0 && time_ != nullptr;
  }

  void logText(int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

  void drawPoint(int level, double x, double y, const char *color = nullptr);
  void drawPoint(int level, double x, double y, int r, int g, int b);
  void drawLine(int level, double x1, double y1, double x2, double y2, const char *color = nullptr);
  void drawLine(int level, double x1, double y1, double x2, double y2, int r, int g, int b);
  void drawTriangle(int level, double x1, double y1, double x2, double y2, double x3, double y3,
                    const char *color = nullptr);
  void drawTriangle(int level, double x1, double y1, double x2, double y2, double x3, double y3,
                    int r, int g, int b);
  void drawRect(int level, double c1, double c2, double c3, double c4, const char *color = nullptr);
  void drawRect(int level, double c1, double c2, double c3, double c4, int r, int g, int b);
  void drawCircle(int level, double x, double y, double radius, const char *color = nullptr);
  void drawCircle(int level, double x, double y, double radius, int r, int g, int b);
  void drawLabel(int level, double x, double y, const char *text, const char *color = nullptr);
  void drawLabel(int level, double x, double y, const char *text, int r, int g, int b);

private:
  void appendShape(const char *format, ...) __attribute__((format(printf, 2, 3)));
  void appendColorName(const char *color);
  void appendLabelColor(const char *color, const char *text);

  const SimTime *time_;
  std::FILE *file_;
  int flags_;
};

/// The process's one logger.
extern DebugLogger debug_logger;

} // namespace zanto

#endif
