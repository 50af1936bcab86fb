// Golden pictures as hashes: the benchmark's picture at its report, for several screens and
// drawing areas; and seeded random runs, plain and in both circle modes, at a few generation
// counts, which pin the generator, the placement and the circle. A mismatch leaves the picture
// as a PPM to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/picture.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

// Compares a picture with its hash; on a mismatch leaves it as a PPM named for the case.
void ExpectHash(const Surface& picture, std::uint64_t want, const std::string& name) {
  const std::uint64_t hash = PictureHash(picture);
  if (hash != want) {
    const std::string path = std::string(ZORLAN_TEST_OUT) + "/golden_" + name + ".ppm";
    WritePpm(picture, path);
    ADD_FAILURE() << "picture hash 0x" << std::hex << hash << ", picture left in " << path;
  }
}

struct GoldenCase {
  std::string name;
  ScreenSize screen;
  ScreenSize area;
  std::uint64_t hash;
};

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, BenchmarkPictureAtTheReport) {
  const GoldenCase& c = GetParam();
  testing::Program p("14", c.screen, c.area);
  ASSERT_EQ(p.Run(), 0);
  ASSERT_EQ(p.window.messages().size(), 1u);
  ExpectHash(p.form.picture.surface(), c.hash, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoldenTest,
    ::testing::Values(
        GoldenCase{"s1024x768_a1024x768", {1024, 768}, {1024, 768}, 0x37dbc861f5bbfc10},
        GoldenCase{"s1024x768_a1024x749", {1024, 768}, {1024, 749}, 0x21e3cba8c9bb2b12},
        GoldenCase{"s640x480_a640x461", {640, 480}, {640, 461}, 0xb4493e7268a64a4a},
        GoldenCase{"s1920x1080_a1920x1061", {1920, 1080}, {1920, 1061}, 0xc7804624fb18f7a2},
        // A desktop: a top bar and a title bar leave fewer rows than the bounds count (and a
        // side panel fewer columns); the ants walk on through those unseen.
        GoldenCase{"s1920x1080_a1920x1011", {1920, 1080}, {1920, 1011}, 0xd70f87e6e5b61a87},
        GoldenCase{"s1024x768_a980x700", {1024, 768}, {980, 700}, 0xe9c609363de5c884}),
    [](const auto& info) { return info.param.name; });

// The same start as `zorlan-sim --screen 640x480 --area 640x461 --ants A --seed 7 --gens G`.
struct SeededCase {
  std::string ants;
  double gens;
  std::uint64_t hash;
};

class SeededGoldenTest : public ::testing::TestWithParam<SeededCase> {};

TEST_P(SeededGoldenTest, PictureAfterTheGenerations) {
  const SeededCase& c = GetParam();
  testing::Program p(c.ants, {640, 480}, {640, 461}, {RandomGenerator(7)});
  ASSERT_EQ(p.RunFor(c.gens), 0);
  ExpectHash(p.form.picture.surface(), c.hash,
             "ants" + c.ants + "_gens" + std::to_string(static_cast<long>(c.gens)));
}

INSTANTIATE_TEST_SUITE_P(Table, SeededGoldenTest,
                         ::testing::Values(SeededCase{"13", 1000, 0xae77a0dffddaf2a8},
                                           SeededCase{"13", 30000, 0xd4dd540dcfae6a10},
                                           SeededCase{"15", 1000, 0x3163ddee99ff23ec},
                                           SeededCase{"15", 30000, 0xe7f5552e4c8f18c1},
                                           SeededCase{"16", 1000, 0x5248cc6b0672d66c},
                                           SeededCase{"16", 30000, 0xa5d1fef3555bcbb7}),
                         [](const auto& info) {
                           return "Ants" + info.param.ants + "_Gens" +
                                  std::to_string(static_cast<long>(info.param.gens));
                         });

}  // namespace
}  // namespace zorlan
