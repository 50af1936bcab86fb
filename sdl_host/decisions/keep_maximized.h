// Keeping the window maximized, as a decision apart from its effects: given what the frame
// looks like, the work area and the time, what to ask the window manager now and when to look
// again. The host looks at the frame and carries the answer out; tests drive it on a fake clock.
#pragma once

#include <chrono>
#include <optional>

namespace zorlan {

// Where the window is on the screen as the X server has it, its frame's extents, and whether
// the window manager keeps it maximized.
struct FrameLook {
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  bool maximized = false;
  bool operator==(const FrameLook&) const = default;
};

// The screen less panels and docks.
struct WorkArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture lies on the work area and the frame fills it: by the frame's extents, or because
// the window manager keeps it maximized (icewm pushes a maximized frame's borders off the
// screen, and its extents still count them).
bool FillsWorkArea(const FrameLook& f, const WorkArea& work);

class KeepMaximized {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Request { kNothing, kAskMaximized, kFitFrame };

  // The frame or the window's state changed: look once the window manager is done with it. A
  // look already due stays as it is.
  void Changed(Clock::time_point now);
  // The window manager keeps the window maximized now: it answered the last ask, whatever
  // happens to the window after (another client may un-maximize it again at once).
  void SeenMaximized() { unanswered_asks_ = 0; }
  // No look is due (the frame was just settled some other way).
  void Forget() { look_due_ = {}; }
  bool LookDue(Clock::time_point now) const {
    return look_due_ != Clock::time_point{} && now >= look_due_;
  }
  // What to do about the frame as it looks now (nothing where it cannot be looked at: hidden,
  // or not an X11 window); schedules the next look where one is needed.
  Request Look(const std::optional<FrameLook>& frame, const WorkArea& work, Clock::time_point now);

  // Waits the rule keeps, for the tests.
  static constexpr auto kSettleWait = std::chrono::milliseconds(100);
  static constexpr auto kAnswerWait = std::chrono::milliseconds(300);
  static constexpr auto kAskGap = std::chrono::seconds(1);
  static constexpr auto kAskAgainAfter = std::chrono::seconds(10);
  static constexpr int kMostUnansweredAsks = 3;

 private:
  Clock::time_point look_due_{};
  Clock::time_point asked_{};
  int unanswered_asks_ = 0;
};

}  // namespace zorlan
