// The generation engine. While every ant stands inside the bounds, the fast form (fast_form.h)
// checks nothing but the bound ahead, and its block loops (block_loops.h) take the steps; here
// the ants go into it and back out, its tables are built once for the rule and the bounds, the
// fastest loops the processor has are chosen, and what the ants reach is marked. The picture's
// memory covers the bounds (on a desktop they reach past the drawing area), so no step of it can
// leave the pixels. Anything else (an ant outside the bounds, as the benchmark's table puts them
// on small screens; bounds one pixel across) takes the checked step.
#include "core/colony/engine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/colony/ant_step.h"
#include "core/colony/fast_form.h"

namespace zorlan {

namespace {

// Headings inside the engine go clockwise: N 0, E 1, S 2, W 3, so that a turn right adds one
// and a turn left three.
using fast_form::kLaneBits;
using fast_form::kLaneMask;
using fast_form::Place;
constexpr int kMostSpan = static_cast<int>(kLaneMask);
static_assert(kLargestWindowSide - 1 <= kMostSpan, "a lane holds any distance across a window");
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

// An ant at (x, y), inside the bounds, with a heading, in the fast form.
inline std::uint64_t LanesOf(int x, int y, int heading, const Bounds& e) {
  return Lane(0, y - e.min_y) | Lane(1, e.max_x - x) | Lane(2, e.max_y - y) | Lane(3, x - e.min_x) |
         static_cast<std::uint64_t>(Place(heading));
}

struct Where {
  int x, y, heading;
};
inline Where WhereIs(std::uint64_t s, int min_x, int min_y) {
  return {min_x + static_cast<int>(s >> Place(3) & kLaneMask),
          min_y + static_cast<int>(s >> Place(0) & kLaneMask), HeadingAt(static_cast<int>(s & 63))};
}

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
  const fast_form::FastAnt* const ants = ants_.data();
  Marked* const marked = marked_.data();
  const int reach = static_cast<int>(g);
  const int span_x = b.max_x - b.min_x + 1, span_y = b.max_y - b.min_y + 1;
  for (int i = 0; i < count; ++i) {
    const auto [x, y, heading] = WhereIs(ants[i].s, b.min_x, b.min_y);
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

bool GenerationEngine::CanReach(const Disc::Box& box, std::int64_t g) const {
  const Shape& b = shape_;
  const auto meets = [](const Ranges& r, int lo, int hi) {
    for (int k = 0; k < r.n; ++k)
      if (r.lo[k] <= hi && lo <= r.hi[k]) return true;
    return false;
  };
  for (const fast_form::FastAnt& a : ants_) {
    const auto [x, y, heading] = WhereIs(a.s, b.min_x, b.min_y);
    if (meets(Reach(x, x, g, b.min_x, b.max_x), box.x0, box.x1) &&
        meets(Reach(y, y, g, b.min_y, b.max_y), box.y0, box.y1)) {
      return true;
    }
  }
  return false;
}

namespace {

// A table rule's step, plainly.
void StepTableOne(AntState& a, std::uint8_t& state, const StepTable& t, const StepBounds& b,
                  Surface& px) {
  const int d = static_cast<int>(a.dir);
  if (!WrapAhead(a, b)) MoveOn(a, b);
  const unsigned k = px.Contains(a.x, a.y) ? px.Read(a.x, a.y) & 15u : 0u;
  const StepTable::Entry& e = t.entries[state * 16u + k];
  px.Write(a.x, a.y, e.paint);
  a.dir = kToRecord[(kFromRecord[d] + e.turn) & 3];
  state = e.next;
}

fast_form::Policy PolicyOf(const AntRule* rule) {
  if (rule == nullptr) return fast_form::Policy::kTwoColour;
  return rule->table().states == 1 ? fast_form::Policy::kColourTable
                                   : fast_form::Policy::kStateTable;
}

}  // namespace

void StepGenerationsChecked(ColonyRecord& r, Surface& s, std::int64_t generations, AntRule* rule) {
  const StepBounds bounds = BoundsOf(r);
  if (rule != nullptr) {
    std::uint8_t* const states = rule->States(r.NumAnts);
    StepRecordAnts(r, generations, [&](AntState& a, int i) {
      StepTableOne(a, states[i - 1], rule->table(), bounds, s);
    });
    return;
  }
  Color probe = r.ProbeColor;
  StepRecordAnts(r, generations,
                 [&](AntState& a, int i) { StepOne(a, r.AntColor[i], bounds, s, probe); });
  r.ProbeColor = probe;
}

StepPath BestStepPath() {
  static const StepPath best = [] {
#if defined(ZORLAN_X86_PATHS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("bmi2")) {
      // Gathers, scatters and the conflict test: the foundation and conflict-detection sets.
      if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd")) {
        return StepPath::kLanes;
      }
      return StepPath::kBmi2;
    }
#endif
    return StepPath::kBaseline;
  }();
  return best;
}

const char* StepPathName(StepPath path) {
  constexpr const char* kNames[] = {"checked", "baseline", "bmi2", "lanes"};
  return kNames[static_cast<int>(path)];
}

GenerationEngine::GenerationEngine()
    : tables_(std::make_unique<fast_form::Tables>()), path_(BestStepPath()) {}

GenerationEngine::~GenerationEngine() = default;

void GenerationEngine::SetPath(StepPath path) {
  path_ = std::min(path, BestStepPath());
}

GenerationEngine::Shape GenerationEngine::ShapeOf(const ColonyRecord& r, const Surface& s) const {
  return {r.MinX,
          r.MinY,
          r.MaxX,
          r.MaxY,
          r.StepSize,
          r.NumAnts,
          r.BackgroundColor,
          s.row(0),
          s.stride(),
          s.memory_height(),
          rule_};
}

void GenerationEngine::StepGenerations(ColonyRecord& r, Surface& s, std::int64_t generations) {
  if (r.NumAnts <= 0 || generations <= 0) return;
  if (fast_ && shape_ == ShapeOf(r, s)) [[likely]] {
    RunBlock(r, s, generations);
    return;
  }
  WriteBack(r);
  Forget();
  if (path_ == StepPath::kChecked || !FastFormHolds(r, s)) {
    taken_ = StepPath::kChecked;
    StepGenerationsChecked(r, s, generations, rule_);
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
  // The turn, in quarters clockwise, of each turn index: the program's rule turns left on
  // background (0) and right on anything else (1); a rule without states turns by the colour
  // number; a turmite's index is its turn.
  int quarters[16] = {};
  const fast_form::Policy policy = PolicyOf(rule_);
  const int turns = fast_form::TurnIndices(policy);
  for (int k = 0; k < turns; ++k) {
    quarters[k] = policy == fast_form::Policy::kTwoColour     ? (k == 0 ? 3 : 1)
                  : policy == fast_form::Policy::kColourTable ? rule_->table().entries[k].turn & 3
                                                              : k;
  }
  fast_form::Tables& t = *tables_;
  t = {};
  for (int d = 0; d < 4; ++d) {
    const int at = Place(d), behind = (d + 2) & 3;
    const std::uint64_t move = Lane(behind, 1) - Lane(d, 1);
    t.index[at] = index_move[d];
    t.wrap_index[at] = static_cast<std::int32_t>(-index_move[d] * span[d]);
    t.wrap_keep[at] = ~(Lane(d, kLaneMask) | Lane(behind, kLaneMask));
    t.wrap_set[at] = Lane(d, span[d]);
    for (int k = 0; k < turns; ++k) {
      const auto turn = static_cast<std::uint64_t>(Place((d + quarters[k]) & 3) - at);
      const std::size_t c =
          fast_form::ChangeAt(policy, static_cast<std::size_t>(at), static_cast<unsigned>(k));
      t.turn_only[c] = turn;
      t.change[c] = move + turn;
      if (policy == fast_form::Policy::kTwoColour) (k == 0 ? t.left : t.right)[at] = move + turn;
    }
  }
  if (rule_ != nullptr) {
    // A turmite's next state as the row it picks, its turn as where its changes start.
    const StepTable& table = rule_->table();
    for (int e = 0; e < StepTable::kMostStates * 16; ++e)
      t.entries[e] = table.entries[e];
    if (policy == fast_form::Policy::kStateTable) {
      for (unsigned e = 0; e < StepTable::kMostStates * fast_form::kTurmiteRow; ++e) {
        const StepTable::Entry& from = table.entries[e / fast_form::kTurmiteRow * 16 + (e & 15)];
        t.turmite[e] = {from.paint, static_cast<std::uint16_t>(from.next * fast_form::kTurmiteRow),
                        static_cast<std::uint8_t>(fast_form::ChangeAt(policy, 0, from.turn))};
      }
    }
  }
  marked_.clear();  // marks of a run that may have had other bounds
  ants_.resize(static_cast<std::size_t>(count));
  const std::uint8_t* const states = rule_ != nullptr ? rule_->States(count) : nullptr;
  for (int i = 1; i <= count; ++i) {
    fast_form::FastAnt& a = ants_[static_cast<std::size_t>(i - 1)];
    const int heading = kFromRecord[static_cast<int>(r.AntDir[i])];
    a.s = LanesOf(r.AntX[i], r.AntY[i], heading, bounds);
    a.p = static_cast<std::uint32_t>(static_cast<std::int64_t>(r.AntY[i]) * w + r.AntX[i]);
    a.extra = states != nullptr ? states[i - 1] * fast_form::kTurmiteRow : r.AntColor[i];
  }
  shape_ = ShapeOf(r, s);
  fast_ = true;
}

namespace {
// A block of the program's rule with this many steps a pixel or more steps on the picture as
// bytes where it has many ants. Copying the picture to bytes and back costs about what 1.4
// steps a pixel save (1920x1080, 32,767 ants: 2.2 ms against 0.8 ns a step).
constexpr std::int64_t kBytesFromSteps = 2;
}  // namespace

void GenerationEngine::RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations) {
  const int count = static_cast<int>(ants_.size());
  fast_form::Ants ants{ants_.data(), count};
  fast_form::Block b{};
  b.background = shape_.background;
  b.tables = tables_.get();
  b.policy = PolicyOf(rule_);
  if (rule_ != nullptr) {
    // Another rule runs where no circle is drawn and logs nothing: a circle there would not be
    // repaired from the log, so it is drawn whole next time.
    const Surface::Raw raw = s.BeginRaw(0);
    if (raw.log != nullptr) s.ForgetDisc();
    b.px = raw.pixels;
  } else {
    const Surface::Raw raw = s.BeginRaw(static_cast<std::size_t>(generations) * count);
    b.px = raw.pixels;
    // A block in which no ant can reach the circle writes nothing its repair needs: it runs
    // without the log, at the speed of a run without a circle.
    if (raw.log != nullptr && CanReach(raw.box, generations)) b.log = raw.log;
    b.log_n = raw.log_count;
    b.log_lo = static_cast<std::uint32_t>(raw.log_lo);
    b.log_len = static_cast<std::uint32_t>(raw.log_len);
    b.probe = r.ProbeColor;
    const auto pixels = static_cast<std::size_t>(shape_.stride) * shape_.rows;
    if (raw.log == nullptr &&
        generations * count >= kBytesFromSteps * static_cast<std::int64_t>(pixels)) {
      if (bytes_.size() < pixels) bytes_.resize(pixels);
      b.bytes = bytes_.data();
      b.pixel_count = pixels;
    }
  }
  // The lanes index the pixels with signed 32-bit numbers.
  const bool lanes_reach = static_cast<std::int64_t>(shape_.stride) * shape_.rows <= INT32_MAX;
  taken_ = path_;
  switch (path_) {
#if defined(ZORLAN_X86_PATHS)
    case StepPath::kLanes:
      if (lanes_reach && fast_form::RunBlockLanes(ants, b, generations)) break;
      taken_ = StepPath::kBmi2;
      [[fallthrough]];
    case StepPath::kBmi2:
      fast_form::RunBlockBmi2(ants, b, generations);
      break;
#endif
    default:
      taken_ = StepPath::kBaseline;
      fast_form::RunBlockBaseline(ants, b, generations);
      break;
  }
  if (rule_ == nullptr) {
    s.EndRaw(b.log_n);
    r.ProbeColor = b.probe;
  }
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
  std::uint8_t* const states = rule_ != nullptr ? rule_->States(count) : nullptr;
  for (int i = 1; i <= count; ++i) {
    const fast_form::FastAnt& a = ants_[static_cast<std::size_t>(i - 1)];
    const auto [x, y, heading] = WhereIs(a.s, b.min_x, b.min_y);
    r.AntX[i] = static_cast<std::int16_t>(x);
    r.AntY[i] = static_cast<std::int16_t>(y);
    r.AntDir[i] = kToRecord[heading];
    if (states != nullptr)
      states[i - 1] = static_cast<std::uint8_t>(a.extra / fast_form::kTurmiteRow);
  }
  r.CurX = r.AntX[count];
  r.CurY = r.AntY[count];
  r.CurColor = r.AntColor[count];
  r.CurDir = r.AntDir[count];
}

}  // namespace zorlan
