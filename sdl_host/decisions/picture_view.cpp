// Zoom and pan arithmetic.
#include "sdl_host/decisions/picture_view.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

namespace {

// Rounds toward minus infinity where C++ division truncates toward zero: FloorDiv(-1, 2) is 0 - 1
// = -1, so a window pixel just left of the picture maps to picture pixel -1, not 0.
long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

int PictureView::PictureX(int wx) const {
  return static_cast<int>(FloorDiv((ox + wx) * shrink, zoom));
}
int PictureView::PictureY(int wy) const {
  return static_cast<int>(FloorDiv((oy + wy) * shrink, zoom));
}
long long PictureView::WindowX(int px) const {
  return FloorDiv(static_cast<long long>(px) * zoom, shrink) - ox;
}
long long PictureView::WindowY(int py) const {
  return FloorDiv(static_cast<long long>(py) * zoom, shrink) - oy;
}

void PictureView::ClampPan() {
  // The pan limit in zoomed-grid pixels: at zoom 32 it is 2^29 either way.
  const long long farthest = kFarthestPan * zoom / shrink;
  ox = std::clamp(ox, -farthest, farthest);
  oy = std::clamp(oy, -farthest, farthest);
}

// Zooms while keeping the pointer's picture point fixed. For example, at zoom 1, ox 0, wx 10 the
// point is 10.5; one step in gives zoom 2 and ox = 21 - 10 = 11, so window pixel 10 still shows
// picture pixel 10.
void PictureView::ZoomAround(int steps, int wx, int wy) {
  // The picture point under the middle of the pointer's pixel, before and after.
  const double px = (static_cast<double>(ox) + wx + 0.5) * shrink / zoom;
  const double py = (static_cast<double>(oy) + wy + 0.5) * shrink / zoom;
  for (; steps > 0; --steps) {
    if (shrink > 1) {
      shrink /= 2;
    } else {
      zoom = std::min(zoom + 1, kMostZoom);
    }
  }
  for (; steps < 0; ++steps) {
    if (zoom > 1) {
      --zoom;
    } else {
      shrink = std::min(shrink * 2, kMostShrink);
    }
  }
  ox = static_cast<long long>(std::floor(px * zoom / shrink)) - wx;
  oy = static_cast<long long>(std::floor(py * zoom / shrink)) - wy;
  ClampPan();
}

void PictureView::Drag(int dx, int dy) {
  ox -= dx;
  oy -= dy;
  ClampPan();
}

void PictureView::Fit(int width, int height, int window_width, int window_height) {
  // The largest whole zoom that fits both sides; 1 where the picture is larger than the window.
  zoom =
      std::clamp(std::min(window_width / std::max(width, 1), window_height / std::max(height, 1)),
                 1, kMostZoom);
  shrink = 1;
  // Too large at one pixel a pixel: the least shrink that fits.
  while (shrink < kMostShrink && zoom == 1 &&
         ((width + shrink - 1) / shrink > window_width ||
          (height + shrink - 1) / shrink > window_height))
    shrink *= 2;
  const long long shown_w = (static_cast<long long>(width) * zoom + shrink - 1) / shrink;
  const long long shown_h = (static_cast<long long>(height) * zoom + shrink - 1) / shrink;
  // Negative where the picture is smaller: 5 shown in 10 gives FloorDiv(-5, 2) = -3.
  ox = FloorDiv(shown_w - window_width, 2);
  oy = FloorDiv(shown_h - window_height, 2);
  ClampPan();
}

void PictureView::CenterOn(int px, int py, int window_width, int window_height) {
  // The zoom / 2 puts the middle of the pixel's square, not its corner, in the window's middle.
  ox = FloorDiv(static_cast<long long>(px) * zoom, shrink) + zoom / 2 - window_width / 2;
  oy = FloorDiv(static_cast<long long>(py) * zoom, shrink) + zoom / 2 - window_height / 2;
  ClampPan();
}

void PictureView::SetScale(int scale) {
  zoom = std::clamp(scale, 1, kMostZoom);
  shrink = 1;
  // Takes the least power of two at or above -scale: -3 and -4 both give shrink 4.
  while (scale < -1 && shrink < kMostShrink && shrink < -scale)
    shrink *= 2;
}

}  // namespace zorlan
