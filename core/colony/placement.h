// Placement arithmetic, shared with its tests.
#pragma once

#include <cstdint>

namespace zorlan {

// floor(span * r + base) from single-precision operands, with the product and the sum in
// double: rounding span * r to single first could reach span itself when r is just below 1.
std::int16_t ScaledDraw(std::int16_t span, float r, std::int16_t base);

}  // namespace zorlan
