// The runner's pictures: the PNG holds exactly the pixels the PPM does; an animation's frames
// are the pictures of the run; the careful write keeps links and never replaces what it must
// keep.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/animation.h"
#include "files/careful_file.h"
#include "files/picture.h"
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

// A folder of its own under the tests' output, empty.
std::string EmptyFolder(const std::string& name) {
  const std::string folder = std::string(ZORLAN_TEST_OUT) + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Picture, UnwritablePathFails) {
  Surface s;
  s.ResizeArea(4, 4, 0);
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
  // An animation never finished is not left behind, complete or not, nor its temporary file;
  // nor one without a frame, which no reader opens.
  const std::string folder = EmptyFolder("unfinished");
  {
    GifWriter unfinished;
    ASSERT_TRUE(unfinished.Start(folder + "/unfinished.gif", 4, 4, 100, &error));
  }
  EXPECT_EQ(Entries(folder), std::vector<std::string>{});
  GifWriter frameless;
  ASSERT_TRUE(frameless.Start(folder + "/frameless.gif", 4, 4, 100, &error));
  EXPECT_FALSE(frameless.Finish(&error));
  EXPECT_EQ(Entries(folder), std::vector<std::string>{});
}

// A link to a regular file stays a link, and the file it names gets the picture; a file kept
// from replacement stays as it was.
TEST(CarefulFile, LinksAreKeptAndKeepExistingNeverReplaces) {
  const std::string folder = EmptyFolder("careful");
  Surface s;
  s.ResizeArea(4, 4, 0xFFFFFF);
  {
    std::FILE* f = std::fopen((folder + "/real.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old", f);
    std::fclose(f);
  }
  ASSERT_EQ(symlink("real.png", (folder + "/link.png").c_str()), 0);
  ASSERT_TRUE(WritePng(s, folder + "/link.png"));
  struct stat st {};
  ASSERT_EQ(lstat((folder + "/link.png").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  int w = 0, h = 0;
  std::vector<Color> pixels;
  EXPECT_TRUE(ReadPng(folder + "/real.png", &w, &h, &pixels));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"link.png", "real.png"}));

  std::string error;
  bool exists = false;
  EXPECT_FALSE(WriteWholeFile(
      folder + "/real.png",
      [](std::FILE* out, std::string*) { return std::fputs("new", out) >= 0; }, &error,
      CarefulFile::Mode::kKeepExisting));
  CarefulFile keep(folder + "/real.png", CarefulFile::Mode::kKeepExisting);
  EXPECT_FALSE(WriteWholeFile(
      keep, [](std::FILE* out, std::string*) { return std::fputs("new", out) >= 0; }, &error,
      &exists));
  EXPECT_TRUE(exists);
  EXPECT_NE(error.find("there already"), std::string::npos) << error;
  EXPECT_TRUE(ReadPng(folder + "/real.png", &w, &h, &pixels)) << "replaced";
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"link.png", "real.png"}));
}

}  // namespace
}  // namespace zorlan
