// The viewer's decisions: pacing on a fake clock, zoom and pan arithmetic, its title.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "sdl_host/rules/picture_view.h"
#include "watch/pacing.h"
#include "watch/watch_text.h"

namespace zorlan {
namespace {

using namespace std::chrono_literals;
using Clock = Pacer::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1h;

TEST(Pacer, GenerationsFollowTheRate) {
  Pacer p(1000, kStart);
  EXPECT_EQ(p.Due(kStart, 0), 0);
  EXPECT_EQ(p.Due(kStart + 16ms, 0), 16);
  p.Ran(16, kStart + 16ms);
  EXPECT_EQ(p.Due(kStart + 33ms, 0), 17);
  p.Ran(17, kStart + 33ms);
  // Over a second of frames the total is the rate's.
  std::int64_t total = 33;
  for (int frame = 3; frame <= 60; ++frame) {
    const auto now = kStart + frame * 16'667us;
    const std::int64_t due = p.Due(now, 0);
    total += due;
    p.Ran(due, now);
  }
  EXPECT_NEAR(static_cast<double>(total), 1000, 2);
}

TEST(Pacer, PausedOnlySingleStepsAreDue) {
  Pacer p(1000, kStart);
  p.Pause(kStart);
  EXPECT_EQ(p.Due(kStart + 1s, 0), 0);
  p.Step();
  p.Step();
  EXPECT_EQ(p.Due(kStart + 1s, 0), 2);
  p.Ran(2, kStart + 1s);
  EXPECT_EQ(p.Due(kStart + 2s, 0), 0);
  // Going on starts the count afresh: no burst for the time paused.
  p.Resume(kStart + 10s);
  EXPECT_EQ(p.Due(kStart + 10s + 10ms, 0), 10);
  p.Step();  // a step asked for while running is no step
  EXPECT_EQ(p.Due(kStart + 10s + 10ms, 0), 10);
}

TEST(Pacer, RatesDoubleAndHalveBetweenOneAndUnpaced) {
  Pacer p(3, kStart);
  p.Slower(kStart);
  EXPECT_EQ(p.rate(), 1.5);
  p.Slower(kStart);
  p.Slower(kStart);
  EXPECT_EQ(p.rate(), Pacer::kSlowest);
  Pacer fast(Pacer::kFastest, kStart);
  fast.Faster(kStart);
  EXPECT_TRUE(fast.unpaced());
  EXPECT_EQ(fast.Due(kStart, 12345), 12345) << "unpaced: the batch the caller asks for";
  fast.Slower(kStart);
  EXPECT_FALSE(fast.unpaced());
  EXPECT_EQ(fast.rate(), Pacer::kFastest);
}

TEST(Pacer, AColonySlowerThanItsRateDoesNotCatchUpInABurst) {
  Pacer p(1000, kStart);
  p.Ran(10, kStart + 1s);  // could run only 10 of the 1,000 due
  EXPECT_LE(p.Due(kStart + 1s + 16ms, 0), 17);
}

TEST(Pacer, AViewerStoppedAndContinuedGoesOnAtItsRate) {
  // Ctrl+Z and fg, or a suspended machine: five seconds pass between two frames.
  for (const double rate : {1.0, 10.0, 1000.0}) {
    Pacer p(rate, kStart);
    auto now = kStart;
    std::int64_t ran = 0;
    const auto frames = [&](Clock::duration span) {
      for (const auto end = now + span; now < end; now += 16'667us) {
        const std::int64_t due = p.Due(now, 0);
        ran += due;
        p.Ran(due, now);
      }
    };
    frames(3s);
    now += 5s;
    const std::int64_t before = ran;
    frames(400ms);
    EXPECT_LE(ran - before, static_cast<std::int64_t>(rate * 0.4 + std::ceil(rate / 10)) + 1)
        << "rate " << rate << ": the stopped time came out in a burst";
    EXPECT_GE(ran - before, static_cast<std::int64_t>(rate * 0.4) - 1) << "rate " << rate;
  }
}

TEST(PictureView, ZoomKeepsThePointUnderThePointer) {
  PictureView v;
  EXPECT_TRUE(v.identity());
  v.ZoomAround(3, 100, 50);  // 4x around window (100, 50), which shows picture (100, 50)
  EXPECT_EQ(v.zoom, 4);
  EXPECT_EQ(v.PictureX(100), 100);
  EXPECT_EQ(v.PictureY(50), 50);
  EXPECT_EQ(v.PictureX(104), 101) << "a picture pixel is 4 window pixels wide";
  EXPECT_EQ(v.WindowX(101), 104);
  v.ZoomAround(100, 0, 0);
  EXPECT_EQ(v.zoom, PictureView::kMostZoom);
  v.ZoomAround(-100, 0, 0);
  EXPECT_EQ(v.zoom, 1);
}

TEST(PictureView, DragMovesThePictureWithThePointer) {
  PictureView v;
  v.ZoomAround(1, 0, 0);  // 2x from the corner
  v.Drag(20, -10);        // the picture follows the pointer right and up
  EXPECT_EQ(v.PictureX(20), 0);
  EXPECT_EQ(v.PictureY(0), 5);
  EXPECT_EQ(v.PictureX(0), -10) << "left of the picture";
  v.Reset();
  EXPECT_TRUE(v.identity());
}

TEST(PictureView, AFarPanStaysWhereWindowCoordinatesFit) {
  // About 429 million pixels of dragging, then the largest zoom, each way.
  for (const int sign : {1, -1}) {
    PictureView v;
    for (int i = 0; i < 29'000; ++i)
      v.Drag(sign * 14'800, sign * 14'800);
    v.ZoomAround(PictureView::kMostZoom, 0, 0);
    EXPECT_LE(std::abs(v.x0), PictureView::kFarthestPan);
    for (const int px : {0, 16'383, 32'767}) {
      const long long wx = v.WindowX(px);
      EXPECT_LT(std::llabs(wx) + v.zoom, static_cast<long long>(INT32_MAX)) << px;
      EXPECT_EQ(v.PictureX(static_cast<int>(wx)), px);
    }
  }
}

TEST(WatchTitle, CountAntsRateAndState) {
  EXPECT_EQ(WatchTitle(12345, 15, 1000, false, true),
            "Zorlan watch - Gens=12,345 - Ants=15 - 1,000 gens/s - paused");
  EXPECT_EQ(WatchTitle(0, 32767, 2, true, false),
            "Zorlan watch - Gens=0 - Ants=32,767 - unpaced - running");
}

TEST(ShellQuote, OneWordWhateverTheText) {
  EXPECT_EQ(ShellQuote("15"), "'15'");
  EXPECT_EQ(ShellQuote("it's $x"), "'it'\\''s $x'");
  EXPECT_EQ(ShellQuote(""), "''");
}

}  // namespace
}  // namespace zorlan
