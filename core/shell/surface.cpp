// Surface operations that touch many pixels at once.
#include "core/shell/surface.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

// Does the bulk pixel work: sizing, moving pixels into or out of memory the caller owns, filling,
// and drawing a disc that can later be repaired instead of redrawn. DrawDisc keeps each row's span
// and inside span, plus a watch box. PixelAccess::Store records into touched_ the indices written
// inside that box, and the next identical DrawDisc rewrites only those. Resize, Fill and FillRect
// write without recording, so they call ForgetDisc. Every write, disc pixels included, marks its
// 32x32 tile dirty.
void Surface::Resize(int width, int height, Color fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up to whole tiles: a width of 33 gives (33 + 31) >> 5 = 2 tiles.
  tiles_x_ = (width_ + (1 << kTileShift) - 1) >> kTileShift;
  tiles_y_ = (height_ + (1 << kTileShift) - 1) >> kTileShift;
  own_.assign(static_cast<std::size_t>(width_) * height_, fill);
  data_ = own_.data();
  adopted_ = false;
  // Every tile starts dirty so that the whole new area gets presented.
  dirty_.assign(static_cast<std::size_t>(tiles_x_) * tiles_y_, 1);
  ForgetDisc();
}

bool Surface::Adopt(void* pixels, int pitch_bytes) {
  // Only rows of exactly width_ pixels are accepted, because every index here is y * width_ + x.
  if (adopted_ || pixels == nullptr || pitch_bytes != width_ * static_cast<int>(sizeof(Color))) {
    return false;
  }
  auto* target = static_cast<Color*>(pixels);
  std::copy(own_.begin(), own_.end(), target);
  data_ = target;
  adopted_ = true;
  // Swapping with an empty vector releases own_'s memory, which clear() would keep.
  std::vector<Color>().swap(own_);
  return true;
}

void Surface::Disown() {
  if (!adopted_) return;
  own_.assign(data_, data_ + static_cast<std::size_t>(width_) * height_);
  data_ = own_.data();
  adopted_ = false;
}

void Surface::Fill(Color c) {
  std::fill(data_, data_ + static_cast<std::size_t>(width_) * height_, c);
  MarkAllDirty();
  ForgetDisc();
}

void Surface::FillRect(int x, int y, int w, int h, Color c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The sum is taken in long so that x + w cannot overflow int. For example, x = -5 and w = 10 on
  // a width of 100 fills columns 0 to 4.
  const int x1 = static_cast<int>(std::min<long>(static_cast<long>(x) + w, width_));
  const int y1 = static_cast<int>(std::min<long>(static_cast<long>(y) + h, height_));
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row)
    std::fill(data_ + static_cast<std::size_t>(row) * width_ + x0,
              data_ + static_cast<std::size_t>(row) * width_ + x1, c);
  // Covers every tile from the first to the last written row and column. Rows 0 to 39 mark tile
  // rows 0 and 1.
  for (int ty = y0 >> kTileShift; ty <= (y1 - 1) >> kTileShift; ++ty)
    for (int tx = x0 >> kTileShift; tx <= (x1 - 1) >> kTileShift; ++tx)
      dirty_[static_cast<std::size_t>(ty) * tiles_x_ + tx] = 1;
  // The circle's repair knows only the ants' writes; after this one it is drawn whole.
  ForgetDisc();
}

void Surface::MarkAllDirty() {
  std::fill(dirty_.begin(), dirty_.end(), 1);
}
void Surface::ClearDirty() {
  std::fill(dirty_.begin(), dirty_.end(), 0);
}

void Surface::ForgetDisc() {
  disc_valid_ = false;
  touched_.clear();
  // With a zero-size box, Store's unsigned test fails for every pixel, so nothing is added to
  // touched_.
  watch_x_ = watch_y_ = 0;
  watch_w_ = watch_h_ = 0;
}

namespace {

// The default lo 1 > hi 0 is the empty span.
struct Span {
  long lo = 1;
  long hi = 0;
};

// The columns of row y that lie in the disc (empty when lo > hi).
Span DiscSpan(double cx, double cy, double r, long y) {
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
  // Each loop moves one edge until the exact test agrees. If no column passes, lo ends past hi and
  // the span is empty.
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

void Surface::SetDiscPixel(int x, int y, const DiscRow& row) {
  // A recorded write that lies in the watch box but outside this row's span leaves the pixel as
  // the ants set it.
  if (x < row.lo || x > row.hi) return;
  const bool inner = x >= row.inner_lo && x <= row.inner_hi;
  data_[static_cast<std::size_t>(y) * width_ + x] = inner ? disc_fill_ : disc_outline_;
  dirty_[static_cast<std::size_t>(y >> kTileShift) * tiles_x_ + (x >> kTileShift)] = 1;
}

void Surface::DrawDisc(float cx_f, float cy_f, float r_f, Color outline, Color fill) {
  if (disc_valid_ && cx_f == disc_cx_ && cy_f == disc_cy_ && r_f == disc_r_ &&
      outline == disc_outline_ && fill == disc_fill_) {
    // Everything else in the disc still holds what the last drawing put there.
    for (const std::uint32_t index : touched_) {
      // Every recorded index lies in the watch box, whose rows start at disc_y_, so y - disc_y_ is
      // a valid index into disc_rows_.
      const int y = static_cast<int>(index / static_cast<unsigned>(width_));
      const int x = static_cast<int>(index % static_cast<unsigned>(width_));
      SetDiscPixel(x, y, disc_rows_[static_cast<std::size_t>(y - disc_y_)]);
    }
    touched_.clear();
    return;
  }
  ForgetDisc();
  disc_outline_ = outline;
  disc_fill_ = fill;
  const double cx = cx_f, cy = cy_f, r = r_f;
  // A NaN or negative radius, or an infinite value, draws nothing and leaves the disc invalid.
  if (!(r >= 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  // One spare row on each side of the rounded bounds, clamped to the area.
  const long y_first = std::max(0L, static_cast<long>(std::floor(cy - r)) - 1);
  const long y_last =
      std::min(static_cast<long>(height_) - 1, static_cast<long>(std::ceil(cy + r)) + 1);
  if (y_first > y_last) return;
  disc_rows_.clear();
  long x_min = width_, x_max = -1;
  // The spans of three consecutive rows are kept so that each row's inside span can use the rows
  // above and below it. Rows just outside the area are computed too, so a disc cut off by the edge
  // gets no outline along the edge.
  Span above = DiscSpan(cx, cy, r, y_first - 1);
  Span here = DiscSpan(cx, cy, r, y_first);
  for (long y = y_first; y <= y_last; ++y) {
    const Span below = DiscSpan(cx, cy, r, y + 1);
    // The disc is convex: a pixel is inside (not outline) when its row neighbours and the
    // pixels above and below are in the disc.
    DiscRow row{static_cast<int>(here.lo), static_cast<int>(here.hi),
                static_cast<int>(std::max({here.lo + 1, above.lo, below.lo})),
                static_cast<int>(std::min({here.hi - 1, above.hi, below.hi}))};
    disc_rows_.push_back(row);
    const long x_first = std::max(here.lo, 0L);
    const long x_last = std::min(here.hi, static_cast<long>(width_) - 1);
    for (long x = x_first; x <= x_last; ++x)
      SetDiscPixel(static_cast<int>(x), static_cast<int>(y), row);
    if (x_first <= x_last) {
      x_min = std::min(x_min, x_first);
      x_max = std::max(x_max, x_last);
    }
    above = here;
    here = below;
  }
  // No pixel of the disc lies in the area: the disc stays invalid, and the next call draws it
  // whole.
  if (x_min > x_max) return;
  disc_valid_ = true;
  disc_cx_ = cx_f;
  disc_cy_ = cy_f;
  disc_r_ = r_f;
  disc_y_ = static_cast<int>(y_first);
  watch_x_ = static_cast<int>(x_min);
  watch_y_ = static_cast<int>(y_first);
  watch_w_ = static_cast<unsigned>(x_max - x_min + 1);
  watch_h_ = static_cast<unsigned>(y_last - y_first + 1);
  // Past a quarter of the box a whole redraw is as cheap as the repair.
  touched_limit_ = static_cast<std::size_t>(watch_w_) * watch_h_ / 4;
  touched_.reserve(std::min<std::size_t>(touched_limit_, 1 << 16));
}

}  // namespace zorlan
