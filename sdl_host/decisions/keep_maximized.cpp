// The keep-maximized decision.
#include "sdl_host/decisions/keep_maximized.h"

namespace zorlan {

bool FillsWorkArea(const FrameLook& f, const WorkArea& work) {
  const bool inside = f.x >= work.x && f.y >= work.y && f.x + f.w <= work.x + work.w &&
                      f.y + f.h <= work.y + work.h;
  const bool filled = f.x - f.left == work.x && f.y - f.top == work.y &&
                      f.w + f.left + f.right == work.w && f.h + f.top + f.bottom == work.h;
  return inside && (filled || f.maximized);
}

void KeepMaximized::Changed(Clock::time_point now) {
  if (look_due_ == Clock::time_point{}) look_due_ = now + kSettleWait;
}

KeepMaximized::Request KeepMaximized::Look(const std::optional<FrameLook>& frame,
                                           const WorkArea& work, Clock::time_point now) {
  look_due_ = {};
  if (!frame) return Request::kNothing;
  const FrameLook& f = *frame;
  const bool fills = FillsWorkArea(f, work);
  // A window manager that answered, or one started later (or anew), is asked again.
  if (f.maximized || now - asked_ > kAskAgainAfter) unanswered_asks_ = 0;
  if (f.maximized && fills) return Request::kNothing;
  // A window manager that does not maximize is asked a few times in a row, not once a second
  // for ever.
  if (!f.maximized && unanswered_asks_ < kMostUnansweredAsks) {
    if (now - asked_ > kAskGap) {
      asked_ = now;
      ++unanswered_asks_;
      look_due_ = now + kAnswerWait;  // and if it is not maximized then, fit the frame
      return Request::kAskMaximized;
    }
    // Restored again right after the last ask (a double click just after a keyboard resize):
    // look again once asking is due, or the fitted frame would stay unmaximized for good.
    look_due_ = asked_ + kAskGap + std::chrono::milliseconds(10);
  } else if (!f.maximized) {
    // Asked enough for now; a window manager that starts later (or answers later) is asked
    // again then, or the window would stay a plain one for good.
    look_due_ = asked_ + kAskAgainAfter + std::chrono::milliseconds(10);
  }
  return fills ? Request::kNothing : Request::kFitFrame;
}

}  // namespace zorlan
