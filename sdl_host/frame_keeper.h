// Keeping the SDL window maximized on the work area: shown maximized at start-up, and whenever
// it stops being maximized (a double click on its title, a keyboard resize, a window manager
// that restarts), asked to be again, or its frame fitted to the work area. What to do when is
// decided by KeepMaximized (rules/); this carries it out.
#pragma once

#include <functional>
#include <utility>

#include "core/picture/surface.h"
#include "sdl_host/decisions/keep_maximized.h"

struct SDL_Window;

namespace zorlan {

class FrameKeeper {
 public:
  using Clock = KeepMaximized::Clock;
  // SDL refuses windows over 16,384 pixels a side: on a larger screen the work area to fill
  // is that much of it.
  static constexpr int kLargestWindow = kLargestWindowSide;

  FrameKeeper(SDL_Window* window, WorkArea work_area) : window_(window), work_(work_area) {}

  // Shows the window maximized and waits (handling events with `handle_events`) until the
  // window manager is done with it, or the time runs out.
  void ShowMaximized(const std::function<void()>& handle_events);
  // The window manager has mapped the window.
  void MarkShown() { shown_ = true; }
  bool shown() const { return shown_; }
  // The frame moved or changed size or state: look again once the window manager is done.
  void Changed();
  // Carries out a look that has come due; call whenever events are handled.
  void Tick();
  // Called with the window's size whenever a look finds it filling the work area, which
  // is read anew at each look: the screen may have changed size.
  void OnSettled(std::function<void(int width, int height)> settled) {
    settled_ = std::move(settled);
  }

 private:
  void WaitForGeometry(Clock::duration limit, const std::function<void()>& handle_events);
  void SettleFrame(const std::function<void()>& handle_events);
  void FitFrameToWorkArea();

  SDL_Window* window_;
  WorkArea work_;
  bool shown_ = false;
  // Whether the window manager was told to keep the window maximized (an X11 window).
  bool keep_maximized_ = false;
  KeepMaximized rule_;
  std::function<void(int, int)> settled_;
};

}  // namespace zorlan
