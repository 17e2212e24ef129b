/*
 * Splits at each zero byte. A final zero adds no empty text, but two zeros in a row yield an empty
 * one.
 */
#include "zero_separated.h"

std::vector<std::string> zeroSeparated(const std::string &input) {
  std::vector<std::string> texts;
  std::string::size_type start = 0;
  while (start < input.size()) {
    std::string::size_type end = input.find('\0', start);
    if (end == std::string::npos) {
      end = input.size();
    }
    texts.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}
