#ifndef PRACTICE_MESSAGE_COMPRESSION_H
#define PRACTICE_MESSAGE_COMPRESSION_H

#include <string>

namespace practice {

/// The compression a coach may ask for with "(compression N)", as the real
/// server applies it: every datagram is one independent zlib stream (zlib
/// header, level N, 0 giving stored blocks) holding one message with its
/// terminating zero byte, ended by a sync flush, with no end-of-stream marker
/// and no checksum. What the coach sends is inflated the same way, one
/// datagram at a time.
class MessageCompression {
public:
  /// Levels 0 to 9 compress.
  static constexpr int kHighestLevel = 9;

  explicit MessageCompression(int level) : level_(level) {}

  /// The datagram that carries text; empty if zlib fails.
  std::string deflate(const std::string &text) const;
  /// The message in one datagram, up to its zero byte; false when the
  /// datagram does not inflate to a whole message.
  static bool inflate(const std::string &datagram, std::string &text);

private:
  int level_;
};

} // namespace practice

#endif
