// Drawing and repairing the disc.
#include "core/picture/disc.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

namespace {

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

// Inlined into both loops that use it: a call for each logged pixel cost more than its work.
[[gnu::always_inline]] inline void Disc::SetPixel(Color* pixels, int x, int y,
                                                  const Row& row) const {
  // Without branches: whether a logged pixel lies in the disc is a coin toss.
  // Masks, not selects: the compiler turns a select back into a branch.
  const Color in_disc = -static_cast<Color>((x >= row.lo) & (x <= row.hi));
  const Color inner = -static_cast<Color>((x >= row.inner_lo) & (x <= row.inner_hi));
  const Color value = outline_ ^ ((outline_ ^ fill_) & inner);
  Color& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
  pixel = (value & in_disc) | (pixel & ~in_disc);
}

bool Disc::Draw(Color* pixels, int width, int height, float cx_f, float cy_f, float r_f,
                Color outline, Color fill) {
  valid_ = false;
  outline_ = outline;
  fill_ = fill;
  width_ = width;
  const double cx = cx_f, cy = cy_f, r = r_f;
  if (!(r >= 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return false;
  const long y_first = std::max(0L, static_cast<long>(std::floor(cy - r)) - 1);
  const long y_last =
      std::min(static_cast<long>(height) - 1, static_cast<long>(std::ceil(cy + r)) + 1);
  if (y_first > y_last) return false;
  rows_.clear();
  long x_min = width, x_max = -1;
  Span above = DiscSpan(cx, cy, r, y_first - 1);
  Span here = DiscSpan(cx, cy, r, y_first);
  for (long y = y_first; y <= y_last; ++y) {
    const Span below = DiscSpan(cx, cy, r, y + 1);
    // The disc is convex: a pixel is inside (not outline) when its row neighbours and the
    // pixels above and below are in the disc.
    Row row{static_cast<int>(here.lo), static_cast<int>(here.hi),
            static_cast<int>(std::max({here.lo + 1, above.lo, below.lo})),
            static_cast<int>(std::min({here.hi - 1, above.hi, below.hi}))};
    rows_.push_back(row);
    const long x_first = std::max(here.lo, 0L);
    const long x_last = std::min(here.hi, static_cast<long>(width) - 1);
    for (long x = x_first; x <= x_last; ++x)
      SetPixel(pixels, static_cast<int>(x), static_cast<int>(y), row);
    if (x_first <= x_last) {
      x_min = std::min(x_min, x_first);
      x_max = std::max(x_max, x_last);
    }
    above = here;
    here = below;
  }
  if (x_min > x_max) return false;
  box_ = {static_cast<int>(x_min), static_cast<int>(y_first), static_cast<int>(x_max),
          static_cast<int>(y_last)};
  valid_ = true;
  cx_ = cx_f;
  cy_ = cy_f;
  r_ = r_f;
  y_ = static_cast<int>(y_first);
  first_index_ = static_cast<std::size_t>(y_first) * static_cast<std::size_t>(width);
  row_pixels_ = static_cast<std::size_t>(y_last - y_first + 1) * static_cast<std::size_t>(width);
  // A map of the disc's rows, a byte a pixel, makes the repair a lookup; where the rows are
  // too many for that, the row table does.
  map_.clear();
  if (row_pixels_ <= largest_map_) {
    map_.assign(row_pixels_, 0);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      const Row& d = rows_[k];
      for (int x = std::max(d.lo, 0); x <= std::min(d.hi, width - 1); ++x) {
        const bool inner = x >= d.inner_lo && x <= d.inner_hi;
        map_[k * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = inner ? 2 : 1;
      }
    }
  }
  return true;
}

void Disc::Repair(Color* pixels, const std::uint32_t* offsets, std::size_t count) const {
  if (!map_.empty()) {
    // What each pixel of the disc's rows should be, by its offset: no search, no branch.
    // Most logged pixels lie beside the disc, in its rows: a branch on that fails often, so
    // each pixel keeps what a mask keeps of it and gets what the table gives.
    const Color keep[3] = {~Color{0}, 0, 0};
    const Color value[3] = {0, outline_, fill_};
    Color* const rows = pixels + first_index_;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint32_t n = offsets[k];
      const std::uint8_t what = map_[n];
      rows[n] = (rows[n] & keep[what]) | value[what];
    }
    return;
  }
  // The row of an offset by a multiply and a shift instead of a division: with
  // m = ceil(2^(31 + l) / w) and 2^l >= w, (n * m) >> (31 + l) is n / w for every n below 2^31.
  int l = 0;
  while ((1 << l) < width_)
    ++l;
  const std::uint64_t m = ((std::uint64_t{1} << (31 + l)) + width_ - 1) / width_;
  const std::size_t w = static_cast<std::size_t>(width_);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t n = offsets[k];
    const std::size_t row = (n * m) >> (31 + l);
    SetPixel(pixels, static_cast<int>(n - row * w), y_ + static_cast<int>(row), rows_[row]);
  }
}

}  // namespace zorlan
