// The bounds a screen gives, and the screen that gives a window's.
#include "core/program/bounds.h"

#include <cmath>

#include "core/runtime/runtime_services.h"

namespace zorlan {

namespace {

// The smallest side whose bound is `last`; 0 where none up to the largest is. The bound grows
// by at most one a pixel of side, so the search from just below the answer is short.
int SideFor(int last, double margin) {
  const int from = static_cast<int>(std::floor(last / (1.0 - margin))) - 2;
  for (int side = from < 1 ? 1 : from; side <= kLargestScreenSide; ++side) {
    const double bound = BoundOf(side, margin);
    if (bound == last) return side;
    if (bound > last) return 0;
  }
  return 0;
}

}  // namespace

double BoundOf(double side, double margin) {
  return RoundHalfEven(side - side * margin);
}

ScreenSize ScreenForBounds(ScreenSize area) {
  const int w = SideFor(area.width - 1, kRightMargin), h = SideFor(area.height - 1, kBottomMargin);
  if (w == 0 || h == 0) return area;
  return {w, h};
}

}  // namespace zorlan
