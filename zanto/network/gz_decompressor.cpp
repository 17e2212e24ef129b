/*
 * Inflates each datagram as a separate zlib stream, using one inflate state kept for the object's
 * life and reset on every call. Output goes through a fixed stack chunk into dest. Every failure
 * goes through fail, which empties dest, stores a description in error_ and returns the code.
 */
#include "zanto/network/gz_decompressor.h"

#include <zlib.h>

#include <cstring>

namespace zanto {

namespace {

const int CHUNK_SIZE = 4096;

} // namespace

struct GZDecompressor::GZDecompressorImpl {
  GZDecompressorImpl() : ready(false) {
    std::memset(&stream, 0, sizeof(stream));
    ready = inflateInit(&stream) == Z_OK;
  }
  ~GZDecompressorImpl() {
    if (ready) {
      inflateEnd(&stream);
    }
  }

  z_stream stream;
  bool ready;
};

GZDecompressor::GZDecompressor() : impl_(new GZDecompressorImpl) {}

GZDecompressor::~GZDecompressor() = default;

int GZDecompressor::decompress(const char *src, int size, std::string &dest) {
  dest.clear();
  z_stream &stream = impl_->stream;
  // Every datagram is a stream of its own, header included.
  if (!impl_->ready || inflateReset(&stream) != Z_OK) {
    return fail(Z_STREAM_ERROR, dest);
  }
  if (src == nullptr || size <= 0) {
    return fail(Z_BUF_ERROR, dest);
  }
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src));
  stream.avail_in = static_cast<uInt>(size);
  unsigned char chunk[CHUNK_SIZE];
  int result = Z_OK;
  do {
    stream.next_out = chunk;
    stream.avail_out = CHUNK_SIZE;
    result = inflate(&stream, Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      // A stream that asks for a preset dictionary cannot be inflated without one, so it is
      // returned as bad data.
      return fail(result == Z_NEED_DICT ? Z_DATA_ERROR : result, dest);
    }
    dest.append(reinterpret_cast<const char *>(chunk), CHUNK_SIZE - stream.avail_out);
    // Checked after each chunk, so no more than one chunk beyond MAX_SIZE is held before the
    // datagram is refused.
    if (dest.size() > static_cast<std::size_t>(MAX_SIZE)) {
      return fail(TOO_LONG, dest);
    }
  } while (result != Z_STREAM_END && stream.avail_out == 0);
  // Nothing at all came out: the bytes were only a header, or less.
  if (dest.empty()) {
    return fail(Z_BUF_ERROR, dest);
  }
  return static_cast<int>(dest.size());
}

int GZDecompressor::fail(int code, std::string &dest) {
  dest.clear();
  if (code == TOO_LONG) {
    error_ = "inflates to more than " + std::to_string(MAX_SIZE) + " bytes";
  } else if (impl_->stream.msg != nullptr) {
    error_ = impl_->stream.msg;
  } else {
    error_ = zError(code);
  }
  return code;
}

} // namespace zanto
