#ifndef ZANTO_VISUAL_INTERNAL_TEXT_SCANNER_H
#define ZANTO_VISUAL_INTERNAL_TEXT_SCANNER_H

#include <cstddef>

namespace zanto {

/// Walks a zero-terminated text with the matching rules of C formatted input
/// (a blank matches any run of white space, numbers skip leading white space),
/// without copying the text and without ever reading past its terminating zero.
class TextScanner {
public:
  explicit TextScanner(const char *text) : pos_(text) {}

  const char *position() const { return pos_; }
  char peek() const { return *pos_; }
  bool atEnd() const { return *pos_ == '\0'; }

  /// Skips any run of white space, also none.
  void skipSpaces();
  /// Consumes `word` when the text continues with exactly these characters.
  bool skipLiteral(const char *word);
  /// Moves to the next `c`; at the end of the text returns false.
  bool moveTo(char c);
  /// Moves just past the next `c`; at the end of the text returns false.
  bool movePast(char c);
  /// Skips every `c` right at the current position.
  void skipRunOf(char c);
  /// Skips the rest of a token: up to white space, ')' or the end.
  void skipToken();

  /// Reads a finite decimal number after optional white space.
  bool readDouble(double &value);
  /// Reads a decimal integer after optional white space.
  bool readInt(int &value);
  /// Reads 1 to capacity - 1 characters other than a space into `buffer`,
  /// zero-terminated.
  bool readWord(char *buffer, std::size_t capacity);
  /// The longest decimal number at the current position, 0 when there is
  /// none or it is not finite.
  double readDecimalPrefix();

private:
  const char *pos_;
};

} // namespace zanto

#endif
