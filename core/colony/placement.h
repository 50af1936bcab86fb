// Ant placement: random positions, colours and headings within the bounds, or the fixed
// benchmark start.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/colony/colony_record.h"
#include "core/runtime/runtime_services.h"

namespace zorlan {

// Ants 1 to NumAnts, four draws each (x, y, colour, heading); before every draw the generator
// is reseeded with `current_second()`.
void PlaceAntsRandomly(ColonyRecord& r, RandomGenerator& rng,
                       const std::function<int()>& current_second);
// The 14 benchmark ants at their fixed places relative to the bounds.
void PlaceBenchmarkAnts(ColonyRecord& r);

// An ant placed by hand: a pixel and a heading.
struct AntStart {
  std::int16_t x = 0, y = 0;
  Heading heading = Heading::N;
  bool operator==(const AntStart&) const = default;
};
// Ants 1 to NumAnts at the starts, in order (as many as there are), each in a colour of its
// own that shows on black.
void PlaceAntsAt(ColonyRecord& r, const std::vector<AntStart>& starts);
// floor(span * r + base) from single-precision operands, with the product and the sum in
// double: rounding span * r to single first could reach span itself when r is just below 1.
std::int16_t ScaledDraw(std::int16_t span, float r, std::int16_t base);

}  // namespace zorlan
