// The picture shrunk by halves, to 1/64: each pixel of level k the largest colour value in its
// 2^k x 2^k block, so that a block with any painted pixel shows one of its colours (red before
// green before blue where several meet), and a path one pixel wide never vanishes. Kept up to
// date from the tiles that changed, so that a frame costs about what the changes cost.
#pragma once

#include <vector>

#include "core/picture/dirty_rects.h"
#include "core/picture/surface.h"

namespace zorlan {

class ShrunkPicture {
 public:
  static constexpr int kMostLevel = 6;  // 1/64
  // Levels 1 to `level` made anew from all of the picture's area.
  void Build(const Surface& s, int level);
  // Levels 1 to `level` brought up to date where the picture changed in `changed` (rectangles
  // of the area; the levels were built for this area before).
  void Update(const Surface& s, int level, const std::vector<PixelRect>& changed);
  // Whether the levels hold the picture up to `level` (false once a frame went without them).
  bool Holds(const Surface& s, int level) const;
  void Forget() { built_ = 0; }
  // The colour of block (bx, by) of level `level` (1 to kMostLevel).
  Color At(int level, int bx, int by) const { return Row(level, by)[bx]; }
  // Row `by` of level `level`.
  const Color* Row(int level, int by) const {
    const Level& l = levels_[static_cast<std::size_t>(level - 1)];
    return l.pixels.data() + static_cast<std::size_t>(by) * l.width;
  }

 private:
  struct Level {
    int width = 0, height = 0;
    std::vector<Color> pixels;
  };
  // The cells [x0, x1) x [y0, y1) of level k made from level k - 1 (the picture for k = 1).
  void Make(const Surface& s, int k, int x0, int y0, int x1, int y1);

  Level levels_[kMostLevel];
  int built_ = 0;            // levels that hold the picture
  std::vector<Color> both_;  // a row's larger values of two, while a level is made
  int area_width_ = 0, area_height_ = 0;
};

}  // namespace zorlan
