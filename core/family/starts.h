// Ants placed by hand, as the tools read and write them: X,Y,HEADING.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/colony/placement.h"

namespace zorlan {

// "X,Y,HEADING" with a heading up, right, down or left, at a pixel of a `width` x `height`
// area; else why not, in one line.
std::optional<AntStart> ReadStart(std::string_view text, int width, int height, std::string* why);
// Whether `text` has that form, wherever its pixel is: what a tool can check before it knows
// its drawing area.
bool StartHasForm(std::string_view text, std::string* why);
// The same written back.
std::string StartText(const AntStart& start);

}  // namespace zorlan
