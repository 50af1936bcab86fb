// The floor: the best straightforward code for the program's work, without the record, the
// seam or the engine: each ant's pixel index, distances to the bounds and heading in locals, a
// branchless pixel test and turn, a generation unrolled for small counts, prefetching for many
// ants, the same bounds and wrap, and in circle mode the same circle, repaired from a log of
// the writes in its rows (told by the index alone) through a map of the disc. It starts from the
// program's own placement, so its picture after G generations must be the program's, pixel for
// pixel (tests/floor_test.cpp holds it to that).
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorlan::bench {

struct FloorAnt {
  int x, y;
  unsigned dir;  // 0 N, 1 S, 2 E, 3 W
  std::int32_t color;
};

// Why the floor cannot run these: empty when it can. Its steps check nothing, so every ant
// must stand inside the bounds 0..max_x by 0..max_y, the bounds inside the area and within a
// 16-bit lane, and every pixel index within 31 bits (the circle's log).
inline std::string FloorRefusal(int width, int height, int max_x, int max_y,
                                const std::vector<FloorAnt>& ants) {
  if (width < 1 || height < 1 || std::int64_t{width} * height >= (std::int64_t{1} << 31))
    return "the area " + std::to_string(width) + "x" + std::to_string(height) +
           " is empty or too large";
  if (max_x < 0 || max_y < 0 || max_x >= width || max_y >= height || max_x > 0xFFFF ||
      max_y > 0xFFFF) {
    return "the bounds 0.." + std::to_string(max_x) + " by 0.." + std::to_string(max_y) +
           " do not lie inside the area";
  }
  for (std::size_t i = 0; i < ants.size(); ++i) {
    const FloorAnt& a = ants[i];
    if (a.x < 0 || a.x > max_x || a.y < 0 || a.y > max_y || a.dir > 3) {
      return "ant " + std::to_string(i + 1) + " at (" + std::to_string(a.x) + ", " +
             std::to_string(a.y) + ") stands outside the bounds 0.." + std::to_string(max_x) +
             " by 0.." + std::to_string(max_y);
    }
  }
  return {};
}

class Floor {
 public:
  // Throws std::invalid_argument where FloorRefusal refuses.
  // circle_every: 0 for none, else the generations between circle redraws (48, or 50).
  Floor(int width, int height, int max_x, int max_y, std::vector<FloorAnt> ants, int circle_every)
      : w_(Checked(width, height, max_x, max_y, ants)),
        h_(height),
        max_x_(max_x),
        max_y_(max_y),
        ants_(std::move(ants)),
        circle_every_(circle_every),
        px_(static_cast<std::size_t>(width) * height, 0) {
    if (circle_every_ > 0) BuildDisc();
    log_.resize(static_cast<std::size_t>(circle_every_ + 1) * ants_.size() + 1);
  }

  void Run(std::int64_t generations) {
    if (circle_every_ > 0) {
      Fixed<true>(generations);
    } else {
      Fixed<false>(generations);
    }
  }

  const std::vector<std::int32_t>& pixels() const { return px_; }

 private:
  static constexpr std::int32_t kGrey = 0x808080;

  static int Checked(int width, int height, int max_x, int max_y,
                     const std::vector<FloorAnt>& ants) {
    const std::string refusal = FloorRefusal(width, height, max_x, max_y, ants);
    if (!refusal.empty()) throw std::invalid_argument(refusal);
    return width;
  }
  struct Row {
    int lo, hi, inner_lo, inner_hi;
  };

  template <bool kLog>
  void Fixed(std::int64_t generations) {
    switch (ants_.size()) {
      case 13:
        Generations<13, kLog>(generations);
        break;
      case 14:
        Generations<14, kLog>(generations);
        break;
      case 15:
        Generations<15, kLog>(generations);
        break;
      case 16:
        Generations<16, kLog>(generations);
        break;
      default:
        Generations<0, kLog>(generations);
    }
  }

  // The ants in a local copy for the whole run: registers, for a count known when compiling.
  // Each ant is its pixel's index and, in one word, its distances to the four bounds (16 bits
  // each, in the order N S E W), so that whether a step wraps is one test against the lane of
  // its heading, and a move one add of a table entry.
  template <int kFixed, bool kLog>
  void Generations(std::int64_t generations) {
    struct Packed {
      std::ptrdiff_t index;
      std::uint64_t lanes;
      unsigned dir;
      std::int32_t color;
    };
    static constexpr unsigned kTurn[4][2] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}};
    auto lane = [](int l, std::int64_t v) { return static_cast<std::uint64_t>(v) << (16 * l); };
    const int n = kFixed > 0 ? kFixed : static_cast<int>(ants_.size());
    const std::ptrdiff_t w = w_;
    const std::int64_t span_x = max_x_, span_y = max_y_;
    // By heading: the index's change, the lanes' change (one more behind, one less ahead), the
    // mask of the lane ahead, and for the wrap the index's change and the lanes to set.
    const std::ptrdiff_t move[4] = {-w, w, 1, -1};
    const std::uint64_t lanes_move[4] = {lane(1, 1) - lane(0, 1), lane(0, 1) - lane(1, 1),
                                         lane(3, 1) - lane(2, 1), lane(2, 1) - lane(3, 1)};
    const std::uint64_t ahead[4] = {lane(0, 0xFFFF), lane(1, 0xFFFF), lane(2, 0xFFFF),
                                    lane(3, 0xFFFF)};
    const std::ptrdiff_t wrap_move[4] = {span_y * w, -span_y * w, -span_x, span_x};
    const std::uint64_t keep_y = ~(ahead[0] | ahead[1]), keep_x = ~(ahead[2] | ahead[3]);
    const std::uint64_t wrap_keep[4] = {keep_y, keep_y, keep_x, keep_x};
    const std::uint64_t wrap_set[4] = {lane(0, span_y), lane(1, span_y), lane(2, span_x),
                                       lane(3, span_x)};
    std::vector<Packed> heap;
    Packed fixed[kFixed > 0 ? kFixed : 1];
    Packed* ants = fixed;
    if constexpr (kFixed == 0) {
      heap.resize(ants_.size());
      ants = heap.data();
    }
    // Indices count from the circle's first row, so whether a write falls in its rows is one
    // comparison of the index.
    const std::ptrdiff_t band_lo = static_cast<std::ptrdiff_t>(disc_y_) * w;
    const std::uint64_t band_len = rows_.size() * static_cast<std::uint64_t>(w);
    for (int i = 0; i < n; ++i) {
      const FloorAnt& a = ants_[static_cast<std::size_t>(i)];
      ants[i] = {a.y * w + a.x - band_lo,
                 lane(0, a.y) | lane(1, max_y_ - a.y) | lane(2, max_x_ - a.x) | lane(3, a.x), a.dir,
                 a.color};
    }
    std::int32_t* const px = px_.data() + band_lo;
    std::uint32_t* const log = log_.data();
    for (std::int64_t g = 0; g < generations; ++g) {
      if (circle_every_ > 0 && --to_circle_ == 0) {
        DrawDisc();
        to_circle_ = circle_every_;
      }
      std::size_t logged = logged_;
      // Thousands of ants over a screen that does not fit in the cache: ask the memory for the
      // cell of the ant 64 further on, so that the waits overlap.
      const int prefetch_to = kFixed == 0 && n >= 2048 ? n - 64 : 0;
      auto step = [&](int i) {
        Packed& a = ants[i];
        const unsigned d = a.dir;
        std::int32_t paint = a.color;
        if ((a.lanes & ahead[d]) == 0) [[unlikely]] {
          // The jump to the opposite bound paints without looking.
          a.index += wrap_move[d];
          a.lanes = (a.lanes & wrap_keep[d]) | wrap_set[d];
        } else {
          a.index += move[d];
          a.lanes += lanes_move[d];
          const bool occupied = px[a.index] != 0;
          paint = occupied ? 0 : a.color;
          a.dir = kTurn[d][occupied];
        }
        px[a.index] = paint;
        if constexpr (kLog) {
          log[logged] = static_cast<std::uint32_t>(a.index);
          logged += static_cast<std::uint64_t>(a.index) < band_len;
        }
      };
      int i = 0;
      for (; i < prefetch_to; ++i) {
        const Packed& later = ants[i + 64];
        __builtin_prefetch(px + later.index + move[later.dir], 1);
        step(i);
      }
#pragma GCC unroll 16
      for (; i < n; ++i)
        step(i);
      logged_ = logged;
    }
    for (int i = 0; i < n; ++i) {
      FloorAnt& a = ants_[static_cast<std::size_t>(i)];
      a.y = static_cast<int>(ants[i].lanes & 0xFFFF);
      a.x = static_cast<int>(ants[i].lanes >> 48);
      a.dir = ants[i].dir;
    }
  }

  void BuildDisc() {
    // The program's circle: centre (MaxX / 2, MaxY / 2), radius MaxY / 7 in single precision;
    // a pixel is in it when its squared distance is at most r^2, and on its outline when a
    // 4-neighbour is not.
    const double cx = static_cast<float>(max_x_) / 2.0f, cy = static_cast<float>(max_y_) / 2.0f;
    const double r = static_cast<float>(max_y_) / 7.0f;
    auto in = [&](long x, long y) {
      const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
      return dx * dx + dy * dy <= r * r;
    };
    disc_y_ = std::max(0, static_cast<int>(cy - r) - 1);
    const int last = std::min(h_ - 1, static_cast<int>(cy + r) + 1);
    for (int y = disc_y_; y <= last; ++y) {
      Row row{1, 0, 1, 0};
      for (int x = 0; x < w_; ++x) {
        if (!in(x, y)) continue;
        if (row.lo > row.hi) row.lo = x;
        row.hi = x;
        if (in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)) {
          if (row.inner_lo > row.inner_hi) row.inner_lo = x;
          row.inner_hi = x;
        }
      }
      rows_.push_back(row);
    }
    // What each pixel of the circle's rows becomes, by its index from the first: 0 untouched,
    // 1 outline, 2 inside.
    map_.assign(rows_.size() * static_cast<std::size_t>(w_), 0);
    for (std::size_t k = 0; k < rows_.size(); ++k)
      for (int x = std::max(rows_[k].lo, 0); x <= std::min(rows_[k].hi, w_ - 1); ++x)
        map_[k * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] =
            x >= rows_[k].inner_lo && x <= rows_[k].inner_hi ? 2 : 1;
  }

  void Paint(int x, int y) {
    const Row& row = rows_[static_cast<std::size_t>(y - disc_y_)];
    std::int32_t& pixel = px_[static_cast<std::size_t>(y) * w_ + x];
    const std::int32_t in_disc = -static_cast<std::int32_t>((x >= row.lo) & (x <= row.hi));
    const std::int32_t inner =
        -static_cast<std::int32_t>((x >= row.inner_lo) & (x <= row.inner_hi));
    pixel = (kGrey & ~inner & in_disc) | (pixel & ~in_disc);
  }

  void DrawDisc() {
    if (!drawn_) {
      for (int y = disc_y_; y < disc_y_ + static_cast<int>(rows_.size()); ++y)
        for (int x = 0; x < w_; ++x)
          Paint(x, y);
      drawn_ = true;
    } else {
      // Without a branch: most logged pixels lie beside the disc, and a branch on that fails
      // often.
      const std::int32_t keep[3] = {~std::int32_t{0}, 0, 0};
      const std::int32_t value[3] = {0, kGrey, 0};
      std::int32_t* const rows = px_.data() + static_cast<std::size_t>(disc_y_) * w_;
      for (std::size_t k = 0; k < logged_; ++k) {
        const std::uint32_t n = log_[k];
        const std::uint8_t what = map_[n];
        rows[n] = (rows[n] & keep[what]) | value[what];
      }
    }
    logged_ = 0;
  }

  int w_, h_, max_x_, max_y_;
  std::vector<FloorAnt> ants_;
  int circle_every_;
  std::vector<std::int32_t> px_;
  std::int64_t to_circle_ = circle_every_;  // generations until the next circle
  bool drawn_ = false;
  int disc_y_ = 0;
  std::vector<Row> rows_;  // empty without a circle: nothing is logged
  std::vector<std::uint8_t> map_;
  std::vector<std::uint32_t> log_;
  std::size_t logged_ = 0;
};

}  // namespace zorlan::bench
