// Ants placed by hand: the text of a start.
#include "core/family/starts.h"

#include <charconv>

#include "core/runtime/runtime_services.h"

namespace zorlan {

namespace {

// Index 0 is the empty word for Heading::kNone; ReadForm casts indices 1 to 4 to Heading, so their
// order follows that enum's numbering.
constexpr std::string_view kHeadingWords[5] = {"", "up", "down", "right", "left"};

}  // namespace

namespace {

// The start's numbers and heading, unchecked against any area.
std::optional<AntStart> ReadForm(std::string_view text, int xy[2], std::string* why) {
  const auto fail = [&](const std::string& what) {
    *why = "--start " + Abbreviate(text) + ": " + what;
    return std::nullopt;
  };
  std::string_view rest = text;
  for (int i = 0; i < 2; ++i) {
    const char* end = rest.data() + rest.size();
    // from_chars takes a leading minus but no plus or spaces, and each number must stop on a
    // comma, so "5,6" with no heading fails at the second number.
    const auto [ptr, ec] = std::from_chars(rest.data(), end, xy[i]);
    if (ec != std::errc{} || ptr == end || *ptr != ',')
      return fail("give X,Y,HEADING, as 512,384,up");
    rest.remove_prefix(static_cast<std::size_t>(ptr + 1 - rest.data()));
  }
  AntStart start;
  start.heading = Heading::kNone;
  for (int h = 1; h < 5; ++h) {
    // Only an exact lower-case word matches, so "Up" or "up " leaves kNone and is refused.
    if (rest == kHeadingWords[h]) start.heading = static_cast<Heading>(h);
  }
  if (start.heading == Heading::kNone) return fail("the heading is up, right, down or left");
  return start;
}

}  // namespace

bool StartHasForm(std::string_view text, std::string* why) {
  // The coordinates are read and dropped; only the form is judged.
  int xy[2];
  return ReadForm(text, xy, why).has_value();
}

std::optional<AntStart> ReadStart(std::string_view text, int width, int height, std::string* why) {
  int xy[2];
  std::optional<AntStart> start = ReadForm(text, xy, why);
  if (!start) return std::nullopt;
  // The range is checked on the full int, before the narrowing to int16_t below.
  if (xy[0] < 0 || xy[0] >= width || xy[1] < 0 || xy[1] >= height) {
    *why = "--start " + Abbreviate(text) + ": outside the drawing area, 0,0 to " +
           std::to_string(width - 1) + "," + std::to_string(height - 1);
    return std::nullopt;
  }
  start->x = static_cast<std::int16_t>(xy[0]);
  start->y = static_cast<std::int16_t>(xy[1]);
  return start;
}

std::string StartText(const AntStart& start) {
  return std::to_string(start.x) + "," + std::to_string(start.y) + "," +
         std::string(kHeadingWords[static_cast<int>(start.heading)]);
}

}  // namespace zorlan
