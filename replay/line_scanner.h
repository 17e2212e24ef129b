#ifndef REPLAY_LINE_SCANNER_H
#define REPLAY_LINE_SCANNER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

/// Reads the parts of one line of a log in order: words, numbers,
/// parentheses and quoted strings, each after any blanks. A read that fails
/// leaves the position where it was, so the caller can say what stood there.
class LineScanner {
public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  /// The next character after blanks, '\0' at the end.
  char peek();
  bool atEnd() { return peek() == '\0'; }
  /// Takes c when it is the next character after blanks.
  bool take(char c);
  /// Takes text when it comes next after blanks.
  bool take(std::string_view text);
  /// A run of characters up to a blank, a parenthesis or a quote.
  bool word(std::string_view &out);
  /// A finite decimal number.
  bool number(double &out);
  bool integer(long &out);
  /// A number written "0x..." in hexadecimal.
  bool hex(unsigned long &out);
  /// A double-quoted string without quotes inside; out is what is between them.
  bool quoted(std::string_view &out);
  /// Skips one parenthesised group with all the groups inside it.
  bool skipGroup();

  /// The word that starts at the position (for an error message).
  std::string_view nextWord();
  std::string_view rest() const { return line_.substr(at_); }

private:
  void skipBlanks();

  std::string_view line_;
  std::size_t at_ = 0;
};

/// A text as an error line may show it: bytes outside printable ASCII as
/// \xHH, and cut after max bytes.
std::string printable(std::string_view text, std::size_t max = 60);

/// Takes the first line off `text`: what stands before its first '\n' (a
/// '\r' before it left out), or all of it when there is none; `complete`
/// tells which.
std::string_view takeLine(std::string_view &text, bool &complete);

/// Every line of `text` as takeLine gives them.
std::vector<std::string> splitLines(std::string_view text);

} // namespace replay

#endif
