// Placement: random within the bounds, and the fixed benchmark start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/colony/placement.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

using testing::Program;

// Checks how ants are placed on a form built by the test Program helper. Random placement must
// keep every ant inside the record's bounds, with a colour other than the background and a
// heading, and must draw nothing when there are no ants. ScaledDraw must keep even the largest
// draw inside its range. The fixed benchmark start must put the listed ants at set places, colours
// and headings on each screen size.
TEST(PlaceAntsRandomly, EveryAntWithinTheBoundsWithAColourAndHeading) {
  Program p("2000", {1024, 768});
  p.form.Form_Load();
  p.form.PlaceAntsRandomly();
  const ColonyRecord& r = p.form.Record();
  std::set<Color> colours;
  std::set<Heading> headings;
  // Ants occupy slots 1 to 2000, matching the count "2000" given to Program.
  for (int i = 1; i <= 2000; ++i) {
    EXPECT_GE(r.AntX[i], r.MinX);
    EXPECT_LE(r.AntX[i], r.MaxX);
    EXPECT_GE(r.AntY[i], r.MinY);
    EXPECT_LE(r.AntY[i], r.MaxY);
    EXPECT_NE(r.AntColor[i], r.BackgroundColor);
    colours.insert(r.AntColor[i]);
    headings.insert(r.AntDir[i]);
  }
  // Across 2000 ants every one of the 15 non-background palette colours turns up, and so does each
  // of the four headings.
  EXPECT_EQ(colours.size(), 15u);
  EXPECT_EQ(headings, (std::set<Heading>{Heading::N, Heading::S, Heading::E, Heading::W}));
  EXPECT_EQ(r.AntDir[0], Heading::kNone) << "slot 0 is never written";
  EXPECT_EQ(r.AntX[0], 0);
}

TEST(PlaceAntsRandomly, ZeroAntsPlacesNothing) {
  Program p("0", {1024, 768});
  p.form.Form_Load();
  // The generator's state is recorded before placing, so a single draw with no ants would show as
  // a change.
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
  // Each expectation equals the offset plus the floor of count times draw, in double: 1000 +
  // floor(100 × 0.99999994) = 1099, and -50 + floor(100 × 0.5) = 0.
  EXPECT_EQ(ScaledDraw(100, r, 1000), 1099);
  EXPECT_EQ(ScaledDraw(1911, r, 0), 1910);
  EXPECT_EQ(ScaledDraw(15, r, 1), 15) << "colour index 15 at most";
  EXPECT_EQ(ScaledDraw(4, r, 1), 4) << "heading W at most";
  EXPECT_EQ(ScaledDraw(1911, 0.0f, 0), 0);
  EXPECT_EQ(ScaledDraw(100, 0.5f, -50), 0);
}

// One expected ant: its slot, position, palette index and heading.
struct PlacedAnt {
  int i, x, y, colour;
  Heading dir;
};

// One screen size with the ants expected on it; name becomes the test's suffix.
struct BenchmarkStartCase {
  std::string name;
  ScreenSize screen;
  std::vector<PlacedAnt> ants;
};

class BenchmarkStartTest : public ::testing::TestWithParam<BenchmarkStartCase> {};

// Only the listed slots are compared; on the 1024x768 screen that is just ants 1 and 12.
TEST_P(BenchmarkStartTest, FixedPlacesFromTheBounds) {
  Program p("14", GetParam().screen);
  p.form.Form_Load();
  p.form.PlaceBenchmarkAnts();
  const ColonyRecord& r = p.form.Record();
  for (const PlacedAnt& a : GetParam().ants) {
    EXPECT_EQ(r.AntX[a.i], a.x) << "ant " << a.i;
    EXPECT_EQ(r.AntY[a.i], a.y) << "ant " << a.i;
    EXPECT_EQ(r.AntColor[a.i], PaletteColor(a.colour)) << "ant " << a.i;
    EXPECT_EQ(r.AntDir[a.i], a.dir) << "ant " << a.i;
  }
  // This check runs on every screen, whether or not ant 8 is in the list.
  EXPECT_EQ(r.AntColor[8], r.CircleColor) << "ant 8 paints grey like the circle";
}

// The lambda names each case from BenchmarkStartCase::name, so names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, BenchmarkStartTest,
    ::testing::Values(
        BenchmarkStartCase{"s1024x768",
                           {1024, 768},
                           {{1, 10, 20, 14, Heading::N}, {12, 439, 270, 12, Heading::W}}},
        // Bounds 637 x 456: the whole table, some ants above the top and nothing clamped.
        BenchmarkStartCase{"s640x480_NotClamped",
                           {640, 480},
                           {{1, 10, 20, 14, Heading::N},
                            {2, 10, 377, 2, Heading::S},
                            {3, 200, 366, 3, Heading::E},
                            {4, 300, 190, 4, Heading::W},
                            {5, 437, 150, 12, Heading::N},
                            {6, 377, 257, 15, Heading::S},
                            {7, 357, 66, 7, Heading::W},
                            {8, 317, 216, 8, Heading::W},
                            {9, 177, 86, 10, Heading::N},
                            {10, 137, -44, 9, Heading::S},
                            {11, 197, 126, 11, Heading::E},
                            {12, 57, -4, 12, Heading::W},
                            {13, 117, 54, 13, Heading::N},
                            {14, 77, 22, 6, Heading::S}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zorlan
