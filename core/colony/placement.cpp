// Ant placement: random positions, colours and headings, the fixed benchmark start, or places
// given by hand.
#include <cmath>

#include "core/colony/placement.h"
#include "core/picture/color.h"

namespace zorlan {

// Scales a draw into a range: for draws from 0 up to just below 1, a span of 15 and a base of 1
// give colour numbers 1 to 15 (a draw of 0.5 gives floor(8.5) = 8). The floored result goes
// through CheckedToInt16 under the label "ant placement".
std::int16_t ScaledDraw(std::int16_t span, float r, std::int16_t base) {
  const double v = static_cast<double>(static_cast<float>(span)) * static_cast<double>(r) +
                   static_cast<double>(static_cast<float>(base));
  return CheckedToInt16(std::floor(v), "ant placement");
}

namespace {

// The count of pixels from lo to hi inclusive; for example, 0 to 639 gives 640. If the subtraction
// or the added 1 overflows int16 (as for -32768 to 32767), the call goes to ThrowOverflow.
std::int16_t Span(std::int16_t lo, std::int16_t hi) {
  std::int16_t out;
  if (__builtin_sub_overflow(hi, lo, &out) || __builtin_add_overflow(out, 1, &out)) {
    ThrowOverflow("the span of the bounds");
  }
  return out;
}

// Where the benchmark ants start, relative to the bounds.
struct Start {
  bool x_from_max;
  int dx;
  bool y_from_max;
  int dy;
  int color;
  Heading dir;
};
// Each start is offset from MinX/MinY, or from MaxX/MaxY where the flag is set; offsets from a max
// bound are negative, so the ant lies inside. The second entry, for example, starts at (MinX + 10,
// MinY + 377) heading south.
constexpr Start kStarts[14] = {
    {false, 10, false, 20, 14, Heading::N},   {false, 10, false, 377, 2, Heading::S},
    {false, 200, true, -90, 3, Heading::E},   {false, 300, false, 190, 4, Heading::W},
    {true, -200, false, 150, 12, Heading::N}, {true, -260, true, -199, 15, Heading::S},
    {true, -280, false, 66, 7, Heading::W},   {true, -320, true, -240, 8, Heading::W},
    {true, -460, true, -370, 10, Heading::N}, {true, -500, true, -500, 9, Heading::S},
    {true, -440, true, -330, 11, Heading::E}, {true, -580, true, -460, 12, Heading::W},
    {true, -520, false, 54, 13, Heading::N},  {true, -560, false, 22, 6, Heading::S},
};

// The colours of ants placed by hand, in turn: bright ones first.
constexpr int kStartColors[] = {15, 12, 10, 14, 11, 13, 9, 7, 6, 3, 5, 2, 4, 1, 8};

}  // namespace

// Stops at the smaller of NumAnts and the number of starts; ants beyond that keep their earlier
// values. Colours cycle through the 15 entries, so ant 16 takes colour 15 again.
void PlaceAntsAt(ColonyRecord& rec, const std::vector<AntStart>& starts) {
  for (int i = 1; i <= rec.NumAnts && i <= static_cast<int>(starts.size()); ++i) {
    const AntStart& s = starts[static_cast<std::size_t>(i - 1)];
    rec.AntX[i] = s.x;
    rec.AntY[i] = s.y;
    rec.AntColor[i] = PaletteColor(kStartColors[(i - 1) % std::size(kStartColors)]);
    rec.AntDir[i] = s.heading;
  }
}

// Each span comes from Span, so ScaledDraw(span_x, r, MinX) gives MinX to MaxX for r in [0, 1).
void PlaceAntsRandomly(ColonyRecord& rec, RandomGenerator& rng,
                       const std::function<int()>& current_second) {
  const std::int16_t span_x = Span(rec.MinX, rec.MaxX);
  const std::int16_t span_y = Span(rec.MinY, rec.MaxY);
  auto draw = [&] {
    rng.Reseed(current_second());
    return rng.NextRandom();
  };
  for (int i = 1; i <= rec.NumAnts; ++i) {
    rec.AntX[i] = ScaledDraw(span_x, draw(), rec.MinX);
    rec.AntY[i] = ScaledDraw(span_y, draw(), rec.MinY);
    rec.AntColor[i] = PaletteColor(ScaledDraw(15, draw(), 1));
    const int k = ScaledDraw(4, draw(), 1);
    rec.AntDir[i] = static_cast<Heading>(k);  // 1 "N", 2 "S", 3 "E", 4 "W"
  }
}

// Writes ants 1 to 14 whatever NumAnts is, and each sum goes through CheckedAdd16.
void PlaceBenchmarkAnts(ColonyRecord& rec) {
  for (int i = 1; i <= 14; ++i) {
    const Start& s = kStarts[i - 1];
    rec.AntX[i] = CheckedAdd16(s.x_from_max ? rec.MaxX : rec.MinX, s.dx);
    rec.AntY[i] = CheckedAdd16(s.y_from_max ? rec.MaxY : rec.MinY, s.dy);
    rec.AntColor[i] = PaletteColor(s.color);
    rec.AntDir[i] = s.dir;
  }
}

}  // namespace zorlan
