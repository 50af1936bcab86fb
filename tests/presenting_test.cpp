// What a window is told to copy to the screen: the tiles that pixel writes, circles and fills
// mark, their merge into rectangles, and message-box text wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/colony/engine.h"
#include "core/picture/canvas.h"
#include "core/picture/dirty_rects.h"
#include "core/runtime/box_text.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

// The dirty tiles as rows of '#' and '.'.
std::vector<std::string> Tiles(const Surface& s) {
  std::vector<std::string> rows;
  for (int ty = 0; ty < s.tiles_y(); ++ty) {
    std::string row;
    for (int tx = 0; tx < s.tiles_x(); ++tx)
      row += s.tile_dirty(tx, ty) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// A picture of 128 x 90 with nothing marked.
struct Clean {
  Clean() {
    canvas.ResizeArea(128, 90);
    canvas.surface().ClearDirty();
  }
  Canvas canvas;
};

struct MarkCase {
  std::string name;
  void (*draw)(Canvas&);
  std::vector<std::string> tiles;  // 4 x 3 tiles of 32 pixels over a 128 x 90 area
};

class TileMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TileMarkTest, MarksExactlyTheTilesItTouches) {
  Clean c;
  GetParam().draw(c.canvas);
  EXPECT_EQ(Tiles(c.canvas.surface()), GetParam().tiles);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, TileMarkTest,
    ::testing::Values(MarkCase{"PixelInFirstTile",
                               [](Canvas& c) { c.SetPixel(0, 0, 1); },
                               {"#...", "....", "...."}},
                      MarkCase{"PixelOnTileCorner",
                               [](Canvas& c) { c.SetPixel(32, 64, 1); },
                               {"....", "....", ".#.."}},
                      MarkCase{"PixelInLastPartialTile",
                               [](Canvas& c) { c.SetPixel(127, 89, 1); },
                               {"....", "....", "...#"}},
                      MarkCase{"PixelOutsideMarksNothing",
                               [](Canvas& c) { c.SetPixel(128, 0, 1); },
                               {"....", "....", "...."}},
                      MarkCase{"CircleMarksItsTiles",
                               [](Canvas& c) { c.DrawCircle(64.0f, 32.0f, 10.0f, 8); },
                               {".##.", ".##.", "...."}},
                      MarkCase{"ExposedRectMarksItsTiles",
                               [](Canvas& c) { c.Lose(70, 10, 30, 30); },
                               {"..##", "..##", "...."}},
                      MarkCase{"BackgroundMarksAll",
                               [](Canvas& c) { c.SetBackgroundColor(0); },
                               {"####", "####", "####"}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// After a block the engine marks every tile its ants could have reached, and a tile's width
// more all round: within 1 + 32 pixels of each ant, across the bounds where that wraps. (Only
// on a picture a window watches: nobody reads the marks of another.)
TEST(TileMark, AntBlocksMarkWhatTheirAntsCouldReach) {
  testing::Program p("2", {400, 300});  // bounds 0..398 by 0..285
  p.form.Form_Load();
  ColonyRecord& r = p.form.EditRecord();
  ASSERT_EQ(r.MaxX, 398);
  ASSERT_EQ(r.MaxY, 285);
  r.AntX = {0, 100, 398};
  r.AntY = {0, 70, 0};
  r.AntColor = {0, 1, 1};
  r.AntDir = {Heading::kNone, Heading::N, Heading::E};
  Surface& s = p.form.picture.surface();
  s.SetWatched(true);
  s.ClearDirty();
  GenerationEngine().StepGenerations(r, s, 1);
  // Ant 1 ends at (100, 69): x 67..133, y 36..102. Ant 2 wraps to (0, 0): x 0..33 and
  // 366..398, y 0..33 and 253..285.
  EXPECT_EQ(Tiles(s), (std::vector<std::string>{"##.........##", "#####......##", "..###........",
                                                "..###........", ".............", ".............",
                                                ".............", "##.........##", "##.........##",
                                                "............."}));
}

// A window that copies the dirty tiles now and then, as the presenter does, ends with the
// program's picture, whatever the colony did between two copies: the circle's repairs and
// redraws included, on the bounds and on an area shorter than them.
TEST(TileMark, AWindowCopyingDirtyTilesKeepsThePicture) {
  struct Case {
    const char* ants;
    ScreenSize screen, area;
    int every;  // blocks between two copies
  };
  for (const Case& c :
       {Case{"15", {320, 240}, {320, 240}, 1}, Case{"15", {320, 240}, {320, 240}, 7},
        Case{"16", {300, 200}, {300, 180}, 3}, Case{"13", {256, 192}, {250, 170}, 5},
        Case{"15", {640, 480}, {640, 440}, 29}}) {
    testing::Program p(c.ants, c.screen, c.area);
    p.form.BeginRun();
    Surface& s = p.form.picture.surface();
    s.SetWatched(true);
    std::vector<Color> shown(static_cast<std::size_t>(s.width()) * s.height(), -2);
    const auto copy = [&] {
      for (int ty = 0; ty < s.tiles_y(); ++ty) {
        for (int tx = 0; tx < s.tiles_x(); ++tx) {
          if (!s.tile_dirty(tx, ty)) continue;
          for (int y = ty << Surface::kTileShift;
               y < std::min(s.height(), (ty + 1) << Surface::kTileShift); ++y) {
            for (int x = tx << Surface::kTileShift;
                 x < std::min(s.width(), (tx + 1) << Surface::kTileShift); ++x)
              shown[static_cast<std::size_t>(y) * s.width() + x] = s.row(y)[x];
          }
        }
      }
      s.ClearDirty();
    };
    copy();
    for (int block = 1; block <= 4000; ++block) {
      p.form.RunToNextEvent(1e9);
      if (block % c.every == 0) copy();
    }
    copy();
    int differ = 0;
    for (int y = 0; y < s.height(); ++y) {
      for (int x = 0; x < s.width(); ++x)
        differ += shown[static_cast<std::size_t>(y) * s.width() + x] != s.row(y)[x] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0) << c.ants << " ants, a copy every " << c.every << " blocks";
  }
}

TEST(MergeDirtyTiles, RunsAlongRowsGrowDownwardWhenTheyRepeat) {
  // Tiles (4 x 3 over 128 x 90):   ##.#
  //                                ##.#
  //                                .#..
  Clean c;
  for (auto [x, y] : {std::pair{0, 0}, {33, 0}, {100, 0}, {0, 40}, {40, 40}, {96, 63}, {40, 70}})
    c.canvas.SetPixel(x, y, 1);
  const std::vector<PixelRect> want = {{0, 0, 64, 64}, {96, 0, 32, 64}, {32, 64, 32, 26}};
  EXPECT_EQ(MergeDirtyTiles(c.canvas.surface(), 128, 90), want);
}

TEST(MergeDirtyTiles, ClippedToTheShownPartAndEmptyWhenClean) {
  Clean c;
  c.canvas.SetBackgroundColor(0);
  const std::vector<PixelRect> want = {{0, 0, 100, 80}};
  EXPECT_EQ(MergeDirtyTiles(c.canvas.surface(), 100, 80), want);
  c.canvas.surface().ClearDirty();
  EXPECT_TRUE(MergeDirtyTiles(c.canvas.surface(), 128, 90).empty());
}

struct WrapCase {
  std::string name;
  std::string text;
  std::size_t columns;
  std::string want;
};

class WrapForBoxTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapForBoxTest, BreaksAtBlanksWithinTheColumns) {
  EXPECT_EQ(WrapForBox(GetParam().text, GetParam().columns), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapForBoxTest,
    ::testing::Values(WrapCase{"ShortLineAsItIs", "one two", 10, "one two"},
                      WrapCase{"CrLfBecomesOneBreak", "a\r\nb\r\n\r\nc", 10, "a\nb\n\nc"},
                      WrapCase{"BreaksAtTheLastBlankThatFits", "aaa bbb ccc", 7, "aaa bbb\nccc"},
                      WrapCase{"BlanksAtTheBreakAreDropped", "aaa   bbb", 4, "aaa\nbbb"},
                      WrapCase{"LongWordIsCut", "abcdefghij", 4, "abcd\nefgh\nij"},
                      WrapCase{"NoColumnsIsOneACharacter", "ab c", 0, "a\nb\nc"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorlan
