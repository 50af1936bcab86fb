// What the viewer draws over the picture: text (the help, the info line, messages) in a small
// bitmap font of its own, so that the viewer needs no font on the machine, drawn at twice its
// size on a darkened box; and the colour of an ant's outline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorlan {

struct TextBox {
  int width = 0, height = 0;
};

// The size of the box `lines` take, in window pixels.
TextBox MeasureText(const std::vector<std::string>& lines);

// Draws the lines in a box whose top-left corner is at (x, y) of `frame` (0xRRGGBB values,
// `width` by `height`), clipped to the frame: the picture behind darkened, the text white.
// Characters outside printable ASCII show as '?'.
void DrawText(std::uint32_t* frame, int width, int height, int x, int y,
              const std::vector<std::string>& lines);

// The outline about a pixel of colour `under` (0xRRGGBB): white or black, whichever differs more
// in luminance, so that it stands out at least 3:1 against any colour.
std::uint32_t OutlineAbout(std::uint32_t under);

}  // namespace zorlan
