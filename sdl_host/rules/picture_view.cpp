// Zoom and pan arithmetic.
#include "sdl_host/rules/picture_view.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

int PictureView::PictureX(int wx) const {
  return static_cast<int>(std::floor(x0 + static_cast<double>(wx) / zoom));
}
int PictureView::PictureY(int wy) const {
  return static_cast<int>(std::floor(y0 + static_cast<double>(wy) / zoom));
}
long long PictureView::WindowX(int px) const {
  return std::llround((px - x0) * zoom);
}
long long PictureView::WindowY(int py) const {
  return std::llround((py - y0) * zoom);
}

namespace {

double Pan(double at) {
  return std::clamp(at, -PictureView::kFarthestPan, PictureView::kFarthestPan);
}

}  // namespace

void PictureView::ZoomAround(int steps, int wx, int wy) {
  const int next = std::clamp(zoom + steps, 1, kMostZoom);
  // The picture point under the pointer, before and after.
  const double px = x0 + static_cast<double>(wx) / zoom;
  const double py = y0 + static_cast<double>(wy) / zoom;
  zoom = next;
  x0 = Pan(px - static_cast<double>(wx) / zoom);
  y0 = Pan(py - static_cast<double>(wy) / zoom);
}

void PictureView::Drag(int dx, int dy) {
  x0 = Pan(x0 - static_cast<double>(dx) / zoom);
  y0 = Pan(y0 - static_cast<double>(dy) / zoom);
}

}  // namespace zorlan
