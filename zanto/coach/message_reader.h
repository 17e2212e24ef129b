#ifndef ZANTO_COACH_MESSAGE_READER_H
#define ZANTO_COACH_MESSAGE_READER_H

#include "zanto/coach/server_message.h"

namespace zanto {

/// Turns one text the server sent into the record of its kind, chosen by the
/// text's start. It only reads: what the message means to the coach is the
/// dispatcher's.
class MessageReader {
public:
  /// The text must outlive the record, which points into it.
  static ServerMessage read(const char *text);
  /// Reads "(name cycle" as the C library's "(%15s %ld %n" does: `consumed`
  /// counts the characters up to the end of the white space after the
  /// cycle. False, with `consumed` untouched, when the name or the cycle is
  /// missing.
  static bool scanTime(const char *text, long &cycle, int &consumed);
  /// The cycle a message carries, null for a message without one.
  static const MessageTime *timeOf(const ServerMessage &message);
};

} // namespace zanto

#endif
