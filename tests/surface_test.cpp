// The picture: clipping, reads outside it, what the window system loses, and the circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "core/colony/engine.h"
#include "core/picture/canvas.h"
#include "core/picture/disc.h"

namespace zorlan {
namespace {

constexpr Color kGrey = 0x808080;
constexpr Color kMark = 0x00FF00;

// A canvas of the size, all kMark, filling circles with background.
struct Marked {
  Marked(int width, int height) {
    canvas.ResizeArea(width, height);
    canvas.surface().Fill(kMark);
  }
  Canvas canvas;
};

std::vector<std::string> Picture(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string row;
    for (int x = 0; x < s.width(); ++x) {
      const Color c = s.Read(x, y);
      row += c == kGrey ? 'O' : c == 0 ? 'F' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Surface, ReadsOutsideGiveNoPaletteColourAndWritesThereAreDropped) {
  Canvas c;
  c.ResizeArea(4, 3);
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {-32768, 32767}}) {
    EXPECT_EQ(c.ReadPixel(x, y), -1);
    c.SetPixel(x, y, kMark);
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(c.ReadPixel(x, y), 0);
  c.SetPixel(3, 2, kMark);
  EXPECT_EQ(c.ReadPixel(3, 2), kMark);
}

// Bounds that reach past the drawing area (a panel took rows the bounds count): the memory
// covers them, and a pixel there is read and written like any other, though no window shows
// it; only past the memory does a read give no colour.
TEST(Surface, TheMemoryPastTheAreaIsRememberedButNotShown) {
  Canvas c;
  c.ResizeArea(4, 3);
  c.Cover(6, 5);
  EXPECT_EQ(c.surface().width(), 4);
  EXPECT_EQ(c.surface().height(), 3);
  EXPECT_EQ(c.ReadPixel(5, 4), 0);
  c.SetPixel(5, 4, kMark);
  c.SetPixel(4, 0, kMark);
  c.SetPixel(1, 1, kMark);
  EXPECT_EQ(c.ReadPixel(5, 4), kMark);
  EXPECT_EQ(c.ReadPixel(4, 0), kMark);
  for (auto [x, y] : {std::pair{6, 0}, {0, 5}, {6, 5}}) {
    c.SetPixel(x, y, kMark);
    EXPECT_EQ(c.ReadPixel(x, y), -1) << x << "," << y;
  }
  // A picture file or a window gets the area alone, row after row.
  const std::vector<Color> area = c.surface().pixels();
  ASSERT_EQ(area.size(), 12u);
  EXPECT_EQ(std::count(area.begin(), area.end(), kMark), 1);
  EXPECT_EQ(area[4 + 1], kMark);
}

// A new area (the screen changed under the window) shows what the memory holds there; the
// memory grows to hold a larger area (new pixels background) and never shrinks, so that what
// a smaller area hid is shown again when it grows back.
TEST(Surface, TheAreaShowsPartOfAMemoryThatOnlyGrows) {
  Marked m(3, 2);
  m.canvas.surface().Write(2, 1, 0);
  m.canvas.ResizeArea(5, 3);
  EXPECT_EQ(Picture(m.canvas.surface()), (std::vector<std::string>{"...FF", "..FFF", "FFFFF"}));
  m.canvas.ResizeArea(2, 1);
  EXPECT_EQ(Picture(m.canvas.surface()), (std::vector<std::string>{".."}));
  m.canvas.surface().Write(4, 2, kMark);  // past the area, in the memory
  m.canvas.ResizeArea(5, 3);
  EXPECT_EQ(Picture(m.canvas.surface()), (std::vector<std::string>{"...FF", "..FFF", "FFFF."}));
}

// An area that shrinks and grows back inside its memory: a window showed something else where
// the area was not (its grey), so every tile is copied again, not only those painted since.
TEST(Surface, AResizedAreaIsCopiedWhole) {
  Surface s;
  s.ResizeArea(100, 80, 0);
  for (const auto& [w, h] : {std::pair{60, 50}, std::pair{100, 80}}) {
    s.ClearDirty();
    s.ResizeArea(w, h, 0);
    for (int ty = 0; ty < s.tiles_y(); ++ty)
      for (int tx = 0; tx < s.tiles_x(); ++tx)
        ASSERT_TRUE(s.tile_dirty(tx, ty)) << w << "x" << h << ": tile " << tx << "," << ty;
  }
}

// The surface and the engine point into their own buffers: a copy would dangle once the
// original goes, so there are none.
TEST(Surface, NeitherItNorTheEngineCanBeCopied) {
  EXPECT_FALSE(std::is_copy_constructible_v<Surface>);
  EXPECT_FALSE(std::is_copy_assignable_v<Surface>);
  EXPECT_FALSE(std::is_copy_constructible_v<GenerationEngine>);
  EXPECT_FALSE(std::is_copy_assignable_v<GenerationEngine>);
}

// What the window system loses (a covered rectangle, clipped to the area; the whole area when
// minimized) becomes background, and only there: never the memory past the area, which no
// window shows. With retained drawing nothing is lost.
TEST(Canvas, LosesOnlyWhatTheWindowShowedUnlessRetained) {
  for (const bool retained : {false, true}) {
    for (const bool all : {false, true}) {
      Marked m(8, 6);
      m.canvas.ResizeArea(7, 5);  // the memory stays 8 x 6
      m.canvas.SetRetainedDrawing(retained);
      if (all) {
        m.canvas.LoseAll();
      } else {
        m.canvas.Lose(5, 3, 10, 10);  // reaches past the area's corner
      }
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool lost = !retained && x < 7 && y < 5 && (all || (x >= 5 && y >= 3));
          EXPECT_EQ(m.canvas.ReadPixel(x, y), lost ? 0 : kMark)
              << x << "," << y << (retained ? " retained" : "") << (all ? " all" : "");
        }
    }
  }
}

struct SmallDiscCase {
  std::string name;
  struct {
    float cx, cy, r;
  } disc;
  std::vector<std::string> picture;  // O outline, F fill, . untouched; the area's size
};

class SmallDiscTest : public ::testing::TestWithParam<SmallDiscCase> {};

TEST_P(SmallDiscTest, OutlineAndFill) {
  const SmallDiscCase& c = GetParam();
  Marked m(static_cast<int>(c.picture[0].size()), static_cast<int>(c.picture.size()));
  m.canvas.SetFillColor(0);
  m.canvas.DrawCircle(c.disc.cx, c.disc.cy, c.disc.r, kGrey);
  EXPECT_EQ(Picture(m.canvas.surface()), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Discs, SmallDiscTest,
                         ::testing::Values(SmallDiscCase{"WholePixelCentre",
                                                         {5, 4, 2},
                                                         {
                                                             "..........",  //
                                                             "..........",  //
                                                             ".....O....",  //
                                                             "....OFO...",  //
                                                             "...OFFFO..",  //
                                                             "....OFO...",  //
                                                             ".....O....",  //
                                                             "..........",  //
                                                             "..........",
                                                         }},
                                           SmallDiscCase{"HalfPixelCentre",
                                                         {2.5f, 2, 1.5f},
                                                         {
                                                             "......",  //
                                                             "..OO..",  //
                                                             ".OFFO.",  //
                                                             "..OO..",  //
                                                             "......",
                                                         }}),
                         [](const auto& info) { return info.param.name; });

// The circle clipped at the corner of the area must be exactly the clipped part of the
// unclipped circle, including outline pixels whose outside neighbour lies off the area.
TEST(Surface, ClippedCircleIsTheVisiblePartOfTheWholeOne) {
  Marked whole(200, 200);
  Marked part(60, 50);
  for (Marked* m : {&whole, &part})
    m->canvas.DrawCircle(20.5f, 15.0f, 104.29f / 3, kGrey);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(part.canvas.ReadPixel(x, y), whole.canvas.ReadPixel(x, y)) << x << "," << y;
}

TEST(Surface, DiscMatchesItsDefinition) {
  const float cx = 509.5f, cy = 365.0f, r = 730.0f / 7.0f;
  Marked m(1024, 768);
  m.canvas.DrawCircle(cx, cy, r, kGrey);
  auto in_disc = [&](int x, int y) {
    const double dx = x - double{cx}, dy = y - double{cy};
    return dx * dx + dy * dy <= double{r} * double{r};
  };
  int outline = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const bool edge = in_disc(x, y) && (!in_disc(x - 1, y) || !in_disc(x + 1, y) ||
                                          !in_disc(x, y - 1) || !in_disc(x, y + 1));
      const Color want = !in_disc(x, y) ? kMark : edge ? kGrey : 0;
      ASSERT_EQ(m.canvas.ReadPixel(x, y), want) << x << "," << y;
      outline += edge;
    }
  }
  EXPECT_GT(outline, 500);
}

// The repair gives the picture a whole drawing gives, by the map of the disc's rows and, as on
// screens too wide for a map, by its rows' columns alone; writes beside the disc stay.
TEST(Disc, RepairByMapOrByRowsIsAWholeDrawing) {
  constexpr int kW = 97, kH = 61;
  for (const std::size_t largest_map : {Disc::kLargestMap, std::size_t{0}}) {
    Disc disc(largest_map);
    std::vector<Color> pixels(kW * kH, 0), want;
    ASSERT_TRUE(disc.Draw(pixels.data(), kW, kH, 40.5f, 30.0f, 17.0f, kGrey, 0));
    std::vector<std::uint32_t> offsets;
    unsigned seed = 7;
    for (int k = 0; k < 3000; ++k) {
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t n = (seed >> 8) % static_cast<std::uint32_t>(disc.row_pixels());
      pixels[disc.first_index() + n] = PaletteColor(static_cast<int>(seed >> 4) % 16);
      offsets.push_back(n);
    }
    // What a whole drawing over the same writes gives.
    want = pixels;
    Disc whole;
    ASSERT_TRUE(whole.Draw(want.data(), kW, kH, 40.5f, 30.0f, 17.0f, kGrey, 0));
    disc.Repair(pixels.data(), offsets.data(), offsets.size());
    EXPECT_TRUE(pixels == want) << "largest map " << largest_map;
  }
}

// A window that copied the dirty tiles after an ant wrote inside the circle must be told again
// when the repair puts the circle's pixel back: the ant's own mark was taken with that copy.
TEST(Surface, TheRepairMarksWhatItPutBackAfterACopy) {
  Surface s;
  s.ResizeArea(128, 128, 0);
  s.SetWatched(true);
  s.DrawDisc(64.0f, 64.0f, 20.0f, kGrey, 0);
  s.ClearDirty();
  s.Write(70, 70, PaletteColor(4));  // inside the disc, in its rows: logged
  s.ClearDirty();                    // the window copies it
  s.DrawDisc(64.0f, 64.0f, 20.0f, kGrey, 0);
  EXPECT_EQ(s.Read(70, 70), 0);
  EXPECT_TRUE(s.tile_dirty(70 >> Surface::kTileShift, 70 >> Surface::kTileShift));
}

}  // namespace
}  // namespace zorlan
