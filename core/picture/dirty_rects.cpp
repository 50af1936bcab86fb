// Merging dirty tiles into rectangles.
#include "core/picture/dirty_rects.h"

#include <algorithm>

namespace zorlan {

std::vector<PixelRect> MergeDirtyTiles(const Surface& s, int width, int height) {
  std::vector<PixelRect> rects;
  // Both hold indices into rects, in increasing x, and k walks open once per row, as runs are
  // found left to right.
  std::vector<std::size_t> open, next_open;  // rectangles that reach the row above, by x
  const int tile = 1 << Surface::kTileShift;
  auto dirty = [&s](int tx, int ty) { return s.tile_dirty(tx, ty); };
  for (int ty = 0; ty < s.tiles_y(); ++ty) {
    next_open.clear();
    std::size_t k = 0;
    int tx = 0;
    while (tx < s.tiles_x()) {
      if (!dirty(tx, ty)) {
        ++tx;
        continue;
      }
      const int first = tx;
      while (tx < s.tiles_x() && dirty(tx, ty))
        ++tx;
      const PixelRect r{first * tile, ty * tile,
                        std::min((tx - first) * tile, width - first * tile),
                        std::min(tile, height - ty * tile)};
      // A run wholly past width or height gives an empty rectangle and is dropped.
      if (r.w <= 0 || r.h <= 0) continue;
      while (k < open.size() && rects[open[k]].x < r.x)
        ++k;
      // Only a run with the same x and width grows the rectangle above; one that differs starts a
      // new rectangle.
      if (k < open.size() && rects[open[k]].x == r.x && rects[open[k]].w == r.w) {
        rects[open[k]].h += r.h;
        next_open.push_back(open[k++]);
      } else {
        next_open.push_back(rects.size());
        rects.push_back(r);
      }
    }
    // Rectangles not continued in this row leave open and never grow again.
    open.swap(next_open);
  }
  return rects;
}

}  // namespace zorlan
