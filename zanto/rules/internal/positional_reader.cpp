/*
 * Wraps a string stream so that a failed extraction leaves its target unchanged.
 */
#include "zanto/rules/internal/positional_reader.h"

namespace zanto {

// A null text reads as empty, so the first read fails.
PositionalReader::PositionalReader(const char *text) : stream_(text ? text : "") {}

void PositionalReader::skipWord() {
  std::string word;
  stream_ >> word;
}

void PositionalReader::read(double &value) {
  double read_value = 0.0;
  if (stream_ >> read_value) {
    value = read_value;
  }
}

void PositionalReader::read(int &value) {
  int read_value = 0;
  if (stream_ >> read_value) {
    value = read_value;
  }
}

void PositionalReader::readFlag(bool &flag) {
  int read_value = 0;
  if (stream_ >> read_value) {
    // For example, 2 sets the flag true and 0 sets it false; a word such as "x" leaves the flag as
    // it was and stops every later read.
    flag = (read_value != 0);
  }
}

} // namespace zanto
