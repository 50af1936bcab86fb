// The runner's pictures: the PNG holds exactly the pixels the PPM does; an animation's frames
// are the pictures of the run.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "runner/animation.h"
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

// The animation of a run: a frame every 300 generations, in the palette's 16 colours, the last
// the picture itself at the end of the run.
TEST(Animation, OneFrameEveryGenerationsTheLastThePicture) {
  testing::Program p("15", {320, 240}, {320, 221});
  const std::string path = std::string(ZORLAN_TEST_OUT) + "/run.gif";
  std::remove(path.c_str());
  GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.Start(path, 320, 221, 100, &error)) << error;
  const auto frame = [&] { ASSERT_TRUE(gif.AddFrame(p.form.picture.surface(), &error)) << error; };
  ASSERT_EQ(RunProgramFor(p.form, 3000, 300, frame), 0);
  ASSERT_TRUE(gif.Finish(&error)) << error;

  int code = 0;
  GifFileType* in = DGifOpenFileName(path.c_str(), &code);
  ASSERT_NE(in, nullptr) << GifErrorString(code);
  ASSERT_EQ(DGifSlurp(in), GIF_OK);
  EXPECT_EQ(in->ImageCount, 10);
  const SavedImage& last = in->SavedImages[in->ImageCount - 1];
  const ColorMapObject* map = in->SColorMap;
  ASSERT_NE(map, nullptr);
  const std::vector<Color> want = p.form.picture.surface().pixels();
  ASSERT_EQ(static_cast<std::size_t>(last.ImageDesc.Width * last.ImageDesc.Height), want.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const GifColorType& c = map->Colors[last.RasterBits[i]];
    differ += ((c.Red << 16) | (c.Green << 8) | c.Blue) != want[i];
  }
  EXPECT_EQ(differ, 0u);
  DGifCloseFile(in, &code);
}

TEST(Animation, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  GifWriter gif;
  std::string error;
  EXPECT_FALSE(gif.Start("/nonexistent-dir/x.gif", 4, 4, 100, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // An animation never finished is not left behind, complete or not.
  const std::string path = std::string(ZORLAN_TEST_OUT) + "/unfinished.gif";
  {
    GifWriter unfinished;
    ASSERT_TRUE(unfinished.Start(path, 4, 4, 100, &error));
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  EXPECT_EQ(f, nullptr);
  std::FILE* part = std::fopen((path + ".part").c_str(), "rb");
  EXPECT_EQ(part, nullptr);
}

}  // namespace
}  // namespace zorlan
