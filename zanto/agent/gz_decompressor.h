#ifndef ZANTO_AGENT_GZ_DECOMPRESSOR_H
#define ZANTO_AGENT_GZ_DECOMPRESSOR_H

#include <boost/scoped_ptr.hpp>

#include <string>

namespace zanto {

/// Message decompression. No codec is built into the program, so
/// decompressing always reports "not available".
class GZDecompressor {
public:
  /// The code decompress returns while no codec is available.
  static const int NOT_AVAILABLE = -4;

  GZDecompressor();
  ~GZDecompressor();

  GZDecompressor(const GZDecompressor &) = delete;
  GZDecompressor &operator=(const GZDecompressor &) = delete;

  /// Clears dest; returns NOT_AVAILABLE.
  int decompress(const char *src, int size, std::string &dest);

private:
  struct GZDecompressorImpl;

  boost::scoped_ptr<GZDecompressorImpl> impl_;
};

} // namespace zanto

#endif
