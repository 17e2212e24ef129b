/*
 * Reads an XPM file into its quoted strings and checks them against what TeamGraphic::buildFromXpm
 * accepts. read loads at most MAX_FILE_BYTES bytes and passes the content to parse. parse pulls
 * the string literals out from around comments, then checkImage checks the values line, the size,
 * the color lines and the pixel lines in that order, stopping at the first problem. Every failure
 * goes through fail, which empties lines_ and keeps the words in problem_text_, so lines_ holds
 * strings only after a read without a problem.
 */
#include "zanto/graphic/xpm_file.h"

#include "zanto/graphic/team_graphic.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace zanto {

namespace {

// Deleter for the unique_ptr in read, so each return from read closes the file; unique_ptr never
// calls it for a null pointer.
struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};

std::string quoted(const std::string &text) {
  return "\"" + text + "\"";
}

/// Why the size is not one a team graphic takes; empty when it is.
std::string unsupportedSize(int width, int height, int nr_colors, int cpp) {
  const int tile = TeamGraphic::TILE_SIZE;
  std::ostringstream os;
  // Names only the first failing limit, in the order width, height, colors, cpp. The tests match
  // TeamGraphic's own size check, so a size passing here passes buildFromXpm. A 20 x 8 image gives
  // "the width 20 is not a multiple of 8 up to 256".
  if (width % tile != 0 || width > TeamGraphic::MAX_WIDTH) {
    os << "the width " << width << " is not a multiple of " << tile << " up to "
       << TeamGraphic::MAX_WIDTH;
  } else if (height % tile != 0 || height > TeamGraphic::MAX_HEIGHT) {
    os << "the height " << height << " is not a multiple of " << tile << " up to "
       << TeamGraphic::MAX_HEIGHT;
  } else if (nr_colors > TeamGraphic::MAX_COLOR) {
    os << nr_colors << " colors are more than " << TeamGraphic::MAX_COLOR;
  } else if (cpp != 1) {
    os << cpp << " characters per pixel; a team graphic takes 1";
  }
  return os.str();
}

} // namespace

XpmFile::Problem XpmFile::read(const std::string &path) {
  // Cleared first so that a failed read leaves no lines from an earlier one.
  lines_.clear();
  problem_text_.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return fail(Problem::CannotOpen, std::string("cannot be opened: ") + std::strerror(errno));
  }
  std::string content;
  char buffer[4096];
  std::size_t n = 0;
  // The limit is checked after each 4096-byte chunk: a file of exactly 1048576 bytes passes, and
  // one byte more fails.
  while ((n = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
    content.append(buffer, n);
    if (static_cast<long>(content.size()) > MAX_FILE_BYTES) {
      return fail(Problem::TooLarge, "is larger than " + std::to_string(MAX_FILE_BYTES) +
                                         " bytes, too large for a team logo");
    }
  }
  // fread returns 0 both at end of file and on error; ferror tells the two apart.
  if (std::ferror(file.get())) {
    return fail(Problem::CannotOpen, std::string("cannot be read: ") + std::strerror(errno));
  }
  return parse(content);
}

XpmFile::Problem XpmFile::parse(const std::string &content) {
  // Cleared here too, since parse can be called without read.
  lines_.clear();
  problem_text_.clear();
  const Problem problem = extractStrings(content);
  if (problem != Problem::None) {
    return problem;
  }
  return checkImage();
}

std::vector<const char *> XpmFile::lineArray() const {
  std::vector<const char *> array;
  for (const std::string &line : lines_) {
    array.push_back(line.c_str());
  }
  // For an empty lines_ the array holds only the null pointer.
  array.push_back(nullptr);
  return array;
}

// The file is C source; only the string literals carry the image, and comments may hold
// quotes of their own. XPM strings have no escapes, so a string runs to the next quote.
XpmFile::Problem XpmFile::extractStrings(const std::string &content) {
  // Counts newlines from 1 so that the messages can name the file line.
  int file_line = 1;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c == '\n') {
      ++file_line;
      ++i;
    } else if (content.compare(i, 2, "/*") == 0) {
      const std::size_t end = content.find("*/", i + 2);
      if (end == std::string::npos) {
        return fail(Problem::UnterminatedText,
                    "line " + std::to_string(file_line) + ": a comment is never closed");
      }
      // Newlines inside the comment still count, so later messages keep the right line.
      for (std::size_t k = i; k < end; ++k) {
        file_line += content[k] == '\n';
      }
      i = end + 2;
    } else if (content.compare(i, 2, "//") == 0) {
      // The newline itself is left for the first branch, which counts it.
      i = content.find('\n', i);
      i = i == std::string::npos ? content.size() : i;
    } else if (c == '"') {
      // A string ends at the next quote; a newline reached first means the string is not closed.
      const std::size_t end = content.find_first_of("\"\n", i + 1);
      if (end == std::string::npos || content[end] != '"') {
        return fail(Problem::UnterminatedText,
                    "line " + std::to_string(file_line) + ": a string is never closed");
      }
      // Stored without its quotes; "" stores an empty line.
      lines_.push_back(content.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // Anything outside comments and strings, such as the array's declaration, braces and commas,
      // is skipped.
      ++i;
    }
  }
  return Problem::None;
}

XpmFile::Problem XpmFile::checkImage() {
  if (lines_.empty()) {
    return fail(Problem::NoValuesLine, "holds no XPM image: no quoted lines");
  }
  int width = 0, height = 0, nr_colors = 0, cpp = 0;
  // The same test that buildFromXpm applies to its values line.
  if (std::sscanf(lines_[0].c_str(), " %d %d %d %d ", &width, &height, &nr_colors, &cpp) != 4 ||
      width <= 0 || height <= 0 || nr_colors <= 0 || cpp <= 0) {
    return fail(Problem::BadValuesLine, "the values line " + quoted(lines_[0]) +
                                            " is not four positive numbers: width, height, "
                                            "colors, characters per pixel");
  }
  const std::string size_problem = unsupportedSize(width, height, nr_colors, cpp);
  if (!size_problem.empty()) {
    return fail(Problem::UnsupportedSize, size_problem);
  }
  // checkColorLines collects each color line's pixel character so that checkPixelLines can test
  // every pixel against them.
  std::string pixel_chars;
  const Problem color_problem = checkColorLines(nr_colors, pixel_chars);
  if (color_problem != Problem::None) {
    return color_problem;
  }
  return checkPixelLines(width, height, nr_colors, pixel_chars);
}

XpmFile::Problem XpmFile::checkColorLines(int nr_colors, std::string &pixel_chars) {
  // Counts the lines after the values line; the first nr_colors of them are the color lines.
  const int present = static_cast<int>(lines_.size()) - 1;
  if (present < nr_colors) {
    return fail(Problem::MissingColorLine, "the values line announces " +
                                               std::to_string(nr_colors) + " colors, but only " +
                                               std::to_string(present) + " lines follow it");
  }
  for (int i = 1; i <= nr_colors; ++i) {
    const std::string &line = lines_[i];
    // One pixel character, then blanks, then the color's key and value.
    const std::size_t value = line.find_first_not_of(" \t", 1);
    // "a c #FF0000" passes: 'a' is the pixel character, a blank follows, and value is 2. "ab c"
    // fails on the 'b', and "a  " fails because value is npos.
    if (line.size() < 3 || (line[1] != ' ' && line[1] != '\t') || value == std::string::npos) {
      return fail(Problem::BadColorLine, "color line " + std::to_string(i) + " " + quoted(line) +
                                             " is not a pixel character, a blank and a color");
    }
    pixel_chars += line[0];
  }
  return Problem::None;
}

XpmFile::Problem XpmFile::checkPixelLines(int width, int height, int nr_colors,
                                          const std::string &pixel_chars) {
  // With 2 colors and 8 rows, lines_ needs at least 11 entries; lines after the last pixel line
  // are not checked.
  const int present = static_cast<int>(lines_.size()) - 1 - nr_colors;
  if (present < height) {
    return fail(Problem::MissingPixelLine, "the image is " + std::to_string(height) +
                                               " pixels high, but only " + std::to_string(present) +
                                               " pixel lines follow");
  }
  for (int row = 1; row <= height; ++row) {
    const std::string &line = lines_[nr_colors + row];
    if (static_cast<int>(line.size()) != width) {
      return fail(Problem::BadPixelLine, "pixel line " + std::to_string(row) + " has " +
                                             std::to_string(line.size()) + " characters, not " +
                                             std::to_string(width));
    }
    // Finds the first character that no color line defines; pixel_chars holds at least one
    // character, since nr_colors is at least 1.
    const std::size_t undefined = line.find_first_not_of(pixel_chars);
    if (undefined != std::string::npos) {
      return fail(Problem::UndefinedPixel, "pixel line " + std::to_string(row) + " uses '" +
                                               line[undefined] + "', which no color line defines");
    }
  }
  return Problem::None;
}

XpmFile::Problem XpmFile::fail(Problem problem, const std::string &text) {
  // lines_ is emptied so that a failed read never leaves a partly checked image.
  lines_.clear();
  problem_text_ = text;
  return problem;
}

} // namespace zanto
