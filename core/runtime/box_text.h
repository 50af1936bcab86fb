// Message-box text as a box shows it: the program's CR LF line breaks become plain line
// breaks, and long lines are broken at blanks so that the box fits a small screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorlan {

std::string WrapForBox(std::string_view text, std::size_t columns);

}  // namespace zorlan
