// Colours as the window takes and returns them, and the program's 16-colour palette.
#pragma once

#include <cstdint>

namespace zorlan {

// 0xRRGGBB in a signed 32-bit value.
using Color = std::int32_t;

// What a read outside the drawing area gives: no palette colour, so the ants see it occupied.
inline constexpr Color kOutsideColor = -1;

// 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 yellow, 7 white, 8 grey, 9 light blue,
// 10 light green, 11 light cyan, 12 light red, 13 light magenta, 14 light yellow, 15 bright white.
inline constexpr Color kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                       0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// kPalette[n]; an index outside 0..15 is a run-time error.
Color PaletteColor(int n);

}  // namespace zorlan
