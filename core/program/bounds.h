// The ants' bounds from the screen's size: they keep off the screen's last 0.5 % of columns and
// 5 % of rows. And the other way: the screen a screensaver's colony is given so that it fills
// its window edge to edge (bounds from the window's own size would leave a black strip at the
// bottom and a column at the right); the headless runner makes the same picture from it.
#pragma once

#include "core/seam/window_services.h"

namespace zorlan {

// The largest screen side the bounds can come from: they are 16-bit coordinates.
inline constexpr int kLargestScreenSide = 32767;

inline constexpr double kRightMargin = 0.005;
inline constexpr double kBottomMargin = 0.05;

// The last column (or row) a screen side of `side` pixels gives the ants, with the margin of
// that side, rounded half to even.
double BoundOf(double side, double margin);

// The smallest screen whose bounds are the last column and row of `area`; `area` itself where
// no screen of up to 32767 pixels a side has them.
ScreenSize ScreenForBounds(ScreenSize area);

}  // namespace zorlan
