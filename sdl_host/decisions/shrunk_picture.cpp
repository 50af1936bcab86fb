// The picture shrunk by halves.
#include "sdl_host/decisions/shrunk_picture.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorlan {

namespace {

// Row y of a level from two rows of the one below (`bottom` is `top` where there is none): cell
// x the largest of the (up to) four under it, for x in [x0, x1); `below` cells in each row.
void Halve(const Color* top, const Color* bottom, Color* out, int x0, int x1, int below) {
  // Cells with two columns under them; then the last, which may have one.
  const int pairs = std::min(x1, below / 2);
  int x = x0;
#if defined(__SSE2__)
  // Four at a time. A colour (0 to 2^24 - 1) plus the bits of 1.0 reads as a floating-point
  // number from 1 to 4, in the same order: the processor's floating-point maximum (which the
  // x86-64 baseline has, its integer one not) picks the larger colour, with no tiny numbers a
  // flushing mode could take for zero.
  const __m128i one = _mm_set1_epi32(0x3F800000);
  const auto load = [&one](const Color* p) {
    return _mm_castsi128_ps(
        _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), one));
  };
  for (; x + 4 <= pairs; x += 4) {
    const __m128 low = _mm_max_ps(load(top + 2 * x), load(bottom + 2 * x));
    const __m128 high = _mm_max_ps(load(top + 2 * x + 4), load(bottom + 2 * x + 4));
    const __m128 even = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 odd = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_sub_epi32(_mm_castps_si128(_mm_max_ps(even, odd)), one));
  }
#endif
  for (; x < pairs; ++x)
    out[x] =
        std::max(std::max(top[2 * x], top[2 * x + 1]), std::max(bottom[2 * x], bottom[2 * x + 1]));
  for (int x = std::max(x0, pairs); x < x1; ++x) {
    const int right = std::min(2 * x + 1, below - 1);
    out[x] = std::max(std::max(top[2 * x], top[right]), std::max(bottom[2 * x], bottom[right]));
  }
}

}  // namespace

void ShrunkPicture::Make(const Surface& s, int k, int x0, int y0, int x1, int y1) {
  Level& to = levels_[k - 1];
  for (int y = y0; y < y1; ++y) {
    Color* out = to.pixels.data() + static_cast<std::size_t>(y) * to.width;
    if (k == 1) {
      const Color* top = s.row(2 * y);
      Halve(top, 2 * y + 1 < s.height() ? s.row(2 * y + 1) : top, out, x0, x1, s.width());
    } else {
      const Level& from = levels_[k - 2];
      const Color* top = from.pixels.data() + static_cast<std::size_t>(2 * y) * from.width;
      Halve(top, 2 * y + 1 < from.height ? top + from.width : top, out, x0, x1, from.width);
    }
  }
}

void ShrunkPicture::Build(const Surface& s, int level) {
  area_width_ = s.width();
  area_height_ = s.height();
  for (int k = 1; k <= level; ++k) {
    Level& l = levels_[k - 1];
    l.width = (area_width_ + (1 << k) - 1) >> k;
    l.height = (area_height_ + (1 << k) - 1) >> k;
    l.pixels.assign(static_cast<std::size_t>(l.width) * l.height, 0);
    Make(s, k, 0, 0, l.width, l.height);
  }
  built_ = level;
}

void ShrunkPicture::Update(const Surface& s, int level, const std::vector<PixelRect>& changed) {
  for (const PixelRect& r : changed) {
    for (int k = 1; k <= level; ++k) {
      const Level& l = levels_[k - 1];
      Make(s, k, r.x >> k, r.y >> k, std::min(((r.x + r.w - 1) >> k) + 1, l.width),
           std::min(((r.y + r.h - 1) >> k) + 1, l.height));
    }
  }
}

bool ShrunkPicture::Holds(const Surface& s, int level) const {
  return built_ >= level && area_width_ == s.width() && area_height_ == s.height();
}

}  // namespace zorlan
