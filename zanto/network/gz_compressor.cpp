/*
 * Compresses each message as a zlib stream of its own, using one deflate state kept for the
 * object's life. The constructor sets up that state, compress resets it before each message, and
 * the destructor ends it only if setup succeeded. Output goes through a fixed stack chunk and is
 * appended to dest.
 */
#include "zanto/network/gz_compressor.h"

#include <zlib.h>

#include <cstring>

namespace zanto {

namespace {

const int CHUNK_SIZE = 4096;

} // namespace

struct GZCompressor::GZCompressorImpl {
  explicit GZCompressorImpl(int level) : ready(false) {
    std::memset(&stream, 0, sizeof(stream));
    // An out-of-range level makes deflateInit fail, so ready stays false and every compress
    // returns Z_STREAM_ERROR.
    ready = deflateInit(&stream, level) == Z_OK;
  }
  ~GZCompressorImpl() {
    if (ready) {
      deflateEnd(&stream);
    }
  }

  z_stream stream;
  bool ready;
};

GZCompressor::GZCompressor(int level) : impl_(new GZCompressorImpl(level)) {}

GZCompressor::~GZCompressor() = default;

int GZCompressor::compress(const char *src, int size, std::string &dest) {
  dest.clear();
  if (!impl_->ready) {
    return Z_STREAM_ERROR;
  }
  if (src == nullptr || size < 0) {
    return Z_BUF_ERROR;
  }
  z_stream &stream = impl_->stream;
  // Each message starts a stream of its own, header included.
  if (deflateReset(&stream) != Z_OK) {
    return Z_STREAM_ERROR;
  }
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src));
  stream.avail_in = static_cast<uInt>(size);
  unsigned char chunk[CHUNK_SIZE];
  do {
    stream.next_out = chunk;
    stream.avail_out = CHUNK_SIZE;
    // Z_BUF_ERROR only says that the last call already flushed everything.
    const int result = deflate(&stream, Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_BUF_ERROR) {
      dest.clear();
      return result;
    }
    dest.append(reinterpret_cast<const char *>(chunk), CHUNK_SIZE - stream.avail_out);
  } while (stream.avail_out == 0);
  return static_cast<int>(dest.size());
}

} // namespace zanto
