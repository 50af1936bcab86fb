// The colony's pixels as one block of 32-bit pixels, the same type in every window, so that the
// ant step can read and write it inline. The memory covers the drawing area and the ants'
// bounds: on a desktop the bounds (taken from the screen) reach past the drawing area into rows
// a title bar and a panel take, and the ants remember those pixels like any other; a window
// shows the drawing area alone. Writes mark 32x32 tiles dirty for the presenter (the generation
// engine marks, after a block, every tile its ants could have reached); writes in the rows of
// the last circle go to a log, so that the circle's next redraw repairs only those pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/picture/color.h"
#include "core/picture/disc.h"

namespace zorlan {

// The largest side of a window (SDL makes none larger), and so of a drawing area.
inline constexpr int kLargestWindowSide = 16384;

class Surface {
 public:
  // Presenting works in tiles of 32 x 32 pixels.
  static constexpr int kTileShift = 5;

  Surface() = default;
  // It points into its own buffers, and the generation engine keeps pointers into them: a copy
  // would share them with the original.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The drawing area, the part a window shows and a picture file holds, becomes `width` x
  // `height`. The memory grows to hold it (new pixels are `fill`) and never shrinks: a window
  // that shrinks shows less of the colony, never takes pixels from it.
  void ResizeArea(int width, int height, Color fill);
  // The memory grows to hold `width` x `height` pixels (new ones `fill`), the area unchanged.
  void Cover(int width, int height, Color fill);
  // The drawing area.
  int width() const { return width_; }
  int height() const { return height_; }
  // The memory, which holds the area: its rows are `stride` pixels apart.
  int stride() const { return stride_; }
  int memory_height() const { return memory_height_; }

  // Inside the memory, seen or not.
  bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(stride_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(memory_height_);
  }
  // Outside the memory a read gives kOutsideColor and a write does nothing.
  Color Read(int x, int y) const { return Contains(x, y) ? data_[Index(x, y)] : kOutsideColor; }
  void Write(int x, int y, Color c) {
    if (Contains(x, y)) StoreAt(Index(x, y), x, y, c);
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
           static_cast<std::size_t>(x);
  }
  // A write at a pixel (x, y) known to be in the memory, whose index is Index(x, y): marked
  // dirty, and logged in the circle's rows.
  void StoreAt(std::size_t index, int x, int y, Color c) {
    data_[index] = c;
    MarkTile(x, y);
    if (index - log_lo_ < log_len_) Log(index - log_lo_);
  }
  // Fills the whole memory.
  void Fill(Color c);
  // Fills the part of the rectangle that lies inside the drawing area.
  void FillRect(int x, int y, int w, int h, Color c);

  // A disc: pixel (x, y) is in it when (x - cx)^2 + (y - cy)^2 <= r^2, in double. Disc pixels
  // with a 4-neighbour outside the disc are the outline; the rest get the fill colour. Drawing
  // the same disc again repairs only the pixels written in its rows since, which gives the
  // same picture as drawing it whole.
  void DrawDisc(float cx, float cy, float r, Color outline, Color fill);
  // The next DrawDisc draws the whole disc instead of repairing the last one.
  void ForgetDisc();

  const Color* row(int y) const { return data_ + Index(0, y); }
  // The drawing area's pixels, row after row.
  std::vector<Color> pixels() const;

  // Dirty tiles since the last ClearDirty, row-major, over the memory.
  int tiles_x() const { return tiles_x_; }
  int tiles_y() const { return tiles_y_; }
  bool tile_dirty(int tx, int ty) const {
    return (dirty_[static_cast<std::size_t>(ty) * words_x_ + (tx >> 6)] >> (tx & 63) & 1) != 0;
  }
  // Marks the tiles of the pixels x0..x1, y0..y1 that lie inside the memory: a few bits per
  // row of tiles, cheap enough to call for every ant after every block.
  void MarkDirty(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, stride_ - 1);
    y1 = std::min(y1, memory_height_ - 1);
    if (x0 > x1 || y0 > y1) return;
    const int tx0 = x0 >> kTileShift, tx1 = x1 >> kTileShift;
    for (int ty = y0 >> kTileShift; ty <= y1 >> kTileShift; ++ty) {
      std::uint64_t* row = dirty_.data() + static_cast<std::size_t>(ty) * words_x_;
      for (int tx = tx0; tx <= tx1;) {
        const int bit = tx & 63, n = std::min(tx1 - tx + 1, 64 - bit);
        row[tx >> 6] |= (n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1) << bit;
        tx += n;
      }
    }
  }
  // The tiles tx0..tx1 by ty0..ty1, all of them inside the memory: the engine's ants after a
  // block.
  void MarkTiles(int tx0, int ty0, int tx1, int ty1) {
    const int n = tx1 - tx0 + 1, bit = tx0 & 63;
    if (bit + n > 64) {  // over a word's end: rare, and the general way handles it
      MarkDirty(tx0 << kTileShift, ty0 << kTileShift, ((tx1 + 1) << kTileShift) - 1,
                ((ty1 + 1) << kTileShift) - 1);
      return;
    }
    const std::uint64_t mask = (n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1) << bit;
    std::uint64_t* p = dirty_.data() + static_cast<std::size_t>(ty0) * words_x_ + (tx0 >> 6);
    for (int ty = ty0; ty <= ty1; ++ty, p += words_x_)
      *p |= mask;
  }
  void MarkAllDirty();
  void ClearDirty();
  // Whether a window copies this picture's dirty tiles to the screen. Marks that nobody reads
  // may be left out (the generation engine's are); a window that starts watching gets all.
  void SetWatched(bool on) {
    if (on && !watched_) MarkAllDirty();
    watched_ = on;
  }
  bool watched() const { return watched_; }
  // Counts the ClearDirty calls: a mark made since the last one still stands.
  std::uint64_t clears() const { return clears_; }

  // For the generation engine, which keeps these in locals for a block of generations and
  // marks the dirty tiles itself.
  struct Raw {
    Color* pixels;
    std::uint32_t* log;     // null when no circle is kept; else room for the steps asked for
    std::size_t log_count;  // entries already in the log
    std::size_t log_lo;     // the circle's rows as a range of indices: log only these, each
    std::size_t log_len;    // as its distance from log_lo
    Disc::Box box;          // the circle's pixels lie in this box (with a log)
  };
  // Room in the log for `steps` more writes, plus one: the engine stores every write there and
  // counts those in the circle's rows. The circle is forgotten where that is more than
  // repairing is worth. Hand the log's new count back with EndRaw.
  Raw BeginRaw(std::size_t steps);
  void EndRaw(std::size_t log_count) { log_count_ = log_count; }

 private:
  // Logs a pixel of the circle's rows by its distance from log_lo_.
  void Log(std::size_t offset) {
    if (log_count_ >= log_limit_) {
      ForgetDisc();
      return;
    }
    if (log_count_ >= log_.size()) log_.resize(std::max<std::size_t>(64, 2 * log_.size()));
    log_[log_count_++] = static_cast<std::uint32_t>(offset);
  }
  // Marks the tile of every pixel in the log.
  void MarkLogged();
  // The memory becomes at least `width` x `height`, keeping its pixels; the rest is `fill`.
  void Grow(int width, int height, Color fill);
  void MarkTile(int x, int y) {
    const int tx = x >> kTileShift;
    dirty_[static_cast<std::size_t>(y >> kTileShift) * words_x_ + (tx >> 6)] |= std::uint64_t{1}
                                                                                << (tx & 63);
  }

  int width_ = 0;  // the drawing area
  int height_ = 0;
  int stride_ = 0;  // the memory
  int memory_height_ = 0;
  int tiles_x_ = 0;
  int tiles_y_ = 0;
  Color* data_ = nullptr;  // own_.data()
  std::vector<Color> own_;
  int words_x_ = 0;
  std::uint64_t clears_ = 0;
  bool watched_ = false;
  std::vector<std::uint64_t> dirty_;  // a bit per tile, words_x_ words per row of tiles

  // The last disc drawn, and the writes in its rows since.
  Disc disc_;
  std::vector<std::uint32_t> log_;
  std::size_t log_count_ = 0;
  std::size_t log_limit_ = 0;  // past this many entries a whole redraw is cheaper
  std::size_t log_lo_ = 0;
  std::size_t log_len_ = 0;       // 0: nothing is logged
  std::uint64_t log_clears_ = 0;  // clears_ when the log began
};

}  // namespace zorlan
