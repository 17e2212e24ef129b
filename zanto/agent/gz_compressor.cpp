/*
 * Keeps only the level behind a private implementation; compress empties the destination and
 * returns NOT_AVAILABLE for any input.
 */
#include "zanto/agent/gz_compressor.h"

namespace zanto {

struct GZCompressor::GZCompressorImpl {
  explicit GZCompressorImpl(int level_) : level(level_) {}
  int level;
};

GZCompressor::GZCompressor(int level) : impl_(new GZCompressorImpl(level)) {}

GZCompressor::~GZCompressor() = default;

int GZCompressor::compress(const char *, int, std::string &dest) {
  dest.clear();
  return NOT_AVAILABLE;
}

} // namespace zanto
