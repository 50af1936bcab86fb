// The ant family as the tools run it: rules of several colours, a turn for each colour (the
// program's own ant is LR, the ant of the literature RL), and turmites, ants with states whose
// table gives, by state and colour, the colour written, the turn and the next state. Every ant
// of a rule paints from the rule's one palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/color.h"

namespace zorlan {

inline constexpr int kMostRuleColors = 16;
inline constexpr int kMostRuleStates = 16;

// Quarter turns clockwise as seen on the screen.
enum class Turn : std::uint8_t { kNone = 0, kRight = 1, kAbout = 2, kLeft = 3 };

struct RuleEntry {
  std::uint8_t write = 0;  // the colour painted
  Turn turn = Turn::kNone;
  std::uint8_t next = 0;  // the state after
  bool operator==(const RuleEntry&) const = default;
};

struct Rule {
  int colors = 2;
  int states = 1;
  // [state][colour]; entries past `colors` and `states` are never read.
  RuleEntry table[kMostRuleStates][kMostRuleColors] = {};
  // The rule as written again: a turn string in capitals, or the table without spaces.
  std::string text;
  // Its name in the gallery, where it has one.
  std::string name;
  // The name where there is one, else the text.
  const std::string& label() const { return name.empty() ? text : name; }
};

// A rule from its text: a name of the gallery (in any case), a turn string of 2 to 16 letters
// L, R, N and U (any case), or a turmite's table {{{write,turn,next},...},...} with turns 1
// none, 2 right, 4 about and 8 left. Where the text is none of these, `why` says what is wrong
// in one line.
std::optional<Rule> ReadRule(std::string_view text, std::string* why);

struct GalleryRule {
  std::string_view name;
  std::string_view text;
  std::string_view about;
};
// The gallery, in the order a viewer steps through it.
const std::vector<GalleryRule>& Gallery();

// A rule made from `seed`, the same for the same seed: mostly a turn string of 2 to 12 letters,
// sometimes a turmite of two states and two colours; none that plainly dies (a turn string
// without both L and R only circles or runs straight; a turmite that never turns both ways,
// never paints, or stays in one state).
Rule RandomRule(std::uint64_t seed);
// The gallery as `--rule list` prints it.
std::string GalleryText();

// Colour k of every rule (0 the background, black) as the pixels hold it: a colour of a
// palette made to be told apart, with k in the low four bits of blue, which no eye tells from
// the palette's own, so that a step reads the colour's number straight from the pixel.
Color RuleColor(int k);
// The 16 of them, as a GIF of a rule's ants holds them.
std::array<Color, 16> RulePalette();
inline int RuleColorNumber(Color c) {
  return c & 15;
}

}  // namespace zorlan
