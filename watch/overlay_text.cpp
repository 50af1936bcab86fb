// The font and the drawing of text boxes; the outline's colour.
#include "watch/overlay_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zorlan {

namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
// Each font pixel a 2x2 square; a character cell one font pixel wider and two taller than its
// glyph; a margin round the text.
constexpr int kScale = 2;
constexpr int kCellWidth = (kGlyphWidth + 1) * kScale;
constexpr int kCellHeight = (kGlyphHeight + 2) * kScale;
constexpr int kMargin = 6;

// Printable ASCII from the blank on: each glyph its seven rows of five, top first. Those with a
// tail below the line (Drop) are drawn lower in their cell.
constexpr const char* kGlyphs[] = {
    "...................................",  // blank
    "..#....#....#....#....#.........#..",  // !
    ".#.#..#.#..........................",  // "
    ".#.#..#.#.#####.#.#.#####.#.#..#.#.",  // #
    "..#...#####.#...###...#.#####...#..",  // $
    "##..###.#....#...#...#....#.###..##",  // %
    ".##..#..#.#.#...#...#.#.##..#..##.#",  // &
    "..#....#...........................",  // '
    "...#...#...#....#....#.....#.....#.",  // (
    ".#.....#.....#....#....#...#...#...",  // )
    ".......#..#.#.#.###.#.#.#..#.......",  // *
    ".......#....#..#####..#....#.......",  // +
    "......................#....#...#...",  // ,
    "...............#####...............",  // -
    "..........................##...##..",  // .
    "....#...#....#...#...#....#...#....",  // /
    ".###.#...##..###.#.###..##...#.###.",  // 0
    "..#...##....#....#....#....#...###.",  // 1
    ".###.#...#....#...#...#...#...#####",  // 2
    "#####...#...#.....#.....##...#.###.",  // 3
    "...#...##..#.#.#..#.#####...#....#.",  // 4
    "######....####.....#....##...#.###.",  // 5
    "..##..#...#....####.#...##...#.###.",  // 6
    "#####....#...#...#...#....#....#...",  // 7
    ".###.#...##...#.###.#...##...#.###.",  // 8
    ".###.#...##...#.####....#...#..##..",  // 9
    "......##...##........##...##.......",  // :
    "......##...##........##....#...#...",  // ;
    "...#...#...#...#.....#.....#.....#.",  // <
    "..........#####.....#####..........",  // =
    ".#.....#.....#.....#...#...#...#...",  // >
    ".###.#...#....#...#...#.........#..",  // ?
    ".###.#...#....#.##.##.#.##.#.#.###.",  // @
    ".###.#...##...#######...##...##...#",  // A
    "####.#...##...#####.#...##...#####.",  // B
    ".###.#...##....#....#....#...#.###.",  // C
    "###..#..#.#...##...##...##..#.###..",  // D
    "######....#....####.#....#....#####",  // E
    "######....#....####.#....#....#....",  // F
    ".###.#...##....#.####...##...#.####",  // G
    "#...##...##...#######...##...##...#",  // H
    ".###...#....#....#....#....#...###.",  // I
    "..###...#....#....#....#.#..#..##..",  // J
    "#...##..#.#.#..##...#.#..#..#.#...#",  // K
    "#....#....#....#....#....#....#####",  // L
    "#...###.###.#.##.#.##...##...##...#",  // M
    "#...##...###..##.#.##..###...##...#",  // N
    ".###.#...##...##...##...##...#.###.",  // O
    "####.#...##...#####.#....#....#....",  // P
    ".###.#...##...##...##.#.##..#..##.#",  // Q
    "####.#...##...#####.#.#..#..#.#...#",  // R
    ".#####....#.....###.....#....#####.",  // S
    "#####..#....#....#....#....#....#..",  // T
    "#...##...##...##...##...##...#.###.",  // U
    "#...##...##...##...##...#.#.#...#..",  // V
    "#...##...##...##.#.##.#.##.#.#.#.#.",  // W
    "#...##...#.#.#...#...#.#.#...##...#",  // X
    "#...##...#.#.#...#....#....#....#..",  // Y
    "#####....#...#...#...#...#....#####",  // Z
    ".###..#....#....#....#....#....###.",  // [
    "#.....#....#.....#.....#....#.....#",  // backslash
    ".###....#....#....#....#....#..###.",  // ]
    "..#...#.#.#...#....................",  // ^
    "..............................#####",  // _
    ".#.....#...........................",  // `
    "...........###.....#.#####...#.####",  // a
    "#....#....#.##.##..##...##...#####.",  // b
    "...........###.#....#....#...#.###.",  // c
    "....#....#.##.##..###...##...#.####",  // d
    "...........###.#...#######.....###.",  // e
    "..##..#..#.#...###...#....#....#...",  // f
    ".#####...##...##...#.####....#.###.",  // g
    "#....#....#.##.##..##...##...##...#",  // h
    "..#........##....#....#....#...###.",  // i
    "...#........##....#....#.#..#..##..",  // j
    "#....#....#..#.#.#..##...#.#..#..#.",  // k
    ".##....#....#....#....#....#...###.",  // l
    "..........##.#.#.#.##.#.##...##...#",  // m
    "..........#.##.##..##...##...##...#",  // n
    "...........###.#...##...##...#.###.",  // o
    "####.#...##...##...#####.#....#....",  // p
    ".#####...##...##...#.####....#....#",  // q
    "..........#.##.##..##....#....#....",  // r
    "...........###.#.....###.....#####.",  // s
    ".#....#...###...#....#....#..#..##.",  // t
    "..........#...##...##...##..##.##.#",  // u
    "..........#...##...##...#.#.#...#..",  // v
    "..........#...##...##.#.##.#.#.#.#.",  // w
    "..........#...#.#.#...#...#.#.#...#",  // x
    "#...##...##...##...#.####....#.###.",  // y
    "..........#####...#...#...#...#####",  // z
    "...#...#....#...#.....#....#.....#.",  // {
    "..#....#....#....#....#....#....#..",  // |
    ".#.....#....#.....#...#....#...#...",  // }
    "...........#...#.#.#...#...........",  // ~
};
static_assert(sizeof kGlyphs / sizeof kGlyphs[0] == 95);

// Font rows a glyph is drawn below the top of its cell: g, p, q and y hang two rows below the
// line (their seven rows start at the height of an x), the comma and semicolon one.
int Drop(char c) {
  switch (c) {
    case 'g':
    case 'p':
    case 'q':
    case 'y':
      return 2;
    case ',':
    case ';':
      return 1;
    default:
      return 0;
  }
}

const char* GlyphOf(char c) {
  const int code = static_cast<unsigned char>(c);
  return code >= 32 && code < 127 ? kGlyphs[code - 32] : kGlyphs['?' - 32];
}

}  // namespace

TextBox MeasureText(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines)
    longest = std::max(longest, line.size());
  return {static_cast<int>(longest) * kCellWidth + 2 * kMargin,
          static_cast<int>(lines.size()) * kCellHeight + 2 * kMargin};
}

void DrawText(std::uint32_t* frame, int width, int height, int x, int y,
              const std::vector<std::string>& lines) {
  const TextBox box = MeasureText(lines);
  const int left = std::max(x, 0), right = std::min(x + box.width, width);
  const int top = std::max(y, 0), bottom = std::min(y + box.height, height);
  const auto at = [&](int px, int py) -> std::uint32_t& {
    return frame[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(px)];
  };
  // A quarter of the picture's light shows through, so that the text reads on any colour.
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px)
      at(px, py) = (at(px, py) >> 2) & 0x3F3F3F;
  }
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const int line_y = y + kMargin + static_cast<int>(row) * kCellHeight;
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const char c = lines[row][column];
      const char* glyph = GlyphOf(c);
      const int cell_x = x + kMargin + static_cast<int>(column) * kCellWidth;
      const int glyph_y = line_y + Drop(c) * kScale;
      for (int gy = 0; gy < kGlyphHeight; ++gy) {
        for (int gx = 0; gx < kGlyphWidth; ++gx) {
          if (glyph[gy * kGlyphWidth + gx] != '#') continue;
          for (int sy = 0; sy < kScale; ++sy) {
            for (int sx = 0; sx < kScale; ++sx) {
              const int px = cell_x + gx * kScale + sx, py = glyph_y + gy * kScale + sy;
              if (px >= left && px < right && py >= top && py < bottom) at(px, py) = 0xFFFFFF;
            }
          }
        }
      }
    }
  }
}

std::uint32_t OutlineAbout(std::uint32_t under) {
  // Relative luminance as the web's contrast rules define it, from linear light.
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(under >> 16 & 0xFF) +
                           0.7152 * linear(under >> 8 & 0xFF) + 0.0722 * linear(under & 0xFF);
  // Contrast against white (1.05 / (L + 0.05)) and black ((L + 0.05) / 0.05) meet here.
  return luminance > 0.179 ? 0x000000 : 0xFFFFFF;
}

}  // namespace zorlan
