/*
 * Buffers debug records in one shared string and writes them to the open file in bulk. Each public
 * call first checks isEnabled, which needs an open file, a bound SimTime and a matching level bit.
 * A text record is formatted through a fixed message buffer, and a drawing record goes straight
 * into the string through appendShape. Every record starts with the current cycle and the level.
 * The colour-component overloads turn their colours into "#rrggbb" text and call the named-colour
 * forms. setLevel must bind a time and open must succeed before anything is recorded; close, which
 * the destructor also runs, writes what remains.
 */
#include "zanto/diagnostics/debug_logger.h"

#include "zanto/game/sim_time.h"

#include <cstdarg>

namespace zanto {

namespace {

constexpr std::size_t RECORD_BUFFER_RESERVE = 32768;
// Only logText compares the buffer against this. Drawing records pile up until the next text
// record, a flush or a close writes them.
constexpr std::size_t FLUSH_THRESHOLD = 0x6000;
// A text message longer than 2047 characters is cut to that length before it is appended.
constexpr std::size_t MESSAGE_BUFFER_SIZE = 2048;
constexpr std::size_t HEAD_BUFFER_SIZE = 32;
// A drawing record that does not fit in 128 bytes takes appendShape's second formatting pass.
constexpr std::size_t SHAPE_BUFFER_SIZE = 128;

// Defined before the logger so that they outlive it: its destructor still
// writes what is buffered.
std::string record_buffer;
char message_buffer[MESSAGE_BUFFER_SIZE];

// Turns an snprintf result into the number of bytes actually in the buffer. A negative result,
// which means an encoding error, gives 0. A result at or over the size means the output was cut to
// size minus one. Example: 3000 with a 2048-byte buffer gives 2047.
std::size_t clippedLength(int written, std::size_t buffer_size) {
  if (written < 0) {
    return 0;
  }
  return static_cast<std::size_t>(written) < buffer_size ? static_cast<std::size_t>(written)
                                                         : buffer_size - 1;
}

/// The "#rrggbb" form of a colour given by its components. Callers test the
/// gate before building one, so a disabled level pays for no formatting.
struct HexColor {
  HexColor(int r, int g, int b) { std::snprintf(text, sizeof(text), "#%02x%02x%02x", r, g, b); }
  char text[HEAD_BUFFER_SIZE];
};

} // namespace

// Built during static initialisation; it records nothing until setLevel and open have both been
// called.
DebugLogger debug_logger;

// Starts disabled: with no file, no time and no level bits, isEnabled is false.
DebugLogger::DebugLogger() : time_(nullptr), file_(nullptr), flags_(0) {
  record_buffer.reserve(RECORD_BUFFER_RESERVE);
  message_buffer[0] = '\0';
}

DebugLogger::~DebugLogger() {
  close();
}

// The time pointer is replaced on every call, even when bits are switched off. Example: flags
// 0x0005 with WORLD switched off become 0x0001. ALL (-1) sets or clears every bit.
void DebugLogger::setLevel(const SimTime *time, int level, bool on) {
  time_ = time;
  if (on) {
    flags_ |= level;
  } else {
    flags_ &= ~level;
  }
}

// Any open file is closed first, which writes its pending records into it. If fopen fails, file_
// stays null and the gate drops every record.
void DebugLogger::open(const std::string &path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
}

// Flushing before fclose puts the buffered records into this file rather than the next one.
void DebugLogger::close() {
  if (file_ == nullptr) {
    return;
  }
  flush();
  std::fclose(file_);
  file_ = nullptr;
}

// The buffer is cleared even with no file, so records never carry over into a file opened later.
void DebugLogger::flush() {
  if (file_ != nullptr && !record_buffer.empty()) {
    std::fwrite(record_buffer.data(), 1, record_buffer.size(), file_);
    std::fflush(file_);
  }
  record_buffer.clear();
}

// Example: cycle 120, level ACTION, format "hi %d" and argument 3 give the line "120 8 T hi 3".
// The head and message are appended at their clipped lengths, so a cut message loses its tail but
// still ends the line.
void DebugLogger::logText(int level, const char *format, ...) {
  if (!isEnabled(level)) {
    return;
  }
  va_list args;
  va_start(args, format);
  const int message_length = std::vsnprintf(message_buffer, MESSAGE_BUFFER_SIZE, format, args);
  va_end(args);

  char head[HEAD_BUFFER_SIZE];
  const int head_length = std::snprintf(head, sizeof(head), "%ld %d T ", time_->cycle, level);

  record_buffer.append(head, clippedLength(head_length, sizeof(head)));
  record_buffer.append(message_buffer, clippedLength(message_length, MESSAGE_BUFFER_SIZE));
  record_buffer += '\n';
  if (record_buffer.size() > FLUSH_THRESHOLD) {
    flush();
  }
}

// Callers check isEnabled first; this method only formats. va_copy is taken before the first
// vsnprintf consumes the arguments, so the second pass can read them again. For text longer than
// 128 bytes, the string grows by the length plus one for the terminator vsnprintf writes, is
// formatted in place, then shrinks to drop that terminator. A negative or zero length appends
// nothing.
void DebugLogger::appendShape(const char *format, ...) {
  char shape[SHAPE_BUFFER_SIZE];
  va_list args;
  va_start(args, format);
  va_list retry;
  va_copy(retry, args);
  const int length = std::vsnprintf(shape, sizeof(shape), format, args);
  va_end(args);
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof(shape)) {
    record_buffer.append(shape, static_cast<std::size_t>(length));
  } else if (length > 0) {
    // Huge coordinates (such as a missing position) do not fit; format the
    // record in place rather than writing a cut line.
    const std::size_t start = record_buffer.size();
    record_buffer.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(&record_buffer[start], static_cast<std::size_t>(length) + 1, format, retry);
    record_buffer.resize(start + static_cast<std::size_t>(length));
  }
  va_end(retry);
}

// A null colour adds nothing, so the record ends with the trailing space of its format.
void DebugLogger::appendColorName(const char *color) {
  if (color != nullptr) {
    record_buffer += color;
  }
}

// Example: colour "red" and text "pass" append "(c red) pass"; either part is skipped when it is
// null.
void DebugLogger::appendLabelColor(const char *color, const char *text) {
  if (color != nullptr) {
    record_buffer += "(c ";
    record_buffer += color;
    record_buffer += ") ";
  }
  if (text != nullptr) {
    record_buffer += text;
  }
}

// Example: drawPoint(ACTION, 1.5, -2.0, "red") at cycle 7 records "7 8 p 1.5000 -2.0000 red".
// Every drawing record has the cycle, the level, a one-letter shape tag and coordinates to four
// decimals.
void DebugLogger::drawPoint(int level, double x, double y, const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  appendShape("%ld %d p %.4f %.4f ", time_->cycle, level, x, y);
  appendColorName(color);
  record_buffer += '\n';
}

// The HexColor temporary lives until the end of the full expression, so its text stays valid
// through the inner call. Example: (255, 128, 0) gives "#ff8000".
void DebugLogger::drawPoint(int level, double x, double y, int r, int g, int b) {
  if (isEnabled(level)) {
    drawPoint(level, x, y, HexColor(r, g, b).text);
  }
}

void DebugLogger::drawLine(int level, double x1, double y1, double x2, double y2,
                           const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  // Tag l, followed by the two end points in the order given.
  appendShape("%ld %d l %.4f %.4f %.4f %.4f ", time_->cycle, level, x1, y1, x2, y2);
  appendColorName(color);
  record_buffer += '\n';
}

void DebugLogger::drawLine(int level, double x1, double y1, double x2, double y2, int r, int g,
                           int b) {
  if (isEnabled(level)) {
    drawLine(level, x1, y1, x2, y2, HexColor(r, g, b).text);
  }
}

void DebugLogger::drawTriangle(int level, double x1, double y1, double x2, double y2, double x3,
                               double y3, const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  // Tag t, followed by the three corners in the order given.
  appendShape("%ld %d t %.4f %.4f %.4f %.4f %.4f %.4f ", time_->cycle, level, x1, y1, x2, y2, x3,
              y3);
  appendColorName(color);
  record_buffer += '\n';
}

void DebugLogger::drawTriangle(int level, double x1, double y1, double x2, double y2, double x3,
                               double y3, int r, int g, int b) {
  if (isEnabled(level)) {
    drawTriangle(level, x1, y1, x2, y2, x3, y3, HexColor(r, g, b).text);
  }
}

void DebugLogger::drawRect(int level, double c1, double c2, double c3, double c4,
                           const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  // Tag r, followed by the four values in the order given.
  appendShape("%ld %d r %.4f %.4f %.4f %.4f ", time_->cycle, level, c1, c2, c3, c4);
  appendColorName(color);
  record_buffer += '\n';
}

void DebugLogger::drawRect(int level, double c1, double c2, double c3, double c4, int r, int g,
                           int b) {
  if (isEnabled(level)) {
    drawRect(level, c1, c2, c3, c4, HexColor(r, g, b).text);
  }
}

void DebugLogger::drawCircle(int level, double x, double y, double radius, const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  // Tag c, followed by the centre and then the radius.
  appendShape("%ld %d c %.4f %.4f %.4f ", time_->cycle, level, x, y, radius);
  appendColorName(color);
  record_buffer += '\n';
}

void DebugLogger::drawCircle(int level, double x, double y, double radius, int r, int g, int b) {
  if (isEnabled(level)) {
    drawCircle(level, x, y, radius, HexColor(r, g, b).text);
  }
}

void DebugLogger::drawLabel(int level, double x, double y, const char *text, const char *color) {
  if (!isEnabled(level)) {
    return;
  }
  // Tag m; any colour comes before the label text.
  appendShape("%ld %d m %.4f %.4f ", time_->cycle, level, x, y);
  appendLabelColor(color, text);
  record_buffer += '\n';
}

void DebugLogger::drawLabel(int level, double x, double y, const char *text, int r, int g, int b) {
  if (isEnabled(level)) {
    drawLabel(level, x, y, text, HexColor(r, g, b).text);
  }
}

} // namespace zanto
