// Ants placed by hand: the text of a start.
#include "core/family/starts.h"

#include <charconv>

#include "core/runtime/runtime_services.h"

namespace zorlan {

namespace {

constexpr std::string_view kHeadingWords[5] = {"", "up", "down", "right", "left"};

}  // namespace

std::optional<AntStart> ReadStart(std::string_view text, int width, int height, std::string* why) {
  const auto fail = [&](const std::string& what) {
    *why = "--start " + Abbreviate(text) + ": " + what;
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

}  // namespace zorlan
