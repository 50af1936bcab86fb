// Showing the window maximized and keeping it so.
#include "sdl_host/frame_keeper.h"

#include <SDL.h>

#include <algorithm>

#include "sdl_host/native_window.h"

namespace zorlan {

namespace {

using namespace std::chrono_literals;

// How long start-up waits for the window manager to map and maximize the window.
constexpr auto kSettleLimit = 500ms;
// A frame that has not changed for this long is where the window manager leaves it.
constexpr auto kStill = 60ms;

// Waits between looks at the event queue. Not SDL_WaitEventTimeout: that leaves SDL ready to
// wake the window with an X event of its own, which can reach the window after it is
// destroyed and end the program with an X error on the way out.
void Idle(int ms) {
  SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace

void FrameKeeper::ShowMaximized(const std::function<void()>& handle_events) {
  // The colony starts from the window's final size, so each step waits for the window
  // manager to carry it out, and for the size to stop changing.
  keep_maximized_ = PrepareFrame(window_);
  SDL_ShowWindow(window_);
  if (keep_maximized_) {
    SettleFrame(handle_events);
  } else {
    SDL_MaximizeWindow(window_);
    WaitForGeometry(kSettleLimit, handle_events);
    SDL_SetWindowResizable(window_, SDL_FALSE);
  }
}

void FrameKeeper::WaitForGeometry(Clock::duration limit,
                                  const std::function<void()>& handle_events) {
  const auto deadline = Clock::now() + limit;
  auto last_change = Clock::now();
  SDL_Rect seen{};
  while (Clock::now() < deadline) {
    handle_events();
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    if (!SDL_RectEquals(&now, &seen)) {
      seen = now;
      last_change = Clock::now();
    }
    const bool maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (shown_ && maximized && Clock::now() - last_change > kStill) return;
    Idle(5);
  }
}

void FrameKeeper::SettleFrame(const std::function<void()>& handle_events) {
  // The window was mapped maximized, and window managers size it to the work area. One that
  // does not, or that does not maximize at all, leaves the frame to push the picture's last
  // rows off the screen: fit the frame to the work area until it stands still there, or the
  // time runs out.
  const auto deadline = Clock::now() + 3 * kSettleLimit;
  FrameLook seen;
  auto last_change = Clock::now();
  Clock::time_point last_fit{};
  while (Clock::now() < deadline) {
    handle_events();
    FrameLook now;
    if (!LookAtFrame(window_, &now)) break;
    if (!(now == seen)) {
      seen = now;
      last_change = Clock::now();
    }
    if (shown_ && Clock::now() - last_change > kStill) {
      if (FillsWorkArea(now, work_)) break;
      if (Clock::now() - last_fit > 150ms) {
        FitFrameToWorkArea();
        last_fit = Clock::now();
      }
    }
    Idle(5);
  }
  // A window manager that took the window before it read the maximized state (busy, or
  // started just then) leaves it only fitted: ask it, as for any later un-maximize.
  FrameLook settled;
  if (LookAtFrame(window_, &settled) && !settled.maximized) {
    rule_.Changed(Clock::now());
  } else {
    rule_.Forget();
  }
}

void FrameKeeper::Changed() {
  if (!keep_maximized_ || !shown_) return;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) rule_.SeenMaximized();
  rule_.Changed(Clock::now());
}

void FrameKeeper::Tick() {
  const auto now = Clock::now();
  if (!rule_.LookDue(now)) return;
  std::optional<FrameLook> frame;
  FrameLook f;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0 && LookAtFrame(window_, &f)) {
    frame = f;
    if (ReadWorkArea(window_, &work_)) {
      work_.w = std::min(work_.w, kLargestWindow);
      work_.h = std::min(work_.h, kLargestWindow);
    }
  }
  switch (rule_.Look(frame, work_, now)) {
    case KeepMaximized::Request::kAskMaximized:
      AskMaximized(window_);
      break;
    case KeepMaximized::Request::kFitFrame:
      FitFrameToWorkArea();
      break;
    case KeepMaximized::Request::kNothing:
      if (frame && FillsWorkArea(f, work_) && settled_) settled_(f.w, f.h);
      break;
  }
}

void FrameKeeper::FitFrameToWorkArea() {
  FrameLook f;
  LookAtFrame(window_, &f);
  SDL_SetWindowSize(window_, work_.w - f.left - f.right, work_.h - f.top - f.bottom);
  SDL_SetWindowPosition(window_, work_.x + f.left, work_.y + f.top);
}

}  // namespace zorlan
