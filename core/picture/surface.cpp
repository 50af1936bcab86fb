// Surface operations that touch many pixels at once, dirty tiles and the circle's log.
#include "core/picture/surface.h"

#include <algorithm>

namespace zorlan {

void Surface::ResizeArea(int width, int height, Color fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  Grow(width, height, fill);
  // What the window shows changed: all of it is copied again (the memory kept what the old
  // area did not show, and a window showed something else there meanwhile).
  if (width != width_ || height != height_) MarkAllDirty();
  width_ = width;
  height_ = height;
}

void Surface::Cover(int width, int height, Color fill) {
  Grow(width, height, fill);
}

void Surface::Grow(int width, int height, Color fill) {
  width = std::max(width, stride_);
  height = std::max(height, memory_height_);
  if (width == stride_ && height == memory_height_) return;
  std::vector<Color> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  for (int y = 0; y < memory_height_; ++y)
    std::copy_n(data_ + static_cast<std::size_t>(y) * stride_, stride_,
                next.data() + static_cast<std::size_t>(y) * width);
  own_.swap(next);
  data_ = own_.data();
  stride_ = width;
  memory_height_ = height;
  tiles_x_ = (stride_ + (1 << kTileShift) - 1) >> kTileShift;
  tiles_y_ = (memory_height_ + (1 << kTileShift) - 1) >> kTileShift;
  words_x_ = (tiles_x_ + 63) >> 6;
  dirty_.assign(static_cast<std::size_t>(words_x_) * tiles_y_, ~std::uint64_t{0});
  ForgetDisc();
}

std::vector<Color> Surface::pixels() const {
  std::vector<Color> area;
  area.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    area.insert(area.end(), row(y), row(y) + width_);
  return area;
}

void Surface::Fill(Color c) {
  std::fill(data_, data_ + static_cast<std::size_t>(stride_) * memory_height_, c);
  MarkAllDirty();
  ForgetDisc();
}

void Surface::FillRect(int x, int y, int w, int h, Color c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min<long>(static_cast<long>(x) + w, width_));
  const int y1 = static_cast<int>(std::min<long>(static_cast<long>(y) + h, height_));
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row)
    std::fill(data_ + static_cast<std::size_t>(row) * stride_ + x0,
              data_ + static_cast<std::size_t>(row) * stride_ + x1, c);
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
  disc_.Forget();
  log_count_ = 0;
  log_lo_ = log_len_ = 0;
  log_limit_ = 0;
}

Surface::Raw Surface::BeginRaw(std::size_t steps) {
  if (log_len_ > 0 && log_count_ + steps > log_limit_) ForgetDisc();
  if (log_len_ == 0) return {data_, nullptr, 0, 0, 0, {}};
  const std::size_t need = log_count_ + steps + 1;
  if (log_.size() < need) log_.resize(std::max(need, 2 * log_.size()));
  return {data_, log_.data(), log_count_, log_lo_, log_len_, disc_.box()};
}

void Surface::MarkLogged() {
  const std::size_t w = static_cast<std::size_t>(stride_);
  for (std::size_t k = 0; k < log_count_; ++k) {
    const std::size_t at = log_lo_ + log_[k];
    const std::size_t y = at / w;
    MarkTile(static_cast<int>(at - y * w), static_cast<int>(y));
  }
}

void Surface::DrawDisc(float cx, float cy, float r, Color outline, Color fill) {
  if (disc_.Is(cx, cy, r, outline, fill)) {
    // Everything else in the disc still holds what the last drawing put there.
    disc_.Repair(data_, log_.data(), log_count_);
    // A logged pixel's tile was marked when an ant wrote it. Where a window has taken the
    // marks since (ClearDirty), the tiles of the logged pixels are marked again: the repair may
    // have changed them back. Not the whole box: a window would copy it after every repair.
    if (log_count_ > 0 && watched_ && clears_ != log_clears_) MarkLogged();
    log_count_ = 0;
    log_clears_ = clears_;
    return;
  }
  ForgetDisc();
  if (!disc_.Draw(data_, stride_, memory_height_, cx, cy, r, outline, fill)) return;
  const Disc::Box b = disc_.box();
  // Marked once for the whole box, not pixel by pixel.
  MarkDirty(b.x0, b.y0, b.x1, b.y1);
  log_lo_ = disc_.first_index();
  log_len_ = disc_.row_pixels();
  log_count_ = 0;
  log_clears_ = clears_;
  // Past a quarter of the disc's box a whole redraw is as cheap as the repair.
  log_limit_ = std::max<std::size_t>(
      static_cast<std::size_t>(b.x1 - b.x0 + 1) * static_cast<std::size_t>(b.y1 - b.y0 + 1) / 4, 1);
}

}  // namespace zorlan
