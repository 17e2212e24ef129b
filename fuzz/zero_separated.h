#ifndef ZANTO_FUZZ_ZERO_SEPARATED_H
#define ZANTO_FUZZ_ZERO_SEPARATED_H

#include <string>
#include <vector>

/// The texts of an input that holds several, each ended by a zero byte as the
/// server ends its datagrams (the last one may end without).
std::vector<std::string> zeroSeparated(const std::string &input);

#endif
