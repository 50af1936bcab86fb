// Placement: random within the bounds, and the fixed benchmark start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/colony/placement.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

using testing::Program;

TEST(PlaceAntsRandomly, EveryAntWithinTheBoundsWithAColourAndHeading) {
  Program p("2000", {1024, 768});
  p.form.Form_Load();
  p.form.PlaceAntsRandomly();
  const ColonyRecord& r = p.form.rec;
  std::set<Color> colours;
  std::set<Heading> headings;
  for (int i = 1; i <= 2000; ++i) {
    EXPECT_GE(r.AntX[i], r.MinX);
    EXPECT_LE(r.AntX[i], r.MaxX);
    EXPECT_GE(r.AntY[i], r.MinY);
    EXPECT_LE(r.AntY[i], r.MaxY);
    EXPECT_NE(r.AntColor[i], r.BackgroundColor);
    colours.insert(r.AntColor[i]);
    headings.insert(r.AntDir[i]);
  }
  EXPECT_EQ(colours.size(), 15u);
  EXPECT_EQ(headings, (std::set<Heading>{Heading::N, Heading::S, Heading::E, Heading::W}));
  EXPECT_EQ(r.AntDir[0], Heading::kNone) << "slot 0 is never written";
  EXPECT_EQ(r.AntX[0], 0);
}

TEST(PlaceAntsRandomly, ZeroAntsPlacesNothing) {
  Program p("0", {1024, 768});
  p.form.Form_Load();
  const std::uint64_t before = p.form.rng.state();
  p.form.PlaceAntsRandomly();
  EXPECT_EQ(p.form.rng.state(), before);
}

// With r the largest float below 1, rounding to single precision before the floor can give
// one past the range (4r + 1 rounds to 5, no heading); in double it stays inside.
TEST(PlaceAntsRandomly, LargestDrawStaysOnTheBound) {
  const float r = std::nextafter(1.0f, 0.0f);
  const float four = 4.0f, one = 1.0f;
  const float single = four * r + one;
  EXPECT_EQ(std::floor(single), 5.0f) << "single precision rounds up";
  EXPECT_EQ(ScaledDraw(100, r, 1000), 1099);
  EXPECT_EQ(ScaledDraw(1911, r, 0), 1910);
  EXPECT_EQ(ScaledDraw(15, r, 1), 15) << "colour index 15 at most";
  EXPECT_EQ(ScaledDraw(4, r, 1), 4) << "heading W at most";
  EXPECT_EQ(ScaledDraw(1911, 0.0f, 0), 0);
  EXPECT_EQ(ScaledDraw(100, 0.5f, -50), 0);
}

TEST(PlaceBenchmarkAnts, FixedStartOn1024By768) {
  Program p("14", {1024, 768});
  p.form.Form_Load();
  p.form.PlaceBenchmarkAnts();
  const ColonyRecord& r = p.form.rec;
  EXPECT_EQ(r.AntX[1], 10);
  EXPECT_EQ(r.AntY[1], 20);
  EXPECT_EQ(r.AntColor[1], PaletteColor(14));
  EXPECT_EQ(r.AntDir[1], Heading::N);
  EXPECT_EQ(r.AntX[12], 439);
  EXPECT_EQ(r.AntY[12], 270);
  EXPECT_EQ(r.AntColor[12], PaletteColor(12));
  EXPECT_EQ(r.AntDir[12], Heading::W);
  EXPECT_EQ(r.AntColor[8], r.CircleColor) << "ant 8 paints grey like the circle";
}

TEST(PlaceBenchmarkAnts, WholeTableOn640By480IsNotClamped) {
  Program p("14", {640, 480});
  p.form.Form_Load();
  p.form.PlaceBenchmarkAnts();
  const ColonyRecord& r = p.form.rec;
  ASSERT_EQ(r.MaxX, 637);
  ASSERT_EQ(r.MaxY, 456);
  struct Want {
    int x, y, colour;
    Heading dir;
  };
  const Want want[15] = {
      {0, 0, 0, Heading::kNone},  {10, 20, 14, Heading::N},  {10, 377, 2, Heading::S},
      {200, 366, 3, Heading::E},  {300, 190, 4, Heading::W}, {437, 150, 12, Heading::N},
      {377, 257, 15, Heading::S}, {357, 66, 7, Heading::W},  {317, 216, 8, Heading::W},
      {177, 86, 10, Heading::N},  {137, -44, 9, Heading::S}, {197, 126, 11, Heading::E},
      {57, -4, 12, Heading::W},   {117, 54, 13, Heading::N}, {77, 22, 6, Heading::S}};
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(r.AntX[i], want[i].x) << i;
    EXPECT_EQ(r.AntY[i], want[i].y) << i;
    EXPECT_EQ(r.AntColor[i], PaletteColor(want[i].colour)) << i;
    EXPECT_EQ(r.AntDir[i], want[i].dir) << i;
  }
}

}  // namespace
}  // namespace zorlan
