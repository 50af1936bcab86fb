// Golden pictures: the benchmark's picture at its report, for several screens and drawing
// areas, as hashes. A mismatch leaves the picture as a PPM to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runner/picture.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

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
  const std::uint64_t hash = PictureHash(p.window.surface());
  if (hash != c.hash) {
    const std::string path = std::string(ZORLAN_TEST_OUT) + "/golden_" + c.name + ".ppm";
    WritePpm(p.window.surface(), path);
    ADD_FAILURE() << "picture hash 0x" << std::hex << hash << ", picture left in " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoldenTest,
    ::testing::Values(
        GoldenCase{"s1024x768_a1024x768", {1024, 768}, {1024, 768}, 0x37dbc861f5bbfc10},
        GoldenCase{"s1024x768_a1024x749", {1024, 768}, {1024, 749}, 0x21e3cba8c9bb2b12},
        GoldenCase{"s640x480_a640x461", {640, 480}, {640, 461}, 0xb4493e7268a64a4a},
        GoldenCase{"s1920x1080_a1920x1061", {1920, 1080}, {1920, 1061}, 0xc7804624fb18f7a2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zorlan
