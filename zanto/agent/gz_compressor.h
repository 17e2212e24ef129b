#ifndef ZANTO_AGENT_GZ_COMPRESSOR_H
#define ZANTO_AGENT_GZ_COMPRESSOR_H

#include <boost/scoped_ptr.hpp>

#include <string>

namespace zanto {

/// Message compression at a given level. No codec is built into the
/// program, so compressing always reports "not available".
class GZCompressor {
public:
  /// The code compress returns while no codec is available.
  static const int NOT_AVAILABLE = -4;

  explicit GZCompressor(int level);
  ~GZCompressor();

  GZCompressor(const GZCompressor &) = delete;
  GZCompressor &operator=(const GZCompressor &) = delete;

  /// Clears dest; returns NOT_AVAILABLE.
  int compress(const char *src, int size, std::string &dest);

private:
  struct GZCompressorImpl;

  boost::scoped_ptr<GZCompressorImpl> impl_;
};

} // namespace zanto

#endif
