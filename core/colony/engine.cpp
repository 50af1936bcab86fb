// The generation engine. While every ant stands inside the bounds, the fast form checks nothing
// but the bound ahead: each ant is its pixel's index and one word of its distances to the four
// bounds (14-bit lanes) and the place of the lane ahead, so that the bound test is a shift and a
// mask, and a move and a turn are one add from a table. The picture's memory covers the bounds
// (on a desktop they reach past the drawing area), so no step of it can leave the pixels.
// Anything else (an ant outside the bounds, as the benchmark's table puts them on small screens;
// bounds one pixel across) takes the checked step.
#include "core/colony/engine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/colony/ant_step.h"

namespace zorlan {

namespace {

// Headings inside the engine go clockwise: N 0, E 1, S 2, W 3, so that a turn right adds one
// and a turn left three. The lane of heading d, its distance to the edge ahead, sits at
// Place(d); the word's low 6 bits hold the place of the lane ahead.
constexpr int kLaneBits = GenerationEngine::kLaneBits;
constexpr std::uint64_t kLaneMask = GenerationEngine::kLaneMask;
constexpr int kMostSpan = static_cast<int>(kLaneMask);
static_assert(kLargestWindowSide - 1 <= kMostSpan, "a lane holds any distance across a window");
constexpr int Place(int heading) {
  return GenerationEngine::Place(heading);
}
constexpr std::uint64_t Lane(int heading, std::int64_t v) {
  return static_cast<std::uint64_t>(v) << Place(heading);
}
constexpr int HeadingAt(int place) {
  return (place - 6) / kLaneBits;
}
constexpr int kRight[4] = {1, 2, 3, 0}, kLeft[4] = {3, 0, 1, 2};
// The record's headings (none, N, S, E, W) and the engine's.
constexpr int kFromRecord[5] = {0, 0, 2, 1, 3};
constexpr Heading kToRecord[4] = {Heading::N, Heading::E, Heading::S, Heading::W};

using FastAnt = GenerationEngine::FastAnt;
using Tables = GenerationEngine::Tables;

// What every step needs, held in locals for the whole block.
struct Board {
  Color* px;
  std::uint32_t* log;
  std::size_t log_n;
  std::uint32_t log_lo, log_len;
  Color background;
  const Tables* tables;
};

template <bool kLog>
inline void Paint(Board& b, std::uint32_t index, Color c) {
  b.px[index] = c;
  if constexpr (kLog) {
    // With a circle kept: an unconditional store and a counted one keep the writes in its rows.
    const std::uint32_t in_rows = index - b.log_lo;
    b.log[b.log_n] = in_rows;
    b.log_n += in_rows < b.log_len;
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

// The bounds the lanes count to.
struct Bounds {
  int min_x, min_y, max_x, max_y;
};

// Puts an ant at (x, y), inside the bounds, with a heading into the fast form.
inline void Put(FastAnt& a, int x, int y, int heading, const Bounds& e, std::int64_t stride) {
  a.s = Lane(0, y - e.min_y) | Lane(1, e.max_x - x) | Lane(2, e.max_y - y) | Lane(3, x - e.min_x) |
        static_cast<std::uint64_t>(Place(heading));
  a.p = static_cast<std::uint32_t>(static_cast<std::int64_t>(y) * stride + x);
}

struct Where {
  int x, y, heading;
};
inline Where WhereIs(const FastAnt& a, int min_x, int min_y) {
  return {min_x + static_cast<int>(a.s >> Place(3) & kLaneMask),
          min_y + static_cast<int>(a.s >> Place(0) & kLaneMask),
          HeadingAt(static_cast<int>(a.s & 63))};
}

// Always inlined: in the generations that keep the probe the compiler would otherwise call it.
template <bool kLog, bool kProbe = true>
[[gnu::always_inline]] inline void FastStep(FastAnt& a, Color color, Board& b, Color& probe) {
  const Tables& t = *b.tables;
  const unsigned place = static_cast<unsigned>(a.s) & 63;
  if (((a.s >> place) & kLaneMask) == 0) [[unlikely]] {
    // The jump to the opposite bound paints without looking.
    a.p += static_cast<std::uint32_t>(t.wrap_index[place]);
    a.s = (a.s & t.wrap_keep[place]) | t.wrap_set[place];
    Paint<kLog>(b, a.p, color);
    return;
  }
  const std::uint32_t next = a.p + static_cast<std::uint32_t>(t.index[place]);
  const Color seen = b.px[next];
  const bool occupied = seen != b.background;
  if constexpr (kProbe) {
    probe = seen;
    // Keeps the compiler from tracking, ant by ant, whether this step or a later one set the
    // probe last (it spends a flag store per step on that): one register move is cheaper.
    asm("" : "+r"(probe));
  }
  Paint<kLog>(b, next, occupied ? b.background : color);
  a.p = next;
  // An index, not a choice: a branch here would fail half the time.
  a.s += t.turn[place][occupied];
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

template <int kCount, bool kLog, int... kLocal>
void RunFixedGenerations(FastAnt* __restrict ants, const Color* __restrict colors, Board& b,
                         Color& seen, std::int64_t generations,
                         std::integer_sequence<int, kLocal...>) {
  constexpr int kInMemory = kCount - static_cast<int>(sizeof...(kLocal));
  [[maybe_unused]] FastAnt local[sizeof...(kLocal) + 1];
  ((local[kLocal] = ants[kInMemory + kLocal]), ...);
  for (std::int64_t g = 0; g < generations; ++g) {
#pragma GCC unroll 16
    for (int i = 0; i < kInMemory; ++i)
      FastStep<kLog, false>(ants[i], colors[i], b, seen);
    (FastStep<kLog, false>(local[kLocal], colors[kInMemory + kLocal], b, seen), ...);
  }
  ((ants[kInMemory + kLocal] = local[kLocal]), ...);
}

template <bool kLog, bool kProbe>
void RunManyGenerations(FastAnt* __restrict ants, const Color* __restrict colors, int count,
                        Board& b, Color& seen, std::int64_t generations) {
  const bool prefetch = count >= kPrefetchFromAnts;
  for (std::int64_t g = 0; g < generations; ++g) {
    int i = 0;
    if (prefetch) {
      for (; i < count - kPrefetchAhead; ++i) {
        const FastAnt& later = ants[i + kPrefetchAhead];
        __builtin_prefetch(
            b.px + (later.p + static_cast<std::uint32_t>(b.tables->index[later.s & 63])), 1);
        FastStep<kLog, kProbe>(ants[i], colors[i], b, seen);
      }
    }
    for (; i < count; ++i)
      FastStep<kLog, kProbe>(ants[i], colors[i], b, seen);
  }
}

template <int kCount, bool kLog>
void RunFixed(FastAnt* __restrict ants, const Color* __restrict colors, Board& board, Color& probe,
              std::int64_t generations) {
  Board b = board;
  Color seen = probe;
  const std::int64_t unprobed = std::max<std::int64_t>(generations - kProbedGenerations, 0);
  constexpr auto kLocal = std::make_integer_sequence<int, std::min(kAntsInLocals, kCount - 1)>{};
  RunFixedGenerations<kCount, kLog>(ants, colors, b, seen, unprobed, kLocal);
  // The last two generations, which keep the probe, take the general loop: a probed copy of
  // each fixed loop would double its code for a few per cent of a block.
  RunManyGenerations<kLog, true>(ants, colors, kCount, b, seen, generations - unprobed);
  board = b;
  probe = seen;
}

template <bool kLog>
void RunMany(FastAnt* ants, const Color* colors, int count, Board& board, Color& probe,
             std::int64_t generations) {
  Board b = board;
  Color seen = probe;
  const std::int64_t unprobed = std::max<std::int64_t>(generations - kProbedGenerations, 0);
  RunManyGenerations<kLog, false>(ants, colors, count, b, seen, unprobed);
  RunManyGenerations<kLog, true>(ants, colors, count, b, seen, generations - unprobed);
  board = b;
  probe = seen;
}

using BlockRun = void (*)(FastAnt*, const Color*, int, Board&, Color&, std::int64_t);
template <int kCount, bool kLog>
void RunFixedCount(FastAnt* ants, const Color* colors, int, Board& b, Color& probe,
                   std::int64_t generations) {
  RunFixed<kCount, kLog>(ants, colors, b, probe, generations);
}
// A loop of its own for each count up to 16 (measured: 5 to 12 ants run about 1.6 times as
// fast as in the general loop), and with a circle kept for the counts that draw one (15 and 16
// ants, the circle modes); everything else takes the general loop.
constexpr int kMaxFixed = 16, kMinLogged = 15;
// By [count - 1].
template <int... kCounts>
constexpr auto MakeFixedRuns(std::integer_sequence<int, kCounts...>) {
  return std::array<BlockRun, sizeof...(kCounts)>{RunFixedCount<kCounts + 1, false>...};
}
constexpr auto kFixedRuns = MakeFixedRuns(std::make_integer_sequence<int, kMaxFixed>{});
constexpr BlockRun kFixedLoggedRuns[] = {RunFixedCount<kMinLogged, true>,
                                         RunFixedCount<kMinLogged + 1, true>};
static_assert(kMinLogged + std::size(kFixedLoggedRuns) - 1 == kMaxFixed);
constexpr BlockRun kManyRuns[2] = {RunMany<false>, RunMany<true>};

// True when the fast form can take every step: unit steps, bounds inside the memory whose
// spans fit a lane, every ant inside them.
bool FastFormHolds(const ColonyRecord& r, const Surface& s) {
  // Bounds one pixel across are left to the checked step too: there an ant can wrap at every
  // step, and the fast form counts on a look at a pixel in every two generations.
  if (r.StepSize != 1 || r.MinX < 0 || r.MinY < 0 || r.MinX >= r.MaxX || r.MinY >= r.MaxY) {
    return false;
  }
  // The program's memory holds its bounds; bounds set past it (only a test does that) are left
  // to the checked step, which never writes outside the pixels. A lane holds a span up to a
  // window's largest side; bounds from a wider screen take the checked step too.
  if (r.MaxX >= s.stride() || r.MaxY >= s.memory_height() || r.MaxX - r.MinX > kMostSpan ||
      r.MaxY - r.MinY > kMostSpan) {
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
    const auto [x, y, heading] = WhereIs(ants[i], b.min_x, b.min_y);
    Marked& m = marked[i];
    int dx = std::abs(x - m.x), dy = std::abs(y - m.y);
    dx = std::min(dx, span_x - dx);
    dy = std::min(dy, span_y - dy);
    if (std::max(dx, dy) + reach <= m.radius) [[likely]]
      continue;
    const int radius = reach + kSlack;
    m = {x, y, radius};
    if (x - radius >= b.min_x && x + radius <= b.max_x && y - radius >= b.min_y &&
        y + radius <= b.max_y) [[likely]] {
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
  const StepBounds bounds = BoundsOf(r);
  Color probe = r.ProbeColor;
  StepRecordAnts(r, generations,
                 [&](AntState& a, int i) { StepOne(a, r.AntColor[i], bounds, s, probe); });
  r.ProbeColor = probe;
}

GenerationEngine::Shape GenerationEngine::ShapeOf(const ColonyRecord& r, const Surface& s) {
  return {r.MinX,   r.MinY,     r.MaxX,           r.MaxY, r.StepSize, r.NumAnts, r.BackgroundColor,
          s.row(0), s.stride(), s.memory_height()};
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
    if (rule_ != nullptr) {
      rule_->RunChecked(r, s, generations);
    } else {
      StepGenerationsChecked(r, s, generations);
    }
    return;
  }
  Build(r, s);
  RunBlock(r, s, generations);
}

void GenerationEngine::Build(const ColonyRecord& r, const Surface& s) {
  const int count = r.NumAnts;
  const std::int64_t w = s.stride();
  const Bounds bounds{r.MinX, r.MinY, r.MaxX, r.MaxY};
  const std::int64_t span[4] = {r.MaxY - r.MinY, r.MaxX - r.MinX, r.MaxY - r.MinY, r.MaxX - r.MinX};
  const std::int64_t index_move[4] = {-w, 1, w, -1};
  tables_ = {};
  for (int d = 0; d < 4; ++d) {
    const int at = Place(d), behind = (d + 2) & 3;
    const std::uint64_t move = Lane(behind, 1) - Lane(d, 1);
    tables_.index[at] = static_cast<std::int32_t>(index_move[d]);
    tables_.turn[at][0] = move + static_cast<std::uint64_t>(Place(kLeft[d]) - at);
    tables_.turn[at][1] = move + static_cast<std::uint64_t>(Place(kRight[d]) - at);
    tables_.wrap_index[at] = static_cast<std::int32_t>(-index_move[d] * span[d]);
    tables_.wrap_keep[at] = ~(Lane(d, kLaneMask) | Lane(behind, kLaneMask));
    tables_.wrap_set[at] = Lane(d, span[d]);
    tables_.move[at] = move;
    for (int k = 0; k < 4; ++k)
      tables_.quarter[at][k] = static_cast<std::uint64_t>(Place((d + k) & 3) - at);
  }
  marked_.clear();  // marks of a run that may have had other bounds
  ants_.resize(static_cast<std::size_t>(count));
  colors_.resize(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const int heading = kFromRecord[static_cast<int>(r.AntDir[i])];
    Put(ants_[static_cast<std::size_t>(i - 1)], r.AntX[i], r.AntY[i], heading, bounds, w);
    colors_[static_cast<std::size_t>(i - 1)] = r.AntColor[i];
  }
  shape_ = ShapeOf(r, s);
  fast_ = true;
}

void GenerationEngine::RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations) {
  const int count = static_cast<int>(ants_.size());
  if (rule_ != nullptr) {
    // Another rule runs where no circle is drawn and logs nothing: a circle there would not be
    // repaired from the log, so it is drawn whole next time.
    const Surface::Raw raw = s.BeginRaw(0);
    if (raw.log != nullptr) s.ForgetDisc();
    rule_->RunFast(ants_.data(), count, tables_, raw.pixels, generations);
    behind_ = true;
    MarkReach(s, generations);
    return;
  }
  const Surface::Raw raw = s.BeginRaw(static_cast<std::size_t>(generations) * count);
  const bool log = raw.log != nullptr;
  Board b{raw.pixels,
          raw.log,
          raw.log_count,
          static_cast<std::uint32_t>(raw.log_lo),
          static_cast<std::uint32_t>(raw.log_len),
          shape_.background,
          &tables_};
  const BlockRun run = count > kMaxFixed ? kManyRuns[log ? 1 : 0]
                       : !log            ? kFixedRuns[static_cast<std::size_t>(count - 1)]
                       : count >= kMinLogged
                           ? kFixedLoggedRuns[static_cast<std::size_t>(count - kMinLogged)]
                           : kManyRuns[1];
  run(ants_.data(), colors_.data(), count, b, r.ProbeColor, generations);
  s.EndRaw(b.log_n);
  behind_ = true;
  MarkReach(s, generations);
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
  for (int i = 1; i <= count; ++i) {
    const auto [x, y, heading] = WhereIs(ants_[static_cast<std::size_t>(i - 1)], b.min_x, b.min_y);
    r.AntX[i] = static_cast<std::int16_t>(x);
    r.AntY[i] = static_cast<std::int16_t>(y);
    r.AntDir[i] = kToRecord[heading];
  }
  r.CurX = r.AntX[count];
  r.CurY = r.AntY[count];
  r.CurColor = r.AntColor[count];
  r.CurDir = r.AntDir[count];
}

}  // namespace zorlan
