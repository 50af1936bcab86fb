// The program's rule on up to 16 ants at once, in the lanes of 512-bit vectors: a generation
// finds every ant's next pixel, gathers the 16 pixels, decides paint and turn in the lanes and
// scatters the paint. Where two ants enter one pixel in one generation the later must see what
// the earlier painted: the conflict test finds them, and that generation is taken one ant at a
// time. Built for processors with these instructions; the engine chooses it only on one that has
// them, and only for the program's rule with at most 16 ants and a circle kept.
// GCC 12's own vector functions start some results from a deliberately undefined value, which
// its warning about uninitialized values then reports at every use (fixed in later releases).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <bit>

#include "core/colony/block_loops.h"

namespace zorlan::fast_form {
namespace {

constexpr int kLanes = 16;

// The tables by place, in registers: the places' low bits pick from 16 32-bit values or 8 64-bit
// ones.
struct LaneTables {
  __m512i index, wrap_index;       // 32-bit
  __m512i left, right, keep, set;  // 64-bit
};

LaneTables LoadTables(const Tables& t) {
  std::int32_t index[16] = {}, wrap_index[16] = {};
  std::uint64_t left[8] = {}, right[8] = {}, keep[8] = {}, set[8] = {};
  for (int heading = 0; heading < 4; ++heading) {
    const int place = Place(heading);
    index[place & 15] = static_cast<std::int32_t>(t.index[place]);
    wrap_index[place & 15] = t.wrap_index[place];
    left[place & 7] = t.change[ChangeAt(Policy::kTwoColour, place, 0)];
    right[place & 7] = t.change[ChangeAt(Policy::kTwoColour, place, 1)];
    keep[place & 7] = t.wrap_keep[place];
    set[place & 7] = t.wrap_set[place];
  }
  return {_mm512_loadu_si512(index), _mm512_loadu_si512(wrap_index), _mm512_loadu_si512(left),
          _mm512_loadu_si512(right), _mm512_loadu_si512(keep),       _mm512_loadu_si512(set)};
}

// What a generation needs besides the tables.
struct Constants {
  __m512i background, log_lo, log_len;
};

// Up to 16 ants: their words (ants 0-7 and 8-15), pixels' indices and colours.
struct Group {
  __m512i s_lo, s_hi, p, color;
  __mmask16 active;
};

// Two mask bits a 64-bit half of an ant, for `active` ants from the `quarter`th four on.
__mmask8 HalvesOf(__mmask16 active, int quarter) {
  const unsigned four = (active >> (4 * quarter)) & 15u;
  return static_cast<__mmask8>(_pdep_u32(four, 0x55u) * 3u);
}

// The ants lie in memory as (word, index and colour) pairs of 64-bit halves; a vector of four
// ants is taken apart into words and halves, and the halves into indices and colours.
Group LoadGroup(const Ants& a, __mmask16 active) {
  const auto* at = reinterpret_cast<const long long*>(a.at);
  __m512i fours[4];
  for (int q = 0; q < 4; ++q)
    fours[q] = _mm512_maskz_loadu_epi64(HalvesOf(active, q), at + 8 * q);
  const __m512i evens = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i odds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
  const __m512i rest_lo = _mm512_permutex2var_epi64(fours[0], odds, fours[1]);
  const __m512i rest_hi = _mm512_permutex2var_epi64(fours[2], odds, fours[3]);
  const __m512i even_dwords =
      _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i odd_dwords =
      _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1);
  return {_mm512_permutex2var_epi64(fours[0], evens, fours[1]),
          _mm512_permutex2var_epi64(fours[2], evens, fours[3]),
          _mm512_permutex2var_epi32(rest_lo, even_dwords, rest_hi),
          _mm512_permutex2var_epi32(rest_lo, odd_dwords, rest_hi), active};
}

void StoreGroup(const Group& g, Ants& a) {
  auto* at = reinterpret_cast<long long*>(a.at);
  const __m512i rest_lo = _mm512_permutex2var_epi32(
      g.p, _mm512_set_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0), g.color);
  const __m512i rest_hi = _mm512_permutex2var_epi32(
      g.p, _mm512_set_epi32(31, 15, 30, 14, 29, 13, 28, 12, 27, 11, 26, 10, 25, 9, 24, 8), g.color);
  const __m512i first_four = _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0);
  const __m512i second_four = _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
  const __m512i fours[4] = {_mm512_permutex2var_epi64(g.s_lo, first_four, rest_lo),
                            _mm512_permutex2var_epi64(g.s_lo, second_four, rest_lo),
                            _mm512_permutex2var_epi64(g.s_hi, first_four, rest_hi),
                            _mm512_permutex2var_epi64(g.s_hi, second_four, rest_hi)};
  for (int q = 0; q < 4; ++q)
    _mm512_mask_storeu_epi64(at + 8 * q, HalvesOf(g.active, q), fours[q]);
}

// Where the ants of a group step next: the pixel each enters, or jumps to at a bound.
struct Next {
  __m512i target;
  __mmask8 jump_lo, jump_hi;  // ants 0-7 and 8-15
  __mmask16 jump;
};

[[gnu::always_inline]] inline Next NextOf(__m512i s_lo, __m512i s_hi, __m512i p,
                                          const LaneTables& t) {
  const __m512i six_bits = _mm512_set1_epi64(63), lane = _mm512_set1_epi64(kLaneMask);
  const __m512i place_lo = _mm512_and_si512(s_lo, six_bits);
  const __m512i place_hi = _mm512_and_si512(s_hi, six_bits);
  Next n;
  n.jump_lo = _mm512_testn_epi64_mask(_mm512_srlv_epi64(s_lo, place_lo), lane);
  n.jump_hi = _mm512_testn_epi64_mask(_mm512_srlv_epi64(s_hi, place_hi), lane);
  n.jump = _mm512_kunpackb(n.jump_hi, n.jump_lo);
  const __m512i place = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi64_epi32(place_lo)),
                                           _mm512_cvtepi64_epi32(place_hi), 1);
  const __m512i move = _mm512_mask_permutexvar_epi32(_mm512_permutexvar_epi32(place, t.index),
                                                     n.jump, place, t.wrap_index);
  n.target = _mm512_add_epi32(p, move);
  return n;
}

// Eight words after their step, on background (a turn left) and on anything else (right); a
// jump turns neither way.
[[gnu::always_inline]] inline void Turns(__m512i s, __mmask8 jump, const LaneTables& t,
                                         __m512i& if_left, __m512i& if_right) {
  const __m512i place = _mm512_and_si512(s, _mm512_set1_epi64(63));
  const __m512i jumped =
      _mm512_or_si512(_mm512_and_si512(s, _mm512_permutexvar_epi64(place, t.keep)),
                      _mm512_permutexvar_epi64(place, t.set));
  if_left = _mm512_mask_mov_epi64(_mm512_add_epi64(s, _mm512_permutexvar_epi64(place, t.left)),
                                  jump, jumped);
  if_right = _mm512_mask_mov_epi64(_mm512_add_epi64(s, _mm512_permutexvar_epi64(place, t.right)),
                                   jump, jumped);
}

// Two of the group's ants entering one pixel: the later must see what the earlier painted.
[[gnu::always_inline]] inline bool Conflict(__m512i target, __mmask16 active) {
  const __m512i earlier = _mm512_maskz_conflict_epi32(active, target);
  return _mm512_mask_test_epi32_mask(active, earlier, _mm512_set1_epi32(active)) != 0;
}

// The step's reading and painting, at the targets: which ants saw anything but background.
[[gnu::always_inline]] inline __mmask16 Paint(const Group& g, const Next& n, const Constants& c,
                                              Block& b) {
  // A jump paints without looking.
  const __mmask16 looks = g.active & static_cast<__mmask16>(~n.jump);
  const __m512i seen = _mm512_mask_i32gather_epi32(c.background, looks, n.target, b.px, 4);
  const __mmask16 occupied = _mm512_mask_cmpneq_epi32_mask(looks, seen, c.background);
  _mm512_mask_i32scatter_epi32(b.px, g.active, n.target,
                               _mm512_mask_mov_epi32(g.color, occupied, c.background), 4);
  // The writes in the circle's rows, in the ants' order, and nothing else.
  const __m512i in_rows = _mm512_sub_epi32(n.target, c.log_lo);
  const __mmask16 logged = _mm512_mask_cmplt_epu32_mask(g.active, in_rows, c.log_len);
  _mm512_mask_compressstoreu_epi32(b.log + b.log_n, logged, in_rows);
  b.log_n += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(logged)));
  return occupied;
}

// One generation of the group; false, with nothing done, where two of its ants would enter one
// pixel.
[[gnu::always_inline]] inline bool Generation(Group& g, const LaneTables& t, const Constants& c,
                                              Block& b) {
  const Next n = NextOf(g.s_lo, g.s_hi, g.p, t);
  if (Conflict(n.target, g.active)) [[unlikely]]
    return false;
  const __mmask16 occupied = Paint(g, n, c, b);
  __m512i left_lo, right_lo, left_hi, right_hi;
  Turns(g.s_lo, n.jump_lo, t, left_lo, right_lo);
  Turns(g.s_hi, n.jump_hi, t, left_hi, right_hi);
  g.p = n.target;
  g.s_lo = _mm512_mask_mov_epi64(left_lo, static_cast<__mmask8>(occupied), right_lo);
  g.s_hi = _mm512_mask_mov_epi64(left_hi, static_cast<__mmask8>(occupied >> 8), right_hi);
  return true;
}

// A generation one ant at a time, where the lanes cannot take it.
void OneByOne(Ants& a, Block& b) {
  const TwoColour rule{b.background};
  Color unused = 0;
  for (int i = 0; i < a.count; ++i)
    FastStep<TwoColour, true, false>(a.at[i], rule, b, unused);
}

__mmask16 ActiveOf(int n) {
  return n >= kLanes ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << n) - 1);
}

// Up to 16 ants: one group, in registers for the whole block. (Working out where the ants go
// after either outcome while the gather is on its way, to shorten the wait from one generation
// to the next, measured slower: the gathers, scatters and conflict tests, not the wait, bound it.)
void RunOneGroup(Ants& a, Block& b, const LaneTables& t, const Constants& c,
                 std::int64_t generations) {
  Group g = LoadGroup(a, ActiveOf(a.count));
  for (std::int64_t n = 0; n < generations; ++n) {
    if (!Generation(g, t, c, b)) [[unlikely]] {
      StoreGroup(g, a);
      OneByOne(a, b);
      g = LoadGroup(a, g.active);
    }
  }
  StoreGroup(g, a);
}

void RunLanes(Ants& a, Block& b, std::int64_t generations) {
  const LaneTables t = LoadTables(*b.tables);
  const Constants c{_mm512_set1_epi32(static_cast<int>(b.background)),
                    _mm512_set1_epi32(static_cast<int>(b.log_lo)),
                    _mm512_set1_epi32(static_cast<int>(b.log_len))};
  RunProbedLast<TwoColour, true>(TwoColour{b.background}, a, b, generations,
                                 [&](std::int64_t g) { RunOneGroup(a, b, t, c, g); });
}

// Measured against the scalar loops (alternating, medians): a generation in the lanes costs
// about the same for 1 ant as for 16, so they pay only where a circle is kept, whose log makes
// the scalar step dearer, and for fewer than 15 ants: the benchmark's 14 ran at 1.10 of the
// scalar loop, 15 ants at 0.94, 16 at 0.97 (without a circle, 13 ants 0.93, 5 ants 0.54). More
// ants, 16 at a time from memory, ran at 0.9 of the scalar pass that prefetches; the family's
// rules take no circle.
constexpr int kMostInLanes = 14;

}  // namespace

bool RunBlockLanes(Ants& ants, Block& b, std::int64_t generations) {
  if (b.policy != Policy::kTwoColour || b.log == nullptr || ants.count > kMostInLanes) {
    return false;
  }
  if (ants.count <= 0 || generations <= 0) return true;
  RunLanes(ants, b, generations);
  return true;
}

}  // namespace zorlan::fast_form
