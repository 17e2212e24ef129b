#ifndef ZANTO_RULES_INTERNAL_POSITIONAL_READER_H
#define ZANTO_RULES_INTERNAL_POSITIONAL_READER_H

#include <sstream>
#include <string>

namespace zanto {

/// Reads the blank-separated values of an old-format parameter message one by
/// one. After the first value that cannot be read every further read does
/// nothing, and no target is ever touched by a failed read: a plain stream
/// extraction would store 0 into it.
class PositionalReader {
public:
  explicit PositionalReader(const char *text);

  /// Reads one word (such as the message's opening token) and drops it.
  void skipWord();
  void read(double &value);
  void read(int &value);
  /// A flag is written as an integer; anything but 0 counts as true.
  void readFlag(bool &flag);

  /// True while no read failed and the end of the text was not reached.
  bool good() const { return stream_.good(); }
  /// True when every read so far succeeded.
  bool succeeded() const { return !stream_.fail(); }

private:
  std::istringstream stream_;
};

} // namespace zanto

#endif
