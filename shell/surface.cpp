// Surface operations that touch many pixels at once.
#include "shell/surface.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

void Surface::Resize(int width, int height, Color fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tiles_x_ = (width_ + (1 << kTileShift) - 1) >> kTileShift;
  tiles_y_ = (height_ + (1 << kTileShift) - 1) >> kTileShift;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
  dirty_.assign(static_cast<std::size_t>(tiles_x_) * tiles_y_, 1);
}

void Surface::Fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  MarkAllDirty();
}

void Surface::MarkAllDirty() {
  std::fill(dirty_.begin(), dirty_.end(), 1);
}
void Surface::ClearDirty() {
  std::fill(dirty_.begin(), dirty_.end(), 0);
}

namespace {

// The columns of one row that lie in the disc, as a closed interval (empty when lo > hi).
struct Span {
  long lo = 1;
  long hi = 0;
  bool Has(long x) const { return x >= lo && x <= hi; }
};

Span DiscRow(double cx, double cy, double r, long y) {
  const double dy = static_cast<double>(y) - cy;
  const double rest = r * r - dy * dy;
  if (rest < 0) return {};
  const double half = std::sqrt(rest);
  auto inside = [&](long x) {
    const double dx = static_cast<double>(x) - cx;
    return dx * dx + dy * dy <= r * r;
  };
  // sqrt gives the edge to within rounding; the exact test settles the last pixel each side.
  long lo = static_cast<long>(std::ceil(cx - half));
  long hi = static_cast<long>(std::floor(cx + half));
  while (inside(lo - 1))
    --lo;
  while (lo <= hi && !inside(lo))
    ++lo;
  while (inside(hi + 1))
    ++hi;
  while (hi >= lo && !inside(hi))
    --hi;
  return {lo, hi};
}

}  // namespace

void Surface::DrawDisc(float cx_f, float cy_f, float r_f, Color outline, Color fill) {
  const double cx = cx_f, cy = cy_f, r = r_f;
  if (!(r >= 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  const long y_first = std::max(0L, static_cast<long>(std::floor(cy - r)) - 1);
  const long y_last =
      std::min(static_cast<long>(height_) - 1, static_cast<long>(std::ceil(cy + r)) + 1);
  if (y_first > y_last) return;
  Span above = DiscRow(cx, cy, r, y_first - 1);
  Span here = DiscRow(cx, cy, r, y_first);
  for (long y = y_first; y <= y_last; ++y) {
    const Span below = DiscRow(cx, cy, r, y + 1);
    const long x_first = std::max(here.lo, 0L);
    const long x_last = std::min(here.hi, static_cast<long>(width_) - 1);
    for (long x = x_first; x <= x_last; ++x) {
      const bool edge = x == here.lo || x == here.hi || !above.Has(x) || !below.Has(x);
      Write(static_cast<int>(x), static_cast<int>(y), edge ? outline : fill);
    }
    above = here;
    here = below;
  }
}

}  // namespace zorlan
