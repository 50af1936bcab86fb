// Ant placement: random positions, colours and headings, the fixed benchmark start, or places
// given by hand.
#include <charconv>
#include <cmath>

#include "core/colony/placement.h"
#include "core/picture/color.h"

namespace zorlan {

std::int16_t ScaledDraw(std::int16_t span, float r, std::int16_t base) {
  const double v = static_cast<double>(static_cast<float>(span)) * static_cast<double>(r) +
                   static_cast<double>(static_cast<float>(base));
  return CheckedToInt16(std::floor(v), "ant placement");
}

namespace {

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

constexpr std::string_view kHeadingWords[5] = {"", "up", "down", "right", "left"};

}  // namespace

void PlaceAntsAt(ColonyRecord& rec, const std::vector<AntStart>& starts) {
  for (int i = 1; i <= rec.NumAnts && i <= static_cast<int>(starts.size()); ++i) {
    const AntStart& s = starts[static_cast<std::size_t>(i - 1)];
    rec.AntX[i] = s.x;
    rec.AntY[i] = s.y;
    rec.AntColor[i] = PaletteColor(kStartColors[(i - 1) % std::size(kStartColors)]);
    rec.AntDir[i] = s.heading;
  }
}

std::optional<AntStart> ReadStart(std::string_view text, int width, int height, std::string* why) {
  const auto fail = [&](const std::string& what) {
    std::string shown;
    for (const char c : text.substr(0, 40))
      shown += c >= ' ' && c <= '~' ? c : '?';
    *why = "--start " + shown + (text.size() > 40 ? "..." : "") + ": " + what;
    return std::nullopt;
  };
  int xy[2];
  std::string_view rest = text;
  for (int i = 0; i < 2; ++i) {
    const char* end = rest.data() + rest.size();
    const auto [ptr, ec] = std::from_chars(rest.data(), end, xy[i]);
    if (ec != std::errc{} || ptr == end || *ptr != ',')
      return fail("give X,Y,HEADING, as 512,384,up");
    rest.remove_prefix(static_cast<std::size_t>(ptr + 1 - rest.data()));
  }
  AntStart start;
  int heading = 0;
  for (int h = 1; h < 5; ++h) {
    if (rest == kHeadingWords[h]) heading = h;
  }
  if (heading == 0) return fail("the heading is up, right, down or left");
  if (xy[0] < 0 || xy[0] >= width || xy[1] < 0 || xy[1] >= height) {
    return fail("outside the drawing area, 0,0 to " + std::to_string(width - 1) + "," +
                std::to_string(height - 1));
  }
  start.x = static_cast<std::int16_t>(xy[0]);
  start.y = static_cast<std::int16_t>(xy[1]);
  start.heading = static_cast<Heading>(heading);
  return start;
}

std::string StartText(const AntStart& start) {
  return std::to_string(start.x) + "," + std::to_string(start.y) + "," +
         std::string(kHeadingWords[static_cast<int>(start.heading)]);
}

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
