#ifndef ZANTO_NETWORK_GZ_DECOMPRESSOR_H
#define ZANTO_NETWORK_GZ_DECOMPRESSOR_H

#include <boost/scoped_ptr.hpp>

#include <string>

namespace zanto {

/// Inflates messages compressed as the simulator server sends them once
/// compression is on: each datagram is one independent zlib stream, ended by
/// a sync flush (or, just as well, finished with its checksum).
class GZDecompressor {
public:
  /// Most bytes one datagram may inflate to; the server's messages are far
  /// smaller, so anything longer is refused rather than held.
  static constexpr int MAX_SIZE = 65536;
  /// decompress's result for a datagram that inflates to more than MAX_SIZE.
  static constexpr int TOO_LONG = -100;

  GZDecompressor();
  ~GZDecompressor();

  GZDecompressor(const GZDecompressor &) = delete;
  GZDecompressor &operator=(const GZDecompressor &) = delete;

  /// Inflates the size bytes at src into dest and returns dest's length; on
  /// failure dest is empty and the result is a negative zlib error code or
  /// TOO_LONG, described by error().
  int decompress(const char *src, int size, std::string &dest);

  /// What went wrong in the last failed decompress.
  const std::string &error() const { return error_; }

private:
  struct GZDecompressorImpl;

  int fail(int code, std::string &dest);

  boost::scoped_ptr<GZDecompressorImpl> impl_;
  std::string error_;
};

} // namespace zanto

#endif
