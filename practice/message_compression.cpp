/*
 * Each call runs one fresh zlib stream over one datagram, moving output through a 4096-byte stack
 * chunk. deflate compresses the text together with its zero byte; inflate accepts the result only
 * if it fits the length cap and contains a zero byte.
 */
#include "practice/message_compression.h"

#include <zlib.h>

namespace practice {

namespace {

constexpr std::size_t kChunk = 4096;
// Far beyond any coach command; a datagram that inflates further is refused.
constexpr std::size_t kLongestMessage = 65536;

} // namespace

std::string MessageCompression::deflate(const std::string &text) const {
  z_stream stream{};
  if (deflateInit(&stream, level_) != Z_OK) {
    return std::string();
  }
  // The zero byte travels inside the stream, as the server sends it.
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.c_str()));
  // The +1 takes in the terminating zero that c_str() guarantees.
  stream.avail_in = static_cast<uInt>(text.size() + 1);
  std::string datagram;
  unsigned char chunk[kChunk];
  int result = Z_OK;
  // Keeps going while a chunk comes back completely full. A partly filled chunk means the sync
  // flush has all been written out.
  do {
    stream.next_out = chunk;
    stream.avail_out = kChunk;
    result = ::deflate(&stream, Z_SYNC_FLUSH);
    datagram.append(reinterpret_cast<const char *>(chunk), kChunk - stream.avail_out);
  } while ((result == Z_OK || result == Z_BUF_ERROR) && stream.avail_out == 0);
  deflateEnd(&stream);
  // Z_BUF_ERROR only means no further progress was possible, so it counts as success. Any other
  // result yields an empty datagram.
  return result == Z_OK || result == Z_BUF_ERROR ? datagram : std::string();
}

bool MessageCompression::inflate(const std::string &datagram, std::string &text) {
  z_stream stream{};
  // An empty datagram is refused before zlib is even set up.
  if (datagram.empty() || inflateInit(&stream) != Z_OK) {
    return false;
  }
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datagram.data()));
  stream.avail_in = static_cast<uInt>(datagram.size());
  std::string inflated;
  unsigned char chunk[kChunk];
  int result = Z_OK;
  do {
    stream.next_out = chunk;
    stream.avail_out = kChunk;
    result = ::inflate(&stream, Z_SYNC_FLUSH);
    inflated.append(reinterpret_cast<const char *>(chunk), kChunk - stream.avail_out);
  } while (result == Z_OK && stream.avail_out == 0 && inflated.size() <= kLongestMessage);
  inflateEnd(&stream);
  // The text ends at the first zero byte, and anything after it is ignored.
  const std::size_t end = inflated.find('\0');
  // Z_STREAM_END is accepted as well. Without a zero byte the datagram is not whole, and text is
  // left untouched.
  const bool whole = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) &&
                     inflated.size() <= kLongestMessage && end != std::string::npos;
  if (whole) {
    text.assign(inflated, 0, end);
  }
  return whole;
}

} // namespace practice
