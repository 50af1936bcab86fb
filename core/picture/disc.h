// The circle's disc as the pixels it covers: drawn whole once, then repaired, pixel by pixel,
// where something wrote in its rows since. Knows nothing of how those writes are found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/picture/color.h"

namespace zorlan {

class Disc {
 public:
  // Past this many pixels in its rows the disc keeps no map of them (a byte a pixel) and
  // repairs through its rows' columns instead.
  static constexpr std::size_t kLargestMap = std::size_t{8} << 20;
  explicit Disc(std::size_t largest_map = kLargestMap) : largest_map_(largest_map) {}

  struct Box {
    int x0, y0, x1, y1;
  };

  // Whether the disc last drawn is this one: the same centre, radius and colours.
  bool Is(float cx, float cy, float r, Color outline, Color fill) const {
    return valid_ && cx == cx_ && cy == cy_ && r == r_ && outline == outline_ && fill == fill_;
  }
  // Draws it whole on `pixels` (width x height, row after row): pixel (x, y) is in it when
  // (x - cx)^2 + (y - cy)^2 <= r^2, in double; those with a 4-neighbour outside it are the
  // outline, the rest get the fill colour. False where none of it lies on the pixels.
  bool Draw(Color* pixels, int width, int height, float cx, float cy, float r, Color outline,
            Color fill);
  void Forget() { valid_ = false; }

  // Its rows as a range of pixel indices, and the box of its pixels (valid after a Draw that
  // returned true).
  std::size_t first_index() const { return first_index_; }
  std::size_t row_pixels() const { return row_pixels_; }
  Box box() const { return box_; }

  // Puts back what the disc covers among the pixels of its rows at these distances from
  // first_index (any order, repeats allowed); the rest keep what they hold.
  void Repair(Color* pixels, const std::uint32_t* offsets, std::size_t count) const;

 private:
  // The columns of one row: [lo, hi], and of its inside (fill) [inner_lo, inner_hi].
  struct Row {
    int lo, hi, inner_lo, inner_hi;
  };
  void SetPixel(Color* pixels, int x, int y, const Row& row) const;

  std::size_t largest_map_;
  bool valid_ = false;
  float cx_ = 0, cy_ = 0, r_ = 0;
  Color outline_ = 0, fill_ = 0;
  int width_ = 0, y_ = 0;
  Box box_{};
  std::size_t first_index_ = 0, row_pixels_ = 0;
  std::vector<Row> rows_;
  std::vector<std::uint8_t> map_;  // by offset: 0 not in the disc, 1 outline, 2 inside
};

}  // namespace zorlan
