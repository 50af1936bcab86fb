// Which exposes lose the picture: what the screen-size tests found under openbox in a nested
// server, without one.
#include <gtest/gtest.h>

#include "sdl_host/decisions/expose_filter.h"

namespace zorlan {
namespace {

TEST(ExposeFilter, AResizesExposesAreNoLossButLaterOnesAre) {
  ExposeFilter f;
  // First shown, under kwin compositing: its exposes, several looks before its size. The
  // benchmark may have drawn its picture by then, which they must not wipe.
  EXPECT_FALSE(f.Lost(0));
  f.LookDone();
  f.LookDone();
  f.LookDone();
  EXPECT_FALSE(f.Lost(1));
  EXPECT_FALSE(f.Lost(0));
  f.Sized(1024, 753);
  f.LookDone();
  f.LookDone();
  // Uncovered: lost.
  EXPECT_TRUE(f.Lost(1));
  EXPECT_TRUE(f.Lost(0));
  f.LookDone();
  // The screen shrank: the window is exposed whole, in this look and the next.
  f.Sized(800, 585);
  EXPECT_FALSE(f.Lost(2));
  f.LookDone();
  EXPECT_FALSE(f.Lost(1));
  EXPECT_FALSE(f.Lost(0));
  // Its exposes are over: the next is a loss.
  EXPECT_TRUE(f.Lost(0));
  f.LookDone();
  // Moved, not resized: still a loss. A resize whose exposes never come leaves none pending.
  f.Sized(800, 585);
  EXPECT_TRUE(f.Lost(0));
  f.Sized(1024, 753);
  f.LookDone();
  f.LookDone();
  EXPECT_TRUE(f.Lost(0));
}

}  // namespace
}  // namespace zorlan
