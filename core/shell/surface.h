// The drawing area as one block of 32-bit pixels, the same type in every window, so that the
// ant step can read and write it inline. Writes mark 32x32 tiles dirty for the presenter, and
// writes inside the last circle are remembered so that its next redraw repairs only those.
#pragma once

#include <cstdint>
#include <vector>

#include "core/shell/color.h"

namespace zorlan {

class Surface;

// The pixels as plain pointers and sizes, for code that touches millions of pixels a second:
// a copy held in locals keeps the compiler from reloading the sizes after every store. Valid
// until the surface is resized.
struct PixelAccess {
  static constexpr int kTileShift = 5;

  Color* pixels;
  std::uint8_t* dirty;
  Surface* owner;
  int width;
  int height;
  int tiles_x;
  // The box around the last circle: writes inside it are remembered for its next redraw.
  int watch_x;
  int watch_y;
  unsigned watch_w;
  unsigned watch_h;

  bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
  }
  Color Read(int x, int y) const {
    return Contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : kOutsideColor;
  }
  // Outside the drawing area a write does nothing: clipping is done here, not by callers.
  void Write(int x, int y, Color c) const {
    if (Contains(x, y)) Store(static_cast<std::size_t>(y) * width + x, x, y, c);
  }
  // A write at a pixel known to be inside, whose index is y * width + x.
  inline void Store(std::size_t index, int x, int y, Color c) const;
};

class Surface {
 public:
  static constexpr int kTileShift = PixelAccess::kTileShift;

  void Resize(int width, int height, Color fill);
  int width() const { return width_; }
  int height() const { return height_; }

  // Moves the picture into memory the caller owns (a window's own framebuffer, so that what
  // the ants draw needs no copy before it is shown). Only for 32-bit rows without padding;
  // returns false and keeps its own memory otherwise. Disown() copies the picture back
  // before that memory goes away.
  bool Adopt(void* pixels, int pitch_bytes);
  void Disown();
  bool adopted() const { return adopted_; }

  PixelAccess Access() {
    return {data_,    dirty_.data(), this,     width_,   height_,
            tiles_x_, watch_x_,      watch_y_, watch_w_, watch_h_};
  }
  Color Read(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
                   static_cast<unsigned>(y) < static_cast<unsigned>(height_)
               ? data_[static_cast<std::size_t>(y) * width_ + x]
               : kOutsideColor;
  }
  void Write(int x, int y, Color c) { Access().Write(x, y, c); }
  void Fill(Color c);
  // Fills the part of the rectangle that lies inside the area.
  void FillRect(int x, int y, int w, int h, Color c);

  // A disc: pixel (x, y) is in it when (x - cx)^2 + (y - cy)^2 <= r^2, in double. Disc pixels
  // with a 4-neighbour outside the disc are the outline; the rest get the fill colour. Drawing
  // the same disc again repairs only the pixels written inside it since, which gives the
  // same picture as drawing it whole.
  void DrawDisc(float cx, float cy, float r, Color outline, Color fill);

  const Color* row(int y) const { return data_ + static_cast<std::size_t>(y) * width_; }
  std::vector<Color> pixels() const {
    return std::vector<Color>(data_, data_ + static_cast<std::size_t>(width_) * height_);
  }
  // The next DrawDisc draws the whole disc instead of repairing the last one.
  void ForgetDisc();

  // Dirty tiles since the last ClearDirty; tiles are 32x32 pixels, row-major.
  int tiles_x() const { return tiles_x_; }
  int tiles_y() const { return tiles_y_; }
  bool tile_dirty(int tx, int ty) const {
    return dirty_[static_cast<std::size_t>(ty) * tiles_x_ + tx] != 0;
  }
  void MarkAllDirty();
  void ClearDirty();

 private:
  friend struct PixelAccess;
  // The columns of one row of the disc: [lo, hi], and of its inside (fill) [inner_lo, inner_hi].
  struct DiscRow {
    int lo, hi, inner_lo, inner_hi;
  };
  void Touched(std::size_t index) {
    if (touched_.size() < touched_limit_) {
      touched_.push_back(static_cast<std::uint32_t>(index));
    } else {
      disc_valid_ = false;
    }
  }
  void SetDiscPixel(int x, int y, const DiscRow& row);

  int width_ = 0;
  int height_ = 0;
  int tiles_x_ = 0;
  int tiles_y_ = 0;
  Color* data_ = nullptr;  // own_, or adopted memory
  bool adopted_ = false;
  std::vector<Color> own_;
  std::vector<std::uint8_t> dirty_;

  // The last disc drawn, its rows from disc_y_ on, and the pixels written inside its box since.
  bool disc_valid_ = false;
  float disc_cx_ = 0, disc_cy_ = 0, disc_r_ = 0;
  Color disc_outline_ = 0, disc_fill_ = 0;
  int disc_y_ = 0;
  std::vector<DiscRow> disc_rows_;
  std::vector<std::uint32_t> touched_;
  std::size_t touched_limit_ = 0;
  int watch_x_ = 0, watch_y_ = 0;
  unsigned watch_w_ = 0, watch_h_ = 0;
};

inline void PixelAccess::Store(std::size_t index, int x, int y, Color c) const {
  pixels[index] = c;
  dirty[static_cast<std::size_t>(y >> kTileShift) * tiles_x + (x >> kTileShift)] = 1;
  if (static_cast<unsigned>(x - watch_x) < watch_w &&
      static_cast<unsigned>(y - watch_y) < watch_h) {
    owner->Touched(index);
  }
}

}  // namespace zorlan
