/*
 * Redirects std::cout and std::cerr into one string stream while the object lives, then checks
 * that the collected text holds only printable ASCII and newlines.
 */
#include "captured_streams.h"

#include <iostream>

CapturedStreams::CapturedStreams()
    : out_(std::cout.rdbuf(text_.rdbuf())), err_(std::cerr.rdbuf(text_.rdbuf())) {}

CapturedStreams::~CapturedStreams() {
  std::cout.rdbuf(out_);
  std::cerr.rdbuf(err_);
}

bool CapturedStreams::onlyPrintableLines() const {
  for (const char c : text_.str()) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte != '\n' && (byte < 0x20 || byte > 0x7e)) {
      return false;
    }
  }
  return true;
}
