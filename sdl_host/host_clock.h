// The real clocks, for the windows of the host: the wall clock in whole seconds, and whole
// seconds of a clock that only goes forward.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "core/runtime/clock.h"

namespace zorlan {

inline WallClock WallClockNow() {
  return static_cast<WallClock>(std::time(nullptr));
}

inline std::int64_t SteadySecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zorlan
