#ifndef ZANTO_SUPPORT_CAPTURED_OUTPUT_H
#define ZANTO_SUPPORT_CAPTURED_OUTPUT_H

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace support {

/// What one action wrote on both standard streams, at the file-descriptor
/// level, so printf-style output is caught as well as stream output.
struct CapturedOutput {
  std::string out;
  std::string err;
};

template <typename Action> CapturedOutput captureOutput(Action action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  action();
  CapturedOutput output;
  output.out = testing::internal::GetCapturedStdout();
  output.err = testing::internal::GetCapturedStderr();
  return output;
}

} // namespace support
} // namespace zanto

#endif
