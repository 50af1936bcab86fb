// The colony record: every piece of program state, as plain fields held by Form1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/color.h"

namespace zorlan {

// The most generations a tool runs or goes to: up to here adding one to a generation count, a
// double, still changes it exactly.
inline constexpr std::uint64_t kMostGens = std::uint64_t{1} << 52;
// The most ants a run has: the count is a 16-bit number.
inline constexpr int kMostAnts = 32767;

// A heading stored as one byte instead of a one-letter text. The values follow the order in
// which the step compares them, so the step can index a table; HeadingText gives the letter
// back wherever the text itself is wanted.
enum class Heading : std::uint8_t { kNone = 0, N = 1, S = 2, E = 3, W = 4 };

constexpr std::string_view HeadingText(Heading h) {
  constexpr std::string_view kText[] = {"", "N", "S", "E", "W"};
  return kText[static_cast<std::uint8_t>(h)];
}

struct ColonyRecord {
  std::vector<std::int16_t> AntX;
  std::vector<std::int16_t> AntY;
  std::vector<Color> AntColor;
  std::vector<Heading> AntDir;
  std::string ContactText;
  Heading CurDir = Heading::kNone;
  std::string HelpText;
  std::int16_t CurX = 0;
  std::int16_t CurY = 0;
  std::int16_t MinX = 0;
  std::int16_t MaxX = 0;
  std::int16_t ScreenWidth = 0;
  std::int16_t MinY = 0;
  std::int16_t MaxY = 0;
  std::int16_t ScreenHeight = 0;
  std::int16_t DefaultAnts = 0;
  std::int16_t NumAnts = 0;
  std::int16_t StepSize = 0;
  std::int16_t MsgResult = 0;
  Color CurColor = 0;
  Color BackgroundColor = 0;
  Color ProbeColor = 0;
  Color CircleColor = 0;
  double Gens = 0;
};

}  // namespace zorlan
