/*
 * Tests that XpmFile pulls the quoted lines out of XPM C source, refuses a malformed image with a
 * Problem code and a readable text, and reads such source from a file. A parsed result is handed
 * to TeamGraphic::buildFromXpm through lineArray. The helpers xpmSource and twoTileImage build one
 * valid 16 by 8 image. The bad-image table then damages it one line at a time with `with` and
 * `without`, so each case differs from a good image by a single change. Every refusal must also
 * leave lines() empty.
 */
#include "zanto/graphic/xpm_file.h"

#include "zanto/graphic/team_graphic.h"

#include "support/recording_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// An XPM file as image programs write it: C source around the quoted lines.
std::string xpmSource(const std::vector<std::string> &lines) {
  // Each line is quoted, and a comma follows every line but the last. For {"a", "b"} the body is
  // "\"a\",\n\"b\"\n", and the closing "};" follows it.
  std::string text = "/* XPM */\nstatic char *logo[] = {\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += "\"" + lines[i] + "\"" + (i + 1 < lines.size() ? ",\n" : "\n");
  }
  return text + "};\n";
}

/// 16 x 8 pixels, two colors: '.' and '#'.
std::vector<std::string> twoTileImage() {
  // The values line gives width, height, colors and characters per pixel. Then come two color
  // lines and eight pixel lines, 11 lines in all. Index 0 is the values line, 1 and 2 are the
  // color lines, and 3 to 10 are pixel rows 1 to 8.
  std::vector<std::string> lines = {"16 8 2 1", ". c #000000", "# c #FFFFFF"};
  for (int row = 0; row < 8; ++row) {
    // The first row is eight '.' then eight '#', so the 16 columns split into two 8 by 8 tiles.
    lines.push_back(row == 0 ? "........########" : "................");
  }
  return lines;
}

std::string writeFile(const std::string &name, const std::string &content) {
  // Named after the process too: test cases may run in parallel processes.
  const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// One refusal case: `name` becomes the test name suffix, `problem` is the expected code, and
// `text` only has to appear somewhere in problemText().
struct BadImage {
  const char *name;
  std::string source;
  XpmFile::Problem problem;
  const char *text;
};

// One suite for the file: bad images run over a table of cases.
class XpmFileTest : public testing::TestWithParam<BadImage> {};

// The source mixes a line comment and a block comment that both contain quotes, and puts several
// strings on one line. Only strings outside comments count as lines.
TEST_F(XpmFileTest, ReadsTheQuotedLinesAroundCommentsAndBuildsAGraphicSilently) {
  const std::string source = "/* XPM */\n"
                             "// a \"quoted\" word in a line comment\n"
                             "static const char *logo[] = {\n"
                             "/* columns rows colors \"chars\" per pixel */\n"
                             "\"16 8 2 1\",\n"
                             "\". c #000000\", \"# c None\",\n"
                             "\"########........\",\n"
                             "\"................\", \"................\", \"................\",\n"
                             "\"................\", \"................\", \"................\",\n"
                             "\"...............#\"};\n";
  XpmFile file;
  ASSERT_EQ(XpmFile::Problem::None, file.parse(source)) << file.problemText();
  EXPECT_THAT(file.problemText(), IsEmpty());
  // 11 lines = 1 values line + 2 color lines + 8 pixel rows, in source order whatever their
  // layout.
  ASSERT_EQ(11u, file.lines().size());
  EXPECT_EQ("16 8 2 1", file.lines()[0]);
  EXPECT_EQ("# c None", file.lines()[2]);
  EXPECT_EQ("...............#", file.lines()[10]);

  const std::vector<const char *> array = file.lineArray();
  // lineArray holds one pointer per line plus a trailing null, the form buildFromXpm takes.
  ASSERT_EQ(12u, array.size());
  EXPECT_EQ(nullptr, array.back());
  TeamGraphic graphic;
  zanto_test::RecordingSink sink;
  graphic.setReporter(Reporter(sink));
  EXPECT_TRUE(graphic.buildFromXpm(array.data()));
  EXPECT_THAT(sink.reports, IsEmpty());
  // 16 by 8 pixels in 8 by 8 tiles gives 2 tiles, and a clean build puts nothing into the sink.
  EXPECT_EQ(2u, graphic.tiles().size());
}

std::vector<std::string> with(std::vector<std::string> lines, std::size_t index,
                              const std::string &line) {
  lines[index] = line;
  return lines;
}

std::vector<std::string> without(std::vector<std::string> lines, std::size_t from) {
  lines.resize(from);
  return lines;
}

TEST_P(XpmFileTest, BadImageIsRefusedWithItsReason) {
  XpmFile file;
  EXPECT_EQ(GetParam().problem, file.parse(GetParam().source));
  EXPECT_THAT(file.problemText(), HasSubstr(GetParam().text));
  // A refused parse keeps none of the lines it may have collected before the fault.
  EXPECT_THAT(file.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    BadImage, XpmFileTest,
    testing::Values(
        BadImage{"NoStrings", "/* XPM */\nnot an image\n", XpmFile::Problem::NoValuesLine,
                 "no quoted lines"},
        BadImage{"UnclosedString", "/* XPM */\n\"16 8 2 1\",\n\". c #000000\n\"",
                 XpmFile::Problem::UnterminatedText, "line 3: a string is never closed"},
        BadImage{"UnclosedComment", xpmSource(twoTileImage()) + "/* trailing",
                 XpmFile::Problem::UnterminatedText, "line 15: a comment is never closed"},
        BadImage{"ThreeValues", xpmSource(with(twoTileImage(), 0, "16 8 2")),
                 XpmFile::Problem::BadValuesLine, "values line \"16 8 2\""},
        BadImage{"ZeroWidth", xpmSource(with(twoTileImage(), 0, "0 8 2 1")),
                 XpmFile::Problem::BadValuesLine, "four positive numbers"},
        BadImage{"WidthNotOfEight", xpmSource(with(twoTileImage(), 0, "12 8 2 1")),
                 XpmFile::Problem::UnsupportedSize, "the width 12 is not a multiple of 8"},
        BadImage{"TooWide", xpmSource(with(twoTileImage(), 0, "264 8 2 1")),
                 XpmFile::Problem::UnsupportedSize, "width 264"},
        BadImage{"TooHigh", xpmSource(with(twoTileImage(), 0, "16 72 2 1")),
                 XpmFile::Problem::UnsupportedSize, "height 72"},
        BadImage{"TooManyColors", xpmSource(with(twoTileImage(), 0, "16 8 257 1")),
                 XpmFile::Problem::UnsupportedSize, "257 colors"},
        BadImage{"TwoCharactersPerPixel", xpmSource(with(twoTileImage(), 0, "16 8 2 2")),
                 XpmFile::Problem::UnsupportedSize, "2 characters per pixel"},
        BadImage{"ColorLineMissing", xpmSource(without(twoTileImage(), 2)),
                 XpmFile::Problem::MissingColorLine, "announces 2 colors, but only 1"},
        BadImage{"ColorLineWithoutBlank", xpmSource(with(twoTileImage(), 2, "#c#FFFFFF")),
                 XpmFile::Problem::BadColorLine, "color line 2 \"#c#FFFFFF\""},
        BadImage{"PixelLineMissing", xpmSource(without(twoTileImage(), 10)),
                 XpmFile::Problem::MissingPixelLine, "8 pixels high, but only 7"},
        BadImage{"ShortPixelLine", xpmSource(with(twoTileImage(), 5, "...............")),
                 XpmFile::Problem::BadPixelLine, "pixel line 3 has 15 characters, not 16"},
        BadImage{"UndefinedPixel", xpmSource(with(twoTileImage(), 4, "......x.........")),
                 XpmFile::Problem::UndefinedPixel, "pixel line 2 uses 'x'"}),
    [](const testing::TestParamInfo<BadImage> &param_info) {
      // Names each instance by its `name`, e.g.
      // BadImage/XpmFileTest.BadImageIsRefusedWithItsReason/ZeroWidth.
      return std::string(param_info.param.name);
    });

// A missing path and a directory both give CannotOpen, but the text tells them apart with the
// system's own error words.
TEST_F(XpmFileTest, FilesThatCannotBeReadAreNamedByTheirReason) {
  XpmFile file;
  EXPECT_EQ(XpmFile::Problem::CannotOpen,
            file.read(testing::TempDir() + std::to_string(::getpid()) + "_no_such_logo.xpm"));
  EXPECT_EQ("cannot be opened: No such file or directory", file.problemText());

  EXPECT_EQ(XpmFile::Problem::CannotOpen, file.read(testing::TempDir()));
  EXPECT_EQ("cannot be read: Is a directory", file.problemText());

  // One byte over MAX_FILE_BYTES is enough to be refused as too large.
  const std::string huge =
      writeFile("huge_logo.xpm", std::string(XpmFile::MAX_FILE_BYTES + 1, ' '));
  EXPECT_EQ(XpmFile::Problem::TooLarge, file.read(huge));
  EXPECT_THAT(file.problemText(), HasSubstr("too large"));
  std::remove(huge.c_str());
}

// The failed read comes first, so the later good read must clear its problem text and hold exactly
// the file's 11 lines.
TEST_F(XpmFileTest, ReadsAFileAndReplacesWhatAnEarlierReadFound) {
  const std::string path = writeFile("two_tile_logo.xpm", xpmSource(twoTileImage()));
  XpmFile file;
  ASSERT_EQ(XpmFile::Problem::CannotOpen, file.read(path + ".missing"));
  ASSERT_EQ(XpmFile::Problem::None, file.read(path));
  EXPECT_THAT(file.problemText(), IsEmpty());
  EXPECT_EQ(twoTileImage(), file.lines());
  std::remove(path.c_str());
}

// ZANTO_FIXTURES_DIR is supplied by the build, and the logo sits two directories above it.
TEST_F(XpmFileTest, TheTeamsLogoFillsWholeTiles) {
  XpmFile file;
  ASSERT_EQ(XpmFile::Problem::None, file.read(ZANTO_FIXTURES_DIR "/../../team/logo.xpm"))
      << file.problemText();
  TeamGraphic graphic;
  ASSERT_TRUE(graphic.buildFromXpm(file.lineArray().data()));
  // 64 by 32 pixels make 8 by 4 = 32 tiles of 8 by 8.
  EXPECT_EQ(64, graphic.width());
  EXPECT_EQ(32, graphic.height());
  EXPECT_EQ(32u, graphic.tiles().size());
  // 7 and 3 are the largest indices among 8 tile columns and 4 tile rows.
  EXPECT_THAT(graphic.findTile(7, 3)->rows(), testing::SizeIs(8));
}

} // namespace
} // namespace zanto
