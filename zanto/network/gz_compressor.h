#ifndef ZANTO_NETWORK_GZ_COMPRESSOR_H
#define ZANTO_NETWORK_GZ_COMPRESSOR_H

#include <boost/scoped_ptr.hpp>

#include <string>

namespace zanto {

/// Compresses messages as the simulator server expects them once compression
/// is on: each message is one independent zlib stream (2-byte header, deflate
/// data at the given level, no end-of-stream marker, no checksum), ended by a
/// sync flush so that it closes with the bytes 00 00 FF FF.
class GZCompressor {
public:
  /// Level 0 (stored blocks) to 9; any other level makes every compress fail.
  explicit GZCompressor(int level);
  ~GZCompressor();

  GZCompressor(const GZCompressor &) = delete;
  GZCompressor &operator=(const GZCompressor &) = delete;

  /// Compresses the size bytes at src into dest and returns dest's length;
  /// on failure dest is empty and the result is a negative zlib error code.
  int compress(const char *src, int size, std::string &dest);

private:
  struct GZCompressorImpl;

  boost::scoped_ptr<GZCompressorImpl> impl_;
};

} // namespace zanto

#endif
