#ifndef ZANTO_GRAPHIC_XPM_FILE_H
#define ZANTO_GRAPHIC_XPM_FILE_H

#include <string>
#include <vector>

namespace zanto {

/// An XPM image file, such as a team logo, read for a team graphic. The file is C source: an
/// array of double-quoted strings (the values line "WIDTH HEIGHT COLORS CHARS_PER_PIXEL", the
/// color lines, then the pixel lines), with comments around them. The image is checked
/// against everything a team graphic needs, so that a file read without a problem always
/// builds one (TeamGraphic::buildFromXpm with lineArray()).
class XpmFile {
public:
  enum class Problem {
    None,
    CannotOpen,
    TooLarge,
    UnterminatedText,
    NoValuesLine,
    BadValuesLine,
    UnsupportedSize,
    MissingColorLine,
    BadColorLine,
    MissingPixelLine,
    BadPixelLine,
    UndefinedPixel,
  };

  /// Larger files are refused before they are read: an image of at most 256 x 64 pixels
  /// with at most 256 colors fits well within this.
  static constexpr long MAX_FILE_BYTES = 1L << 20;

  /// Reads and checks the file.
  Problem read(const std::string &path);
  /// Reads and checks a file's content.
  Problem parse(const std::string &content);

  /// The quoted strings of the image, in order.
  const std::vector<std::string> &lines() const { return lines_; }
  /// The lines as TeamGraphic::buildFromXpm takes them; the array ends with a null pointer.
  /// Valid while this object is unchanged.
  std::vector<const char *> lineArray() const;

  /// What the last read found wrong, in words, naming the line or the value; empty when
  /// nothing was.
  const std::string &problemText() const { return problem_text_; }

private:
  Problem extractStrings(const std::string &content);
  Problem checkImage();
  Problem checkColorLines(int nr_colors, std::string &pixel_chars);
  Problem checkPixelLines(int width, int height, int nr_colors, const std::string &pixel_chars);
  Problem fail(Problem problem, const std::string &text);

  std::vector<std::string> lines_;
  std::string problem_text_;
};

} // namespace zanto

#endif
