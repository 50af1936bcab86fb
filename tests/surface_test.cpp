// The drawing area: clipping, reads outside it, and the circle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_window/memory_window.h"

namespace zorlan {
namespace {

constexpr Color kGrey = 0x808080;
constexpr Color kMark = 0x00FF00;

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
  MemoryWindow w({10, 10}, {4, 3});
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {-32768, 32767}}) {
    EXPECT_EQ(w.ReadPixel(x, y), -1);
    w.SetPixel(x, y, kMark);
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(w.ReadPixel(x, y), 0);
  w.SetPixel(3, 2, kMark);
  EXPECT_EQ(w.ReadPixel(3, 2), kMark);
}

// What the window system loses (a covered rectangle, clipped to the area) becomes background,
// and only there; with retained drawing nothing is lost.
TEST(Canvas, LosesOnlyTheExposedRectangleUnlessRetained) {
  for (const bool retained : {false, true}) {
    MemoryWindow w({8, 6}, {8, 6});
    w.DrawingArea().surface().Fill(kMark);
    w.SetRetainedDrawing(retained);
    w.DrawingArea().Lose(5, 4, 10, 10);  // reaches past the area's corner
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(w.ReadPixel(x, y), !retained && x >= 5 && y >= 4 ? 0 : kMark)
            << x << "," << y << (retained ? " retained" : "");
  }
}

TEST(Surface, SmallCircleOutlineAndFill) {
  MemoryWindow w({10, 9}, {10, 9});
  w.DrawingArea().surface().Fill(kMark);
  w.SetFillColor(0);
  w.DrawCircle(5, 4, 2, kGrey);
  const std::vector<std::string> expected = {
      "..........",  //
      "..........",  //
      ".....O....",  //
      "....OFO...",  //
      "...OFFFO..",  //
      "....OFO...",  //
      ".....O....",  //
      "..........",  //
      "..........",
  };
  EXPECT_EQ(Picture(w.surface()), expected);
}

TEST(Surface, HalfPixelCentre) {
  MemoryWindow w({6, 5}, {6, 5});
  w.DrawingArea().surface().Fill(kMark);
  w.DrawCircle(2.5f, 2, 1.5f, kGrey);
  const std::vector<std::string> expected = {
      "......",  //
      "..OO..",  //
      ".OFFO.",  //
      "..OO..",  //
      "......",
  };
  EXPECT_EQ(Picture(w.surface()), expected);
}

// The circle clipped at the corner of the area must be exactly the clipped part of the
// unclipped circle, including outline pixels whose outside neighbour lies off the area.
TEST(Surface, ClippedCircleIsTheVisiblePartOfTheWholeOne) {
  MemoryWindow whole({200, 200}, {200, 200});
  MemoryWindow part({200, 200}, {60, 50});
  for (MemoryWindow* w : {&whole, &part}) {
    w->DrawingArea().surface().Fill(kMark);
    w->DrawCircle(20.5f, 15.0f, 104.29f / 3, kGrey);
  }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(part.ReadPixel(x, y), whole.ReadPixel(x, y)) << x << "," << y;
}

TEST(Surface, DiscMatchesItsDefinition) {
  const float cx = 509.5f, cy = 365.0f, r = 730.0f / 7.0f;
  MemoryWindow w({1024, 768}, {1024, 768});
  w.DrawingArea().surface().Fill(kMark);
  w.DrawCircle(cx, cy, r, kGrey);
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
      ASSERT_EQ(w.ReadPixel(x, y), want) << x << "," << y;
      outline += edge;
    }
  }
  EXPECT_GT(outline, 500);
}

}  // namespace
}  // namespace zorlan
