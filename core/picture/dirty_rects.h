// Which parts of the picture a window must copy to the screen: the surface's dirty tiles,
// merged into few rectangles.
#pragma once

#include <vector>

#include "core/picture/surface.h"

namespace zorlan {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Runs of dirty tiles along each tile row; a run that repeats one of the row above exactly
// grows that rectangle instead, so the window system gets fewer, larger copies. Rectangles are
// clipped to `width` x `height` (the part of the surface the window shows).
std::vector<PixelRect> MergeDirtyTiles(const Surface& s, int width, int height);

}  // namespace zorlan
