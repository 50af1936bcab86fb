// Keeping the window maximized, decided on a fake clock: what the real-window tests found under
// openbox and icewm, without a window manager.
#include <gtest/gtest.h>

#include <optional>

#include "sdl_host/decisions/keep_maximized.h"

namespace zorlan {
namespace {

using namespace std::chrono_literals;
using Request = KeepMaximized::Request;
using Clock = KeepMaximized::Clock;

const WorkArea kWork{0, 20, 1024, 748};  // a panel 20 rows high at the top
// A frame 1 pixel wide each side and a 19-row title bar, filling the work area.
const FrameLook kMaximized{1, 39, 1022, 728, 1, 1, 19, 1, true};
const FrameLook kFilledNotMaximized{1, 39, 1022, 728, 1, 1, 19, 1, false};
const FrameLook kRestored{100, 100, 600, 400, 1, 1, 19, 1, false};

// The rule on a fake clock: looks happen when the rule says they are due.
struct Keeper {
  KeepMaximized rule;
  Clock::time_point now = Clock::time_point{} + 1h;

  void Wait(Clock::duration d) { now += d; }
  // Advances to the next due look (at most `limit` ahead) and takes it; nothing if none is due.
  std::optional<Request> NextLook(const FrameLook& frame, Clock::duration limit = 20s) {
    const auto end = now + limit;
    while (!rule.LookDue(now)) {
      if (now >= end) return std::nullopt;
      now += 1ms;
    }
    return rule.Look(frame, kWork, now);
  }
};

TEST(FillsWorkArea, ByItsExtentsOrMaximizedInsideIt) {
  EXPECT_TRUE(FillsWorkArea(kMaximized, kWork));
  EXPECT_TRUE(FillsWorkArea(kFilledNotMaximized, kWork));
  EXPECT_FALSE(FillsWorkArea(kRestored, kWork));
  // icewm: maximized, borders pushed off the screen, extents still counting them.
  const FrameLook icewm{0, 39, 1024, 729, 4, 4, 23, 4, true};
  EXPECT_TRUE(FillsWorkArea(icewm, kWork));
  FrameLook past_bottom = kMaximized;
  past_bottom.h += 10;
  EXPECT_FALSE(FillsWorkArea(past_bottom, kWork)) << "the picture's last rows off the screen";
}

TEST(KeepMaximized, NothingToDoWhileMaximizedOrNotLookedAt) {
  Keeper k;
  k.rule.Changed(k.now);
  EXPECT_EQ(k.NextLook(kMaximized), Request::kNothing);
  EXPECT_FALSE(k.NextLook(kMaximized).has_value()) << "no further look";
  k.rule.Changed(k.now);
  k.Wait(KeepMaximized::kSettleWait);
  ASSERT_TRUE(k.rule.LookDue(k.now));
  EXPECT_EQ(k.rule.Look(std::nullopt, kWork, k.now), Request::kNothing) << "hidden";
  EXPECT_FALSE(k.rule.LookDue(k.now + 1h));
}

TEST(KeepMaximized, LooksOnceTheWindowManagerIsDoneAndAChangeDoesNotPostpone) {
  Keeper k;
  k.rule.Changed(k.now);
  EXPECT_FALSE(k.rule.LookDue(k.now + KeepMaximized::kSettleWait - 1ms));
  k.Wait(50ms);
  k.rule.Changed(k.now);  // the window manager still moving it
  EXPECT_TRUE(k.rule.LookDue(k.now + 50ms));
}

TEST(KeepMaximized, RestoredIsAskedAgainThenFittedIfNotAnswered) {
  Keeper k;
  k.rule.Changed(k.now);
  EXPECT_EQ(k.NextLook(kRestored), Request::kAskMaximized);
  // Not maximized when the answer was due: fit the frame, and ask again once a second is up.
  EXPECT_EQ(k.NextLook(kRestored, KeepMaximized::kAnswerWait), Request::kFitFrame);
  EXPECT_EQ(k.NextLook(kFilledNotMaximized), Request::kAskMaximized);
}

// A keyboard resize restores the window and it is asked to maximize; a double click within the
// next second restores it again. It must be asked again when that second is over, not only
// fitted (it stayed unmaximized for good that way).
TEST(KeepMaximized, DoubleClickWithinASecondOfAResizeIsAskedAgain) {
  Keeper k;
  k.rule.Changed(k.now);  // the keyboard resize
  ASSERT_EQ(k.NextLook(kRestored), Request::kAskMaximized);
  const auto asked = k.now;
  k.Wait(200ms);  // the window manager maximizes it
  k.rule.Changed(k.now);
  ASSERT_EQ(k.NextLook(kMaximized), Request::kNothing);
  k.Wait(300ms);  // the double click
  k.rule.Changed(k.now);
  EXPECT_EQ(k.NextLook(kRestored), Request::kFitFrame) << "too soon to ask again";
  EXPECT_EQ(k.NextLook(kFilledNotMaximized), Request::kAskMaximized);
  EXPECT_GT(k.now - asked, KeepMaximized::kAskGap);
  EXPECT_LT(k.now - asked, KeepMaximized::kAskGap + 100ms);
}

// A window manager that never maximizes is asked three times in a row, then only fitted; a
// window manager started later is asked again after a pause.
TEST(KeepMaximized, AWindowManagerThatNeverAnswersIsAskedThreeTimesThenAgainLater) {
  Keeper k;
  int asks = 0;
  const auto start = k.now;
  k.rule.Changed(k.now);
  while (k.now - start < KeepMaximized::kAskAgainAfter - 1s) {
    const std::optional<Request> r = k.NextLook(kFilledNotMaximized, 1s);
    if (!r) {
      k.rule.Changed(k.now);  // the window manager moves the frame now and then
      continue;
    }
    asks += *r == Request::kAskMaximized;
  }
  EXPECT_EQ(asks, KeepMaximized::kMostUnansweredAsks);
  k.Wait(KeepMaximized::kAskAgainAfter);
  k.rule.Changed(k.now);
  EXPECT_EQ(k.NextLook(kFilledNotMaximized), Request::kAskMaximized);
}

// Another client (a pager, a script, fast double clicks) un-maximizes the window every 200 ms
// for two seconds; the window manager maximizes it whenever asked. Once the other client
// stops, the window must end up maximized, whether or not the host saw each answer.
TEST(KeepMaximized, UnmaximizedTenTimesInTwoSecondsIsMaximizedAgain) {
  for (const bool sees_answers : {true, false}) {
    Keeper k;
    bool maximized = true;
    Clock::time_point answer{};  // when the window manager carries out the last ask
    const auto start = k.now;
    int unmaximized = 0;
    for (; k.now - start < 15s; k.Wait(1ms)) {
      if (unmaximized < 10 && k.now - start >= unmaximized * 200ms) {
        ++unmaximized;
        maximized = false;
        k.rule.Changed(k.now);
      }
      if (answer != Clock::time_point{} && k.now >= answer) {
        answer = {};
        maximized = true;
        if (sees_answers) k.rule.SeenMaximized();
        k.rule.Changed(k.now);
      }
      if (k.rule.LookDue(k.now) && k.rule.Look(maximized ? kMaximized : kFilledNotMaximized, kWork,
                                               k.now) == Request::kAskMaximized) {
        answer = k.now + 10ms;
      }
      if (maximized && k.now - start > 2s + 5s) break;
    }
    EXPECT_TRUE(maximized) << (sees_answers ? "answers seen" : "answers not seen");
    EXPECT_LE(k.now - start, (sees_answers ? 7s : 2s + KeepMaximized::kAskAgainAfter + 1s) + 1ms);
  }
}

}  // namespace
}  // namespace zorlan
