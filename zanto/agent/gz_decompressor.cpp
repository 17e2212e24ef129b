/*
 * Has no codec behind it: decompress empties the destination and returns NOT_AVAILABLE, so every
 * call fails the same way.
 */
#include "zanto/agent/gz_decompressor.h"

namespace zanto {

struct GZDecompressor::GZDecompressorImpl {};

GZDecompressor::GZDecompressor() : impl_(new GZDecompressorImpl) {}

GZDecompressor::~GZDecompressor() = default;

int GZDecompressor::decompress(const char *, int, std::string &dest) {
  dest.clear();
  return NOT_AVAILABLE;
}

} // namespace zanto
