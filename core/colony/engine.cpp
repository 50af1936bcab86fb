// The generation engine. While every ant stands inside the bounds, the fast form checks nothing
// but the edge ahead: each ant is its pixel's index, its heading, and its distances to the four
// edges in four 16-bit lanes of one word, so that the edge test is one test against a mask and
// a move is one add. The edges are the bounds; where the drawing area ends before them (a
// title bar and a panel take rows the bounds still count), its last row and column stand in,
// and a step at or past them, rare, is taken by the rule itself (EdgeStep). Anything else (an
// ant outside the bounds, as the benchmark's table puts them on small screens; bounds one pixel
// across) takes the checked step.
#include "core/colony/engine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/colony/ant_step.h"

namespace zorlan {

namespace {

// Headings inside the engine: the record's heading less one (N 0, S 1, E 2, W 3), which is
// also the lane of the distance to the bound ahead: lane 0 y - MinY, lane 1 MaxY - y,
// lane 2 MaxX - x, lane 3 x - MinX.
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = 0xFFFF;

constexpr std::uint64_t Lane(int lane, std::int64_t v) {
  return static_cast<std::uint64_t>(v) << (kLaneBits * lane);
}

// A move adds one to the lane behind and takes one from the lane ahead; the lane ahead is
// not 0 (that would be a wrap), so no lane borrows from another.
constexpr std::uint64_t kLaneMove[4] = {Lane(1, 1) - Lane(0, 1), Lane(0, 1) - Lane(1, 1),
                                        Lane(3, 1) - Lane(2, 1), Lane(2, 1) - Lane(3, 1)};
// The new heading by [heading][cell was occupied]: left on background, right otherwise.
constexpr int kTurnTo[4][2] = {{3, 2}, {2, 3}, {0, 1}, {1, 0}};

using Move = GenerationEngine::Move;
using FastAnt = GenerationEngine::FastAnt;

using Edges = GenerationEngine::Edges;

// What every step needs, held in locals for the whole block.
struct Board {
  Color* px;  // the pixel of index 0: the first of the circle's rows, when one is kept
  std::uint32_t* log;
  std::size_t log_n;
  std::size_t log_len;
  Color background;
  Edges* edges;
};

template <bool kLog>
inline void Paint(Board& b, std::int64_t index, Color c) {
  b.px[index] = c;
  if constexpr (kLog) {
    // With a circle kept: an unconditional store and a counted one keep the writes in its rows,
    // which start where the indices do.
    b.log[b.log_n] = static_cast<std::uint32_t>(index);
    b.log_n += static_cast<std::uint64_t>(index) < b.log_len;
  }
}

// The coordinates an ant can reach in g generations from anywhere in lo..hi (inside min..max),
// with the wrap: up to two ranges.
struct Ranges {
  int lo[2], hi[2];
  int n;
};
Ranges Reach(int lo, int hi, std::int64_t g, int min, int max) {
  const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
  if (hi - lo + 2 * g + 1 >= span) return {{min, 0}, {max, 0}, 1};
  const auto from = static_cast<int>(lo - g), to = static_cast<int>(hi + g);
  if (from < min) return {{min, static_cast<int>(from + span)}, {to, max}, 2};
  if (to > max) return {{from, min}, {max, static_cast<int>(to - span)}, 2};
  return {{from, 0}, {to, 0}, 1};
}

// Puts an ant at (x, y) with a heading into the fast form: inside the fences with its
// distances to them, past them with a move that always takes EdgeStep.
inline void Place(FastAnt& a, int x, int y, int heading, const Edges& e) {
  const bool inside = x <= e.fence_x && y <= e.fence_y;
  a.lanes = Lane(0, y - e.min_y) | Lane(3, x - e.min_x) |
            (inside ? Lane(1, e.fence_y - y) | Lane(2, e.fence_x - x) : 0);
  a.move = e.moves + heading + (inside ? 0 : 4);
  a.index = static_cast<std::int64_t>(y) * e.stride + x - e.index_base;
}

constexpr int kDx[4] = {0, 0, 1, -1}, kDy[4] = {-1, 1, 0, 0};

// Whether the ant stands at the bound ahead (or past it: the tests are one-sided, as
// StepOne's).
inline bool AtBound(int x, int y, int heading, const Edges& e) {
  switch (heading) {
    case 0:
      return y <= e.min_y;
    case 1:
      return y >= e.max_y;
    case 2:
      return x >= e.max_x;
    default:
      return x <= e.min_x;
  }
}

// Whether an ant past the area at (x, y), about to step `heading`, turns right for ever in a
// square of pixels past the area: four steps, none at a bound, each onto a pixel outside.
bool Trapped(int x, int y, int heading, const Edges& e) {
  for (int k = 0; k < 4; ++k) {
    if (AtBound(x, y, heading, e)) return false;
    x += kDx[heading];
    y += kDy[heading];
    if (x < e.width && y < e.height) return false;
    heading = kTurnTo[heading][1];
  }
  return true;
}

// A step at an edge of the area that is not a bound, or past it, or a wrap where the area ends
// before the bounds: by the rule, as StepOne takes it. The bounds start inside the area, so
// only the right and bottom can lie past it; there a read gives kOutsideColor and nothing is
// painted.
template <bool kLog>
[[gnu::noinline, gnu::cold]] void EdgeStep(FastAnt& a, Color color, Board& b, Color& probe) {
  Edges& e = *b.edges;
  const int d = static_cast<int>((a.move - e.moves) & 3);
  int x = e.min_x + static_cast<int>(a.lanes >> (3 * kLaneBits));
  int y = e.min_y + static_cast<int>(a.lanes & kLaneMask);
  int heading = d;
  const auto index = [&] { return static_cast<std::int64_t>(y) * e.stride + x - e.index_base; };
  if (AtBound(x, y, d, e)) {
    switch (d) {
      case 0:
        y = e.max_y;
        break;
      case 1:
        y = e.min_y;
        break;
      case 2:
        x = e.min_x;
        break;
      default:
        x = e.max_x;
        break;
    }
    if (x < e.width && y < e.height) Paint<kLog>(b, index(), color);
  } else {
    x += kDx[d];
    y += kDy[d];
    Color seen = kOutsideColor;
    if (x < e.width && y < e.height) {
      seen = b.px[index()];
      Paint<kLog>(b, index(), seen != b.background ? b.background : color);
    }
    probe = seen;
    heading = kTurnTo[d][seen != b.background];
  }
  Place(a, x, y, heading, e);
  if (x > e.fence_x || y > e.fence_y) e.trapped = e.trapped || Trapped(x, y, heading, e);
}

// Always inlined: in the generations that keep the probe the compiler would otherwise call it.
// kEdges where the area ends before the bounds: only there can a step need EdgeStep, and a call
// that might happen costs the other steps registers, so the bare screen's loops have none.
template <bool kLog, bool kEdges, bool kProbe = true>
[[gnu::always_inline]] inline void FastStep(FastAnt& a, Color color, Board& b, Color& probe) {
  const Move* m = a.move;
  if ((a.lanes & m->lane_ahead) == 0) [[unlikely]] {
    if constexpr (kEdges) {
      if (m->edge) {
        EdgeStep<kLog>(a, color, b, probe);
        return;
      }
    }
    a.index += m->wrap_index;
    a.lanes = (a.lanes & m->wrap_keep) | m->wrap_set;
    Paint<kLog>(b, a.index, color);
    return;
  }
  const std::int64_t next = a.index + m->index;
  const Color seen = b.px[next];
  const bool occupied = seen != b.background;
  if constexpr (kProbe) {
    probe = seen;
    // Keeps the compiler from tracking, ant by ant, whether this step or a later one set the
    // probe last (it spends a flag store per step on that): one register move is cheaper.
    asm("" : "+r"(probe));
  }
  Paint<kLog>(b, next, occupied ? b.background : color);
  a.index = next;
  a.lanes += m->lanes;
  a.move = m->turn[occupied];
}

// How far ahead the pass asks the memory for an ant's next cell. With thousands of ants
// spread over a screen that does not fit in the cache, each step waits for its pixel; asking
// early lets many such waits overlap. With few ants everything is cached and asking costs.
constexpr int kPrefetchAhead = 64;
constexpr int kPrefetchFromAnts = 2048;

// Few ants: the count is known when compiling, so a generation unrolls. Most ants stay where
// they lie (a copy of all in locals would not fit the registers, and its spills cost more);
// the last three live in locals for the whole block, which saves each its loads and stores a
// step (measured: 13 ants about 6 % faster, 15 about 2.5 %; a fourth spills more than it saves).
//
// The probe is the colour the last step that looked at a pixel saw. Where both bounds' spans
// are at least 1, every ant looks at least once in any two generations in a row (a step that
// wraps lands where the next one cannot), so only the last two generations need to keep it.
constexpr std::int64_t kProbedGenerations = 2;

constexpr int kAntsInLocals = 3;

template <int kCount, bool kLog, bool kEdges, bool kProbe, int... kLocal>
void RunFixedGenerations(FastAnt* __restrict ants, const Color* __restrict colors, Board& b,
                         Color& seen, std::int64_t generations,
                         std::integer_sequence<int, kLocal...>) {
  constexpr int kInMemory = kCount - static_cast<int>(sizeof...(kLocal));
  [[maybe_unused]] FastAnt local[sizeof...(kLocal) + 1];
  ((local[kLocal] = ants[kInMemory + kLocal]), ...);
  for (std::int64_t g = 0; g < generations; ++g) {
#pragma GCC unroll 16
    for (int i = 0; i < kInMemory; ++i)
      FastStep<kLog, kEdges, kProbe>(ants[i], colors[i], b, seen);
    (FastStep<kLog, kEdges, kProbe>(local[kLocal], colors[kInMemory + kLocal], b, seen), ...);
  }
  ((ants[kInMemory + kLocal] = local[kLocal]), ...);
}

template <int kCount, bool kLog, bool kEdges>
void RunFixed(FastAnt* __restrict ants, const Color* __restrict colors, Board& board, Color& probe,
              std::int64_t generations) {
  Board b = board;
  Color seen = probe;
  const std::int64_t unprobed = std::max<std::int64_t>(generations - kProbedGenerations, 0);
  constexpr auto kLocal = std::make_integer_sequence<int, std::min(kAntsInLocals, kCount - 1)>{};
  RunFixedGenerations<kCount, kLog, kEdges, false>(ants, colors, b, seen, unprobed, kLocal);
  RunFixedGenerations<kCount, kLog, kEdges, true>(ants, colors, b, seen, generations - unprobed,
                                                  kLocal);
  board = b;
  probe = seen;
}

template <bool kLog, bool kEdges>
void RunMany(FastAnt* ants, const Color* colors, int count, Board& board, Color& probe,
             std::int64_t generations) {
  Board b = board;
  Color seen = probe;
  const bool prefetch = count >= kPrefetchFromAnts;
  for (std::int64_t g = 0; g < generations; ++g) {
    int i = 0;
    if (prefetch) {
      for (; i < count - kPrefetchAhead; ++i) {
        const FastAnt& later = ants[i + kPrefetchAhead];
        __builtin_prefetch(b.px + later.index + later.move->index, 1);
        FastStep<kLog, kEdges>(ants[i], colors[i], b, seen);
      }
    }
    for (; i < count; ++i)
      FastStep<kLog, kEdges>(ants[i], colors[i], b, seen);
  }
  board = b;
  probe = seen;
}

using BlockRun = void (*)(FastAnt*, const Color*, int, Board&, Color&, std::int64_t);
template <int kCount, bool kLog, bool kEdges>
void RunFixedCount(FastAnt* ants, const Color* colors, int, Board& b, Color& probe,
                   std::int64_t generations) {
  RunFixed<kCount, kLog, kEdges>(ants, colors, b, probe, generations);
}
constexpr int kMaxFixed = 16;
// By [count - 1][log + 2 x edges], for counts up to kMaxFixed.
template <int... kCounts>
constexpr auto MakeFixedRuns(std::integer_sequence<int, kCounts...>) {
  return std::array<std::array<BlockRun, 4>, sizeof...(kCounts)>{std::array<BlockRun, 4>{
      RunFixedCount<kCounts + 1, false, false>, RunFixedCount<kCounts + 1, true, false>,
      RunFixedCount<kCounts + 1, false, true>, RunFixedCount<kCounts + 1, true, true>}...};
}
constexpr BlockRun kManyRuns[4] = {RunMany<false, false>, RunMany<true, false>,
                                   RunMany<false, true>, RunMany<true, true>};
constexpr auto kFixedRuns = MakeFixedRuns(std::make_integer_sequence<int, kMaxFixed>{});

// True when the fast form can take every step: unit steps, bounds that start inside the area
// (they may end past it), every ant inside them.
bool FastFormHolds(const ColonyRecord& r, const Surface& s) {
  // Bounds one pixel across are left to the checked step too: there an ant can wrap at every
  // step, and the fast form counts on a look at a pixel in every two generations.
  if (r.StepSize != 1 || r.MinX < 0 || r.MinY < 0 || r.MinX >= r.MaxX || r.MinY >= r.MaxY ||
      r.MinX >= s.width() || r.MinY >= s.height()) {
    return false;
  }
  for (int i = 1; i <= r.NumAnts; ++i) {
    if (r.AntDir[i] == Heading::kNone || r.AntX[i] < r.MinX || r.AntX[i] > r.MaxX ||
        r.AntY[i] < r.MinY || r.AntY[i] > r.MaxY) {
      return false;
    }
  }
  return true;
}

}  // namespace

// After a block, a window that copies the picture must copy every tile the ants could have
// painted: an ant is never further than `g` pixels (with the wrap) from where it ended. Far
// cheaper than a mark at every step. Each mark reaches a tile's width further than needed, so
// that an ant that stays within that of where it last marked (measured across the wrap, since
// an ant at a bound goes back and forth over it) needs no new mark while nothing was copied to
// the screen since: in the thousands of blocks between two copies, most need none. Nobody
// copies a picture no window watches, and then nothing is marked.
void GenerationEngine::MarkReach(Surface& s, std::int64_t g) {
  if (!s.watched()) return;
  const Shape& b = shape_;
  const int count = static_cast<int>(ants_.size());
  constexpr int kSlack = 1 << Surface::kTileShift;
  const std::int64_t side = 2 * (g + kSlack) + 1;
  // Boxes that, overlapping, would cover the area twice over: everything, at once.
  if (side * side * count >= 2 * static_cast<std::int64_t>(s.width()) * s.height()) {
    s.MarkAllDirty();
    return;
  }
  if (marked_clears_ != s.clears() || marked_.size() != static_cast<std::size_t>(count)) {
    marked_.assign(static_cast<std::size_t>(count), Marked{0, 0, -1});
    marked_clears_ = s.clears();
  }
  const FastAnt* const ants = ants_.data();
  Marked* const marked = marked_.data();
  const int reach = static_cast<int>(g);
  const int span_x = b.max_x - b.min_x + 1, span_y = b.max_y - b.min_y + 1;
  for (int i = 0; i < count; ++i) {
    // Where the ant stands, from its lanes: x - MinX in lane 3, y - MinY in lane 0.
    const int x = b.min_x + static_cast<int>(ants[i].lanes >> (3 * kLaneBits));
    const int y = b.min_y + static_cast<int>(ants[i].lanes & kLaneMask);
    Marked& m = marked[i];
    int dx = std::abs(x - m.x), dy = std::abs(y - m.y);
    dx = std::min(dx, span_x - dx);
    dy = std::min(dy, span_y - dy);
    if (std::max(dx, dy) + reach <= m.radius) [[likely]]
      continue;
    const int radius = reach + kSlack;
    m = {x, y, radius};
    if (x - radius >= b.min_x && x + radius <= edges_.fence_x && y - radius >= b.min_y &&
        y + radius <= edges_.fence_y) [[likely]] {
      constexpr int kShift = Surface::kTileShift;
      s.MarkTiles((x - radius) >> kShift, (y - radius) >> kShift, (x + radius) >> kShift,
                  (y + radius) >> kShift);
      continue;
    }
    const Ranges rx = Reach(x, x, radius, b.min_x, b.max_x);
    const Ranges ry = Reach(y, y, radius, b.min_y, b.max_y);
    for (int u = 0; u < rx.n; ++u)
      for (int v = 0; v < ry.n; ++v)
        s.MarkDirty(rx.lo[u], ry.lo[v], rx.hi[u], ry.hi[v]);
  }
}

void StepGenerationsChecked(ColonyRecord& r, Surface& s, std::int64_t generations) {
  const int count = r.NumAnts;
  if (count <= 0 || generations <= 0) return;
  const StepBounds bounds = BoundsOf(r);
  Color probe = r.ProbeColor;
  AntState a{};
  for (std::int64_t g = 0; g < generations; ++g) {
    for (int i = 1; i <= count; ++i) {
      a = {r.AntX[i], r.AntY[i], r.AntDir[i]};
      if (a.dir == Heading::kNone) continue;
      StepOne(a, r.AntColor[i], bounds, s, probe);
      r.AntX[i] = a.x;
      r.AntY[i] = a.y;
      r.AntDir[i] = a.dir;
    }
  }
  r.CurX = a.x;
  r.CurY = a.y;
  r.CurColor = r.AntColor[count];
  r.CurDir = a.dir;
  r.ProbeColor = probe;
}

GenerationEngine::Shape GenerationEngine::ShapeOf(const ColonyRecord& r, const Surface& s) {
  return {r.MinX,   r.MinY,    r.MaxX,    r.MaxY, r.StepSize, r.NumAnts, r.BackgroundColor,
          s.row(0), s.width(), s.height()};
}

void GenerationEngine::StepGenerations(ColonyRecord& r, Surface& s, std::int64_t generations) {
  if (r.NumAnts <= 0 || generations <= 0) return;
  if (fast_ && shape_ == ShapeOf(r, s)) [[likely]] {
    RunBlock(r, s, generations);
    return;
  }
  WriteBack(r);
  Forget();
  if (!FastFormHolds(r, s)) {
    StepGenerationsChecked(r, s, generations);
    return;
  }
  Build(r, s);
  RunBlock(r, s, generations);
}

void GenerationEngine::Build(const ColonyRecord& r, const Surface& s) {
  const int count = r.NumAnts;
  const std::int64_t w = s.width();
  const int fence_x = std::min<int>(r.MaxX, s.width() - 1);
  const int fence_y = std::min<int>(r.MaxY, s.height() - 1);
  const bool edge = fence_x < r.MaxX || fence_y < r.MaxY;
  const std::int64_t span_x = r.MaxX - r.MinX, span_y = r.MaxY - r.MinY;
  const std::uint64_t keep_y = ~(Lane(0, kLaneMask) | Lane(1, kLaneMask));
  const std::uint64_t keep_x = ~(Lane(2, kLaneMask) | Lane(3, kLaneMask));
  const std::int64_t index_move[4] = {-w, w, 1, -1};
  const std::int64_t wrap_index[4] = {span_y * w, -span_y * w, -span_x, span_x};
  const std::uint64_t wrap_keep[4] = {keep_y, keep_y, keep_x, keep_x};
  const std::uint64_t wrap_set[4] = {Lane(0, span_y), Lane(1, span_y), Lane(2, span_x),
                                     Lane(3, span_x)};
  for (int d = 0; d < 4; ++d) {
    moves_[d] = {index_move[d],      kLaneMove[d],
                 Lane(d, kLaneMask), {&moves_[kTurnTo[d][0]], &moves_[kTurnTo[d][1]]},
                 wrap_index[d],      wrap_keep[d],
                 wrap_set[d],        edge};
    // Past the fences: no lane is ever tested, every step is an edge step.
    moves_[4 + d] = moves_[d];
    moves_[4 + d].lane_ahead = 0;
    moves_[4 + d].edge = true;
  }
  index_base_ = 0;
  edges_ = {r.MinX,     r.MinY, r.MaxX, r.MaxY, fence_x, fence_y, s.width(),
            s.height(), w,      0,      moves_, false,   edge};
  marked_.clear();  // marks of a run that may have had other bounds
  ants_.resize(static_cast<std::size_t>(count));
  ids_.resize(static_cast<std::size_t>(count));
  colors_.resize(static_cast<std::size_t>(count));
  parked_.clear();
  run_ = 0;
  for (int i = 1; i <= count; ++i) {
    const int heading = static_cast<int>(r.AntDir[i]) - 1;
    Place(ants_[static_cast<std::size_t>(i - 1)], r.AntX[i], r.AntY[i], heading, edges_);
    ids_[i - 1] = i;
    colors_[i - 1] = r.AntColor[i];
    if (r.AntX[i] > fence_x || r.AntY[i] > fence_y)
      edges_.trapped = edges_.trapped || Trapped(r.AntX[i], r.AntY[i], heading, edges_);
  }
  ParkTrapped();
  shape_ = ShapeOf(r, s);
  fast_ = true;
}

void GenerationEngine::RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations) {
  const int count = static_cast<int>(ants_.size());
  std::vector<FastAnt>& ants = ants_;
  const Surface::Raw raw = s.BeginRaw(static_cast<std::size_t>(generations) * count);
  const bool log = raw.log != nullptr;
  // The ants' indices count from the first of the circle's rows, so that whether a write falls
  // in them is one comparison.
  if (log && static_cast<std::int64_t>(raw.log_lo) != index_base_) {
    const std::int64_t shift = index_base_ - static_cast<std::int64_t>(raw.log_lo);
    for (FastAnt& a : ants)
      a.index += shift;
    index_base_ = static_cast<std::int64_t>(raw.log_lo);
  }
  edges_.index_base = index_base_;
  Board b{raw.pixels + index_base_, raw.log, raw.log_count, raw.log_len,
          shape_.background,        &edges_};
  if (count > 0) {
    const std::size_t flavour = (log ? 1 : 0) + (edges_.edge ? 2 : 0);
    const BlockRun run = count <= kMaxFixed
                             ? kFixedRuns[static_cast<std::size_t>(count - 1)][flavour]
                             : kManyRuns[flavour];
    if (parked_.empty()) {
      run(ants.data(), colors_.data(), count, b, r.ProbeColor, generations);
    } else {
      // The parked ants look in every generation, after the ants before them in the record's
      // order: the probe is theirs unless one of the ants after the last of them looked in the
      // last generation (a look turns the ant; a wrap does not).
      if (generations > 1)
        run(ants.data(), colors_.data(), count, b, r.ProbeColor, generations - 1);
      const int last_parked = parked_.back().id;
      const auto after = static_cast<std::size_t>(
          std::upper_bound(ids_.begin(), ids_.end(), last_parked) - ids_.begin());
      headings_.clear();
      for (std::size_t k = after; k < ants.size(); ++k)
        headings_.push_back(static_cast<int>((ants[k].move - moves_) & 3));
      run(ants.data(), colors_.data(), count, b, r.ProbeColor, 1);
      bool looked = false;
      for (std::size_t k = after; k < ants.size(); ++k)
        looked = looked || static_cast<int>((ants[k].move - moves_) & 3) != headings_[k - after];
      if (!looked) r.ProbeColor = kOutsideColor;
    }
  } else {
    r.ProbeColor = kOutsideColor;  // only parked ants: each looks past the area
  }
  s.EndRaw(b.log_n);
  run_ += generations;
  behind_ = true;
  MarkReach(s, generations);
  if (edges_.trapped) ParkTrapped();
}

void GenerationEngine::ParkTrapped() {
  edges_.trapped = false;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < ants_.size(); ++k) {
    const FastAnt& a = ants_[k];
    const int x = edges_.min_x + static_cast<int>(a.lanes >> (3 * kLaneBits));
    const int y = edges_.min_y + static_cast<int>(a.lanes & kLaneMask);
    const int heading = static_cast<int>((a.move - moves_) & 3);
    if ((x > edges_.fence_x || y > edges_.fence_y) && Trapped(x, y, heading, edges_)) {
      parked_.push_back({ids_[k], x, y, heading, run_});
      continue;
    }
    ants_[kept] = ants_[k];
    ids_[kept] = ids_[k];
    colors_[kept] = colors_[k];
    ++kept;
  }
  if (kept == ants_.size()) return;
  ants_.resize(kept);
  ids_.resize(kept);
  colors_.resize(kept);
  std::sort(parked_.begin(), parked_.end(),
            [](const Parked& p, const Parked& q) { return p.id < q.id; });
  marked_.clear();  // its marks were by position in ants_
}

void GenerationEngine::WriteBack(ColonyRecord& r) {
  if (!behind_) return;
  behind_ = false;
  const Shape& b = shape_;
  const int count = b.count;
  const auto slots = static_cast<std::size_t>(count);
  if (r.AntX.size() <= slots || r.AntY.size() <= slots || r.AntDir.size() <= slots ||
      r.AntColor.size() <= slots) {
    fast_ = false;  // the arrays were sized anew behind the engine's back: its ants are void
    return;
  }
  for (std::size_t k = 0; k < ants_.size(); ++k) {
    const FastAnt& a = ants_[k];
    const int i = ids_[k];
    r.AntX[i] = static_cast<std::int16_t>(b.min_x + static_cast<int>(a.lanes >> (3 * kLaneBits)));
    r.AntY[i] = static_cast<std::int16_t>(b.min_y + static_cast<int>(a.lanes & kLaneMask));
    r.AntDir[i] = static_cast<Heading>(((a.move - moves_) & 3) + 1);
  }
  for (const Parked& p : parked_) {
    int x = p.x, y = p.y, heading = p.heading;
    for (std::int64_t k = (run_ - p.since) % 4; k > 0; --k) {
      x += kDx[heading];
      y += kDy[heading];
      heading = kTurnTo[heading][1];
    }
    r.AntX[p.id] = static_cast<std::int16_t>(x);
    r.AntY[p.id] = static_cast<std::int16_t>(y);
    r.AntDir[p.id] = static_cast<Heading>(heading + 1);
  }
  r.CurX = r.AntX[count];
  r.CurY = r.AntY[count];
  r.CurColor = r.AntColor[count];
  r.CurDir = r.AntDir[count];
}

}  // namespace zorlan
