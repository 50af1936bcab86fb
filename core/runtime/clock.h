// Wall-clock stamps as the program keeps them: whole seconds since the Unix epoch.
#pragma once

#include <cstdint>

namespace zorlan {

// Carries the date, so a span over midnight stays right.
using WallClock = std::int64_t;
inline std::int64_t SecondsBetween(WallClock a, WallClock b) {
  return b - a;
}
// The clock that the headless windows (the runner's, the viewer's colony) keep still: a seed
// then gives the same ants wherever the colony runs (placement reseeds from the clock's second).
inline constexpr WallClock kHeadlessClock = 1'700'000'000;
// The seconds of the minute, 0..59.
inline int SecondOfMinute(WallClock t) {
  return static_cast<int>(((t % 60) + 60) % 60);
}

}  // namespace zorlan
