// The runner's pictures: the PNG holds exactly the pixels the PPM does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "runner/picture.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

TEST(Picture, PngReadsBackAsTheSurfaceAndThePpm) {
  testing::Program p("14", {640, 480}, {640, 461});
  ASSERT_EQ(p.Run(), 0);  // the benchmark's picture: ants, trails and the circle
  const std::string dir = ZORLAN_TEST_OUT;
  ASSERT_TRUE(WritePng(p.form.picture.surface(), dir + "/picture.png"));
  ASSERT_TRUE(WritePpm(p.form.picture.surface(), dir + "/picture.ppm"));
  int w = 0, h = 0;
  std::vector<Color> png;
  ASSERT_TRUE(ReadPng(dir + "/picture.png", &w, &h, &png));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 461);
  EXPECT_TRUE(png == p.form.picture.surface().pixels());

  std::ifstream ppm(dir + "/picture.ppm", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(ppm)), std::istreambuf_iterator<char>());
  const std::string header = "P6\n640 461\n255\n";
  ASSERT_EQ(bytes.substr(0, header.size()), header);
  ASSERT_EQ(bytes.size(), header.size() + png.size() * 3);
  for (std::size_t i = 0; i < png.size(); ++i) {
    const auto at = [&](std::size_t k) {
      return static_cast<unsigned char>(bytes[header.size() + 3 * i + k]);
    };
    ASSERT_EQ((at(0) << 16) | (at(1) << 8) | at(2), png[i]) << "pixel " << i;
  }
}

TEST(Picture, UnwritablePathFails) {
  Surface s;
  s.Resize(4, 4, 0);
  EXPECT_FALSE(WritePng(s, "/nonexistent-dir/x.png"));
  EXPECT_FALSE(WritePpm(s, "/nonexistent-dir/x.ppm"));
}

}  // namespace
}  // namespace zorlan
