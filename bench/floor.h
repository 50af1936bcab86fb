// The floor: the step rule alone on a raw array of 32-bit pixels, with the same bounds and
// wrap as the program, but no record, no window and no circle. No implementation of the
// rule can be much faster, so the program's speed is reported as a ratio to it.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace zorlan::bench {

struct FloorAnt {
  std::int32_t x, y;
  std::uint32_t dir;  // 0 N, 1 S, 2 E, 3 W
  std::uint32_t color;
};

class Floor {
 public:
  Floor(int width, int height, int ants, std::uint32_t seed) : width_(width), height_(height) {
    // The program's bounds for a screen of this size.
    max_x_ = static_cast<int>(std::nearbyint(width - width * 0.005));
    max_y_ = static_cast<int>(std::nearbyint(height - height * 0.05));
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    std::mt19937 gen(seed);
    for (int i = 0; i < ants; ++i) {
      ants_.push_back({static_cast<int>(gen() % (max_x_ + 1)),
                       static_cast<int>(gen() % (max_y_ + 1)),
                       static_cast<std::uint32_t>(gen() % 4), kColors[gen() % 15]});
    }
  }

  void Generation() {
    // Per heading (N, S, E, W): the unit step, the turn on background (left) and on anything
    // else (right), and the bound ahead as a distance along the heading.
    static constexpr int kDx[4] = {0, 0, 1, -1};
    static constexpr int kDy[4] = {-1, 1, 0, 0};
    static constexpr std::uint32_t kTurn[4][2] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}};
    const int ahead[4] = {0, max_y_, max_x_, 0};
    std::uint32_t* const px = pixels_.data();
    const int w = width_;
    for (FloorAnt& a : ants_) {
      const std::uint32_t d = a.dir;
      if (a.x * kDx[d] + a.y * kDy[d] >= ahead[d]) [[unlikely]] {
        if (d == 0)
          a.y = max_y_;
        else if (d == 1)
          a.y = 0;
        else if (d == 2)
          a.x = 0;
        else
          a.x = max_x_;
        px[static_cast<std::size_t>(a.y) * w + a.x] = a.color;
        continue;
      }
      a.x += kDx[d];
      a.y += kDy[d];
      std::uint32_t& cell = px[static_cast<std::size_t>(a.y) * w + a.x];
      const bool background = cell == 0;
      cell = background ? a.color : 0;
      a.dir = kTurn[d][background ? 0 : 1];
    }
  }

  std::uint64_t Checksum() const {
    std::uint64_t s = 0;
    for (const FloorAnt& a : ants_)
      s = s * 31 + static_cast<std::uint64_t>(a.x * 7919 + a.y);
    return s;
  }

 private:
  static constexpr std::uint32_t kColors[15] = {0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                                0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  int width_, height_, max_x_ = 0, max_y_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<FloorAnt> ants_;
};

}  // namespace zorlan::bench
