/*
 * Checks TeamGraphic, which holds an image cut into 8 x 8 tiles keyed by (x, y) tile index, with
 * color lines shared between the graphic and its tiles. buildFromXpm cuts a whole XPM image, and
 * readTileMessage adds one tile from a team_graphic_l message, growing width and height to cover
 * it. Each tile prints in a quoted text form that readTileMessage reads back. Failures go to the
 * Reporter given to setReporter, here a RecordingSink the fixture drains, and must leave the tiles
 * as they were.
 */
#include "zanto/graphic/team_graphic.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

// 16 x 8 pixels: the left tile uses only '.', the right one both colors.
const char *const TWO_TILE_XPM[] = {"16 8 2 1",         ". c #000000",      "# c #FFFFFF",
                                    "........##......", "........#.......", "........#.......",
                                    "................", "................", "................",
                                    "................", "........#......."};

// The tile's printed text form, the part that goes inside a tile message.
std::string tileText(const XpmTile &tile) {
  std::ostringstream os;
  os << tile;
  return os.str();
}

// Wraps a tile body as a left-side message with tile index x and y.
std::string tileMessage(int x, int y, const std::string &body) {
  return "(team_graphic_l (" + std::to_string(x) + " " + std::to_string(y) + " " + body + "))";
}

// A valid one-color 8 x 8 tile whose every pixel uses '.', where color is the whole color line.
std::string plainTileBody(const std::string &color) {
  std::string body = "\"8 8 1 1\" \"" + color + "\"";
  for (int r = 0; r < 8; ++r) {
    body += " \"........\"";
  }
  return body;
}

struct BadXpmCase {
  const char *name;
  std::vector<const char *> lines; // ended by a null pointer below
  const char *report;
};

// One suite for the graphic: bad images run over a table of cases; every
// report is recorded.
class TeamGraphicTest : public ::testing::TestWithParam<BadXpmCase> {
protected:
  // The reports since the last call, each an error, as they would be printed,
  // each followed by a line end.
  std::string reported() {
    // Each report is checked to be an error and formatted with its line end; clearing the sink
    // keeps one case's reports out of the next.
    std::string text;
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
      text += formatReport(report) + "\n";
    }
    sink_.reports.clear();
    return text;
  }

  zanto_test::RecordingSink sink_;
};

TEST_F(TeamGraphicTest, NewGraphicIsEmpty) {
  TeamGraphic graphic;
  EXPECT_EQ(0, graphic.width());
  EXPECT_EQ(0, graphic.height());
  // An empty graphic still has one character per pixel and finds no tile.
  EXPECT_EQ(1, graphic.cpp());
  EXPECT_TRUE(graphic.colors().empty());
  EXPECT_TRUE(graphic.tiles().empty());
  EXPECT_FALSE(graphic.findTile(0, 0));
}

TEST_F(TeamGraphicTest, BuildCutsImageIntoTilesWithTheColorsEachUses) {
  TeamGraphic graphic;
  // The XPM header gives width 16, height 8, two colors and one character per pixel, followed by
  // the color lines and 8 pixel rows.
  ASSERT_TRUE(graphic.buildFromXpm(TWO_TILE_XPM));
  EXPECT_EQ(16, graphic.width());
  EXPECT_EQ(8, graphic.height());
  ASSERT_EQ(2u, graphic.colors().size());
  ASSERT_EQ(2u, graphic.tiles().size());

  // Indexes count tiles, not pixels: 16 pixels wide gives x 0 and 1, and 8 high gives only y 0.
  TeamGraphic::ConstTilePtr left = graphic.findTile(0, 0);
  TeamGraphic::ConstTilePtr right = graphic.findTile(1, 0);
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(graphic.findTile(0, 1));

  ASSERT_EQ(1u, left->colors().size());
  // Tiles hold the graphic's own color objects, compared by address; the left tile lists only the
  // color its pixels use.
  EXPECT_EQ(graphic.colors()[0].get(), left->colors()[0].get());
  ASSERT_EQ(2u, right->colors().size());
  EXPECT_EQ(graphic.colors()[0].get(), right->colors()[0].get());
  EXPECT_EQ(graphic.colors()[1].get(), right->colors()[1].get());

  EXPECT_EQ("........", left->rows()[0]);
  EXPECT_EQ("##......", right->rows()[0]);
  EXPECT_EQ("#.......", right->rows()[7]);
  EXPECT_EQ(8, right->width());
  EXPECT_EQ(8, right->height());
}

TEST_F(TeamGraphicTest, TileTextFormQuotesValuesColorsAndRows) {
  TeamGraphic graphic;
  ASSERT_TRUE(graphic.buildFromXpm(TWO_TILE_XPM));
  // The tile's header counts only the colors it uses, and its rows are the right half of each
  // image row.
  EXPECT_EQ("\"8 8 2 1\" \". c #000000\" \"# c #FFFFFF\" \"##......\" \"#.......\" \"#.......\" "
            "\"........\" \"........\" \"........\" \"........\" \"#.......\"",
            tileText(*graphic.findTile(1, 0)));
}

TEST_F(TeamGraphicTest, TileTextReadsBackAsTheSameTile) {
  TeamGraphic source;
  ASSERT_TRUE(source.buildFromXpm(TWO_TILE_XPM));
  TeamGraphic copy;
  for (const TeamGraphic::TileMap::value_type &entry : source.tiles()) {
    const std::string message =
        tileMessage(entry.first.first, entry.first.second, tileText(*entry.second));
    ASSERT_TRUE(copy.readTileMessage(message.c_str())) << message;
  }
  ASSERT_EQ(source.tiles().size(), copy.tiles().size());
  for (const TeamGraphic::TileMap::value_type &entry : source.tiles()) {
    TeamGraphic::ConstTilePtr read = copy.findTile(entry.first.first, entry.first.second);
    ASSERT_TRUE(read);
    EXPECT_EQ(tileText(*entry.second), tileText(*read));
  }
  EXPECT_EQ(2u, copy.colors().size());
  // The copy's size comes from the tile indexes alone: tiles at x 0 and 1 give width 16.
  EXPECT_EQ(16, copy.width());
  EXPECT_EQ(8, copy.height());
}

TEST_P(TeamGraphicTest, BadXpmIsRefusedWithItsReportAndLeavesGraphicAsItWas) {
  TeamGraphic graphic;
  graphic.setReporter(Reporter(sink_));
  ASSERT_TRUE(graphic.buildFromXpm(TWO_TILE_XPM));
  std::vector<const char *> lines = GetParam().lines;
  // The null pointer marks the end of the lines, as in TWO_TILE_XPM's array.
  lines.push_back(nullptr);

  EXPECT_FALSE(graphic.buildFromXpm(lines.data()));
  // One report, which may span lines, as it would be printed.
  EXPECT_EQ(1u, sink_.reports.size());
  const std::string printed = reported();
  // find returning 0 means the printed report begins with the expected text.
  EXPECT_EQ(0u, printed.find(GetParam().report)) << printed;

  // The failed build leaves the graphic built from TWO_TILE_XPM unchanged.
  EXPECT_EQ(16, graphic.width());
  EXPECT_EQ(2u, graphic.tiles().size());
  EXPECT_EQ(2u, graphic.colors().size());
}

const char *const ROW8 = "........";

// Limits exercised: width a multiple of 8 and at most 256, height a multiple of 8 and at most 64,
// at most 256 colors, one character per pixel; 264 is a multiple of 8 but too wide, and 72 too
// high.
INSTANTIATE_TEST_SUITE_P(
    BadXpm, TeamGraphicTest,
    ::testing::Values(
        BadXpmCase{"HeaderNotNumbers", {"8 8 x 1"}, "Illegal xpm header line [8 8 x 1]"},
        BadXpmCase{"HeaderZeroWidth", {"0 8 1 1"}, "Illegal xpm header line [0 8 1 1]"},
        BadXpmCase{"HeaderMissing", {}, "Illegal xpm header line []"},
        BadXpmCase{"WidthNotMultipleOf8", {"12 8 1 1"}, "Unsupported xpm data. \n  width=12"},
        BadXpmCase{"TooWide", {"264 8 1 1"}, "Unsupported xpm data. \n  width=264"},
        BadXpmCase{"TooHigh", {"8 72 1 1"}, "Unsupported xpm data. \n  width=8 height=72"},
        BadXpmCase{"TwoCharsPerPixel", {"8 8 1 2"}, "Unsupported xpm data."},
        BadXpmCase{"TooManyColors", {"8 8 257 1"}, "Unsupported xpm data."},
        BadXpmCase{"ColorLineMissing",
                   {"8 8 2 1", ". c #000000"},
                   "Illegal xpm data. The number of color is not valid.\n"},
        BadXpmCase{"PixelLineShort",
                   {"16 8 1 1", ". c #000000", "...............", "................",
                    "................", "................", "................", "................",
                    "................", "................"},
                   "Illegal xpm data format.\n"},
        BadXpmCase{"PixelLineMissing",
                   {"8 8 1 1", ". c #000000", ROW8, ROW8, ROW8, ROW8, ROW8, ROW8, ROW8},
                   "Illegal xpm data format.\n"}),
    [](const ::testing::TestParamInfo<BadXpmCase> &param_info) {
      // Names each instantiated test after its case.
      return std::string(param_info.param.name);
    });

TEST_F(TeamGraphicTest, UnsupportedSizeReportNamesEveryLimit) {
  const char *const xpm[] = {"12 8 1 2", nullptr};
  TeamGraphic graphic;
  graphic.setReporter(Reporter(sink_));
  EXPECT_FALSE(graphic.buildFromXpm(xpm));
  // With several limits broken at once, the report still lists the values and every limit, word
  // for word.
  EXPECT_EQ("Unsupported xpm data. \n  width=12 height=8 nr_colors=1 cpp=2\n"
            "  Width must be 8 x N and less then equal 256\n"
            "  Height must be 8 x N and less then equel 64\n"
            "  The number of color must be less than equal 256\n"
            "  And, characters per pixel must be 1.\n",
            reported());
}

TEST_F(TeamGraphicTest, TileMessageAtLastIndexRaisesSize) {
  TeamGraphic graphic;
  // Index (31, 7) is the last allowed: the graphic grows to (31 + 1) * 8 = 256 wide by (7 + 1) * 8
  // = 64 high.
  ASSERT_TRUE(graphic.readTileMessage(tileMessage(31, 7, plainTileBody(". c black")).c_str()));
  EXPECT_EQ(256, graphic.width());
  EXPECT_EQ(64, graphic.height());
  TeamGraphic::ConstTilePtr tile = graphic.findTile(31, 7);
  ASSERT_TRUE(tile);
  EXPECT_EQ(8u, tile->rows().size());
  ASSERT_EQ(1u, tile->colors().size());
  EXPECT_EQ(". c black", *tile->colors()[0]);
}

TEST_F(TeamGraphicTest, TileIndexOutOfRangeIsReported) {
  // 32 and 8 are one past the last index; the largest int is refused and printed as given.
  const struct {
    int x, y;
    const char *report;
  } cases[] = {{32, 0, "Unsupported xpm tile index [32,0]\n"},
               {0, 8, "Unsupported xpm tile index [0,8]\n"},
               {2147483647, 0, "Unsupported xpm tile index [2147483647,0]\n"}};
  for (const auto &c : cases) {
    TeamGraphic graphic;
    graphic.setReporter(Reporter(sink_));
    EXPECT_FALSE(graphic.readTileMessage(tileMessage(c.x, c.y, plainTileBody(". c b")).c_str()));
    EXPECT_EQ(c.report, reported());
    EXPECT_TRUE(graphic.tiles().empty());
    EXPECT_TRUE(graphic.colors().empty());
  }
}

TEST_F(TeamGraphicTest, MalformedTileMessagesAddNoTile) {
  const std::string rows7 = " \"........\" \"........\" \"........\" \"........\" \"........\" "
                            "\"........\" \"........\"";
  const struct {
    std::string text;
    const char *report; // empty when the refusal is silent
  } cases[] = {
      {"(team_graphic_x (0 0 " + plainTileBody(". c b") + "))", ""},
      {"(team_graphic_l (-1 0 " + plainTileBody(". c b") + "))", ""},
      {"(team_graphic_l (0))", ""},
      {"(team_graphic_l (0 0 \"8 7 1 1\"))", "Illegal xpm header [\"8 7 1 1\"))]\n"},
      {"(team_graphic_l (0 0 \"8 8 0 1\"))", "Illegal xpm header [\"8 8 0 1\"))]\n"},
      {"(team_graphic_l (0 0 \"8 8 1 2\"))", "Illegal xpm header [\"8 8 1 2\"))]\n"},
      {"(team_graphic_l (0 0 \"8 8 1", "Illegal xpm header [\"8 8 1]\n"},
      {"(team_graphic_l (0 0 \"8 8 1 1\" \". c b\"" + rows7 + "))", ""},
      {"(team_graphic_l (0 0 \"8 8 1 1\" \". c b\"" + rows7 + " \".......\"))", ""},
      {"(team_graphic_l (0 0 \"8 8 1 1\" \". c b\"" + rows7 + " \".........\"))", ""},
      {"(team_graphic_l (0 0 \"8 8 1 1\" \". c b" + rows7, ""},
  };
  // A wrong side letter, a negative index, a missing body, or rows of the wrong count or length
  // fail silently; only a bad tile header is reported, quoted with the rest of the message text.
  for (const auto &c : cases) {
    TeamGraphic graphic;
    graphic.setReporter(Reporter(sink_));
    EXPECT_FALSE(graphic.readTileMessage(c.text.c_str())) << c.text;
    EXPECT_EQ(c.report, reported()) << c.text;
    EXPECT_TRUE(graphic.tiles().empty()) << c.text;
    EXPECT_EQ(0, graphic.width());
  }
}

TEST_F(TeamGraphicTest, FailedTileKeepsTheColorsItAlreadyAdded) {
  TeamGraphic graphic;
  // The color line is stored before the short row fails the tile, so the color stays.
  EXPECT_FALSE(graphic.readTileMessage("(team_graphic_l (0 0 \"8 8 1 1\" \". c b\" \"...\"))"));
  EXPECT_TRUE(graphic.tiles().empty());
  ASSERT_EQ(1u, graphic.colors().size());
  EXPECT_EQ(". c b", *graphic.colors()[0]);
}

TEST_F(TeamGraphicTest, RepeatedIndexKeepsFirstTileAndEqualColorsAreShared) {
  TeamGraphic graphic;
  ASSERT_TRUE(graphic.readTileMessage(tileMessage(0, 0, plainTileBody(". c first")).c_str()));
  // A second tile at (0, 0) still returns true, but the first tile is kept; the later tile with
  // the first tile's color line reuses its object.
  ASSERT_TRUE(graphic.readTileMessage(tileMessage(0, 0, plainTileBody(". c second")).c_str()));
  ASSERT_TRUE(graphic.readTileMessage(tileMessage(1, 0, plainTileBody(". c first")).c_str()));

  ASSERT_EQ(2u, graphic.tiles().size());
  EXPECT_EQ(". c first", *graphic.findTile(0, 0)->colors()[0]);
  EXPECT_EQ(graphic.findTile(0, 0)->colors()[0].get(), graphic.findTile(1, 0)->colors()[0].get());
  // The dropped tile's color line was still taken into the graphic.
  ASSERT_EQ(2u, graphic.colors().size());
  EXPECT_EQ(". c second", *graphic.colors()[1]);
}

TEST_F(TeamGraphicTest, TilesWalkInIndexOrderXThenY) {
  TeamGraphic graphic;
  const int indexes[][2] = {{1, 0}, {0, 1}, {0, 0}};
  for (const auto &index : indexes) {
    ASSERT_TRUE(
        graphic.readTileMessage(tileMessage(index[0], index[1], plainTileBody(". c b")).c_str()));
  }
  std::vector<TeamGraphic::Index> order;
  for (const TeamGraphic::TileMap::value_type &entry : graphic.tiles()) {
    order.push_back(entry.first);
  }
  // Tiles are ordered by x first, then y, whatever the order they arrived in.
  const std::vector<TeamGraphic::Index> expected = {{0, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(expected, order);
}

} // namespace
} // namespace zanto
