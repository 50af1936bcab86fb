// The drawing area as one block of 32-bit pixels, the same type in every window, so that the
// ant step can read and write it inline. Writes mark 32x32 tiles dirty for the presenter.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/colony_record.h"

namespace zorlan {

// What a read outside the drawing area gives: no palette colour, so the ants see it occupied.
inline constexpr Color kOutsideColor = -1;

class Surface {
 public:
  static constexpr int kTileShift = 5;

  void Resize(int width, int height, Color fill);
  int width() const { return width_; }
  int height() const { return height_; }

  bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  Color Read(int x, int y) const {
    return Contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kOutsideColor;
  }
  // Outside the drawing area a write does nothing: clipping is done here, not by callers.
  void Write(int x, int y, Color c) {
    if (!Contains(x, y)) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    dirty_[static_cast<std::size_t>(y >> kTileShift) * tiles_x_ + (x >> kTileShift)] = 1;
  }
  void Fill(Color c);

  // A disc: pixel (x, y) is in it when (x - cx)^2 + (y - cy)^2 <= r^2, in double. Disc pixels
  // with a 4-neighbour outside the disc are the outline; the rest get the fill colour.
  void DrawDisc(float cx, float cy, float r, Color outline, Color fill);

  const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::vector<Color>& pixels() const { return pixels_; }

  // Dirty tiles since the last ClearDirty; tiles are 32x32 pixels, row-major.
  int tiles_x() const { return tiles_x_; }
  int tiles_y() const { return tiles_y_; }
  bool tile_dirty(int tx, int ty) const {
    return dirty_[static_cast<std::size_t>(ty) * tiles_x_ + tx] != 0;
  }
  void MarkAllDirty();
  void ClearDirty();

 private:
  int width_ = 0;
  int height_ = 0;
  int tiles_x_ = 0;
  int tiles_y_ = 0;
  std::vector<Color> pixels_;
  std::vector<std::uint8_t> dirty_;
};

}  // namespace zorlan
