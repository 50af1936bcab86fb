// Surface operations that touch many pixels at once, dirty tiles and the circle's log.
#include "core/picture/surface.h"

#include <algorithm>
#include <cmath>

namespace zorlan {

void Surface::Resize(int width, int height, Color fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<Color> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  const int keep_w = std::min(width, width_), keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(data_ + static_cast<std::size_t>(y) * width_, keep_w,
                next.data() + static_cast<std::size_t>(y) * width);
  own_.swap(next);
  data_ = own_.data();
  width_ = width;
  height_ = height;
  tiles_x_ = (width_ + (1 << kTileShift) - 1) >> kTileShift;
  tiles_y_ = (height_ + (1 << kTileShift) - 1) >> kTileShift;
  words_x_ = (tiles_x_ + 63) >> 6;
  dirty_.assign(static_cast<std::size_t>(words_x_) * tiles_y_, ~std::uint64_t{0});
  ForgetDisc();
}

void Surface::Fill(Color c) {
  std::fill(data_, data_ + static_cast<std::size_t>(width_) * height_, c);
  MarkAllDirty();
  ForgetDisc();
}

void Surface::FillRect(int x, int y, int w, int h, Color c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min<long>(static_cast<long>(x) + w, width_));
  const int y1 = static_cast<int>(std::min<long>(static_cast<long>(y) + h, height_));
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row)
    std::fill(data_ + static_cast<std::size_t>(row) * width_ + x0,
              data_ + static_cast<std::size_t>(row) * width_ + x1, c);
  MarkDirty(x0, y0, x1 - 1, y1 - 1);
  // The circle's repair knows only the ants' writes; after this one it is drawn whole.
  ForgetDisc();
}

void Surface::MarkAllDirty() {
  std::fill(dirty_.begin(), dirty_.end(), ~std::uint64_t{0});
}
void Surface::ClearDirty() {
  std::fill(dirty_.begin(), dirty_.end(), 0);
  ++clears_;
}

void Surface::ForgetDisc() {
  disc_valid_ = false;
  log_count_ = 0;
  log_lo_ = log_len_ = 0;
  log_limit_ = 0;
}

Surface::Raw Surface::BeginRaw(std::size_t steps) {
  if (log_len_ > 0 && log_count_ + steps > log_limit_) ForgetDisc();
  if (log_len_ == 0) return {data_, nullptr, 0, 0, 0};
  const std::size_t need = log_count_ + steps + 1;
  if (log_.size() < need) log_.resize(std::max(need, 2 * log_.size()));
  return {data_, log_.data(), log_count_, log_lo_, log_len_};
}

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

// Inlined into both loops of DrawDisc: a call for each logged pixel cost more than its work.
[[gnu::always_inline]] inline void Surface::SetDiscPixel(int x, int y, const DiscRow& row) {
  // Without branches: whether a logged pixel lies in the disc is a coin toss.
  // Masks, not selects: the compiler turns a select back into a branch.
  const Color in_disc = -static_cast<Color>((x >= row.lo) & (x <= row.hi));
  const Color inner = -static_cast<Color>((x >= row.inner_lo) & (x <= row.inner_hi));
  const Color value = disc_outline_ ^ ((disc_outline_ ^ disc_fill_) & inner);
  Color& pixel = data_[Index(x, y)];
  pixel = (value & in_disc) | (pixel & ~in_disc);
}

void Surface::DrawDisc(float cx_f, float cy_f, float r_f, Color outline, Color fill) {
  if (disc_valid_ && cx_f == disc_cx_ && cy_f == disc_cy_ && r_f == disc_r_ &&
      outline == disc_outline_ && fill == disc_fill_) {
    // Everything else in the disc still holds what the last drawing put there.
    if (!disc_map_.empty()) {
      // What each pixel of the disc's rows should be, by its index: no search, no branch.
      // Most logged pixels lie beside the disc, in its rows: a branch on that fails often, so
      // each pixel keeps what a mask keeps of it and gets what the table gives.
      const Color keep[3] = {~Color{0}, 0, 0};
      const Color value[3] = {0, disc_outline_, disc_fill_};
      Color* const rows = data_ + log_lo_;
      for (std::size_t k = 0; k < log_count_; ++k) {
        const std::uint32_t n = log_[k];
        const std::uint8_t what = disc_map_[n];
        rows[n] = (rows[n] & keep[what]) | value[what];
      }
    } else {
      // The row of a logged index by a multiply and a shift instead of a division: with
      // m = ceil(2^(31 + l) / w) and 2^l >= w, (n * m) >> (31 + l) is n / w for every n below 2^31.
      int l = 0;
      while ((1 << l) < width_)
        ++l;
      const std::uint64_t m = ((std::uint64_t{1} << (31 + l)) + width_ - 1) / width_;
      const std::size_t w = static_cast<std::size_t>(width_);
      for (std::size_t k = 0; k < log_count_; ++k) {
        const std::size_t n = log_[k];
        const std::size_t row = (n * m) >> (31 + l);
        SetDiscPixel(static_cast<int>(n - row * w), disc_y_ + static_cast<int>(row),
                     disc_rows_[row]);
      }
    }
    if (log_count_ > 0) MarkDirty(disc_box_.x0, disc_box_.y0, disc_box_.x1, disc_box_.y1);
    log_count_ = 0;
    return;
  }
  ForgetDisc();
  disc_outline_ = outline;
  disc_fill_ = fill;
  const double cx = cx_f, cy = cy_f, r = r_f;
  if (!(r >= 0) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return;
  const long y_first = std::max(0L, static_cast<long>(std::floor(cy - r)) - 1);
  const long y_last =
      std::min(static_cast<long>(height_) - 1, static_cast<long>(std::ceil(cy + r)) + 1);
  if (y_first > y_last) return;
  disc_rows_.clear();
  long x_min = width_, x_max = -1;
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
  if (x_min > x_max) return;
  // Marked once for the whole box, not pixel by pixel.
  MarkDirty(static_cast<int>(x_min), static_cast<int>(y_first), static_cast<int>(x_max),
            static_cast<int>(y_last));
  disc_box_ = {static_cast<int>(x_min), static_cast<int>(y_first), static_cast<int>(x_max),
               static_cast<int>(y_last)};
  disc_valid_ = true;
  disc_cx_ = cx_f;
  disc_cy_ = cy_f;
  disc_r_ = r_f;
  disc_y_ = static_cast<int>(y_first);
  log_lo_ = Index(0, static_cast<int>(y_first));
  log_len_ = static_cast<std::size_t>(y_last - y_first + 1) * static_cast<std::size_t>(width_);
  // A map of the disc's rows, a byte a pixel (0 not in the disc, 1 outline, 2 inside), makes
  // the repair a lookup; where the rows are too many for that, the row table does.
  constexpr std::size_t kMaxMap = std::size_t{8} << 20;
  disc_map_.clear();
  if (log_len_ <= kMaxMap) {
    disc_map_.assign(log_len_, 0);
    for (std::size_t row = 0; row < disc_rows_.size(); ++row) {
      const DiscRow& d = disc_rows_[row];
      for (int x = std::max(d.lo, 0); x <= std::min(d.hi, width_ - 1); ++x) {
        const bool inner = x >= d.inner_lo && x <= d.inner_hi;
        disc_map_[row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
            inner ? 2 : 1;
      }
    }
  }
  log_count_ = 0;
  // Past a quarter of the disc's box a whole redraw is as cheap as the repair.
  log_limit_ = std::max<std::size_t>(static_cast<std::size_t>(x_max - x_min + 1) *
                                         static_cast<std::size_t>(y_last - y_first + 1) / 4,
                                     1);
}

}  // namespace zorlan
