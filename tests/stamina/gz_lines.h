#ifndef ZANTO_TESTS_STAMINA_GZ_LINES_H
#define ZANTO_TESTS_STAMINA_GZ_LINES_H

#include <string>
#include <vector>

namespace zanto {
namespace test {

/// Every line of a gzip file (or of a plain one), without the line ends;
/// empty when the file cannot be read.
std::vector<std::string> readGzipLines(const std::string &path);

} // namespace test
} // namespace zanto

#endif
