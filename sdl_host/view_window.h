// A window for a tool that shows a picture on the program's host (the viewer): a window of its
// own, shown maximized and free to change; the root window; or a window another program gives
// it (a screensaver's). The surroundings are the program's: signals ask it to end as a close
// does, a window destroyed from outside ends it, the same lines. Its events reach the tool as
// the few things a viewer needs, without SDL's types.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/seam/window_services.h"
#include "sdl_host/decisions/keep_maximized.h"
#include "sdl_host/decisions/view_terms.h"
#include "sdl_host/host_window.h"
#include "sdl_host/presenter.h"

struct SDL_Window;
union SDL_Event;

namespace zorlan {

// What the window tells its tool. Typed characters come once, whichever key made them (the
// keypad's + and - too); keys that type nothing come as ViewKey.
class ViewEvents {
 public:
  virtual ~ViewEvents() = default;
  virtual void OnText(char c) = 0;
  virtual void OnKey(ViewKey key) = 0;
  // The wheel turned `steps` notches away from the user (negative: towards), the pointer at
  // window pixel (x, y).
  virtual void OnWheel(int steps, int x, int y) = 0;
  // The left button went up where it went down, without a drag between.
  virtual void OnClick(int x, int y) = 0;
  // The pointer moved (dx, dy) with the left button down.
  virtual void OnDrag(int dx, int dy) = 0;
  // The close button, SIGTERM, SIGINT or SIGHUP.
  virtual void OnClose() = 0;
};

class ViewWindow final : private HostEvents {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts SDL on the display and opens the window (its own, hidden until ShowMaximized). On
  // failure returns null and says why.
  static std::unique_ptr<ViewWindow> Open(std::string_view title, ViewPlace place,
                                          std::string* error);
  ~ViewWindow() override;
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  ScreenSize screen() const { return {host_->display().width, host_->display().height}; }
  // The screen less panels and docks.
  const WorkArea& work_area() const { return host_->display().usable; }
  bool own() const { return host_->own(); }
  // Its own window: shows it maximized (a screensaver's full screen) and waits (handling events;
  // keys and clicks stay queued for later) until the window manager is done, then returns its
  // drawing area: the area the program's maximized window gets on this display. Another's: that
  // window's size.
  ScreenSize ShowMaximized(ViewEvents& events);
  // The window's drawing area now.
  ScreenSize size() const;

  Presenter& presenter() { return host_->presenter(); }
  void SetTitle(std::string_view title) { presenter().SetCaption(title); }
  // Full screen, or back to the window it was (maximized again if it was). Its own only.
  void ToggleFullScreen();
  // Puts `text` on the clipboard (on X while the program runs, or a clipboard manager keeps
  // it); false, with why, where the system refused it.
  static bool CopyText(const std::string& text, std::string* why);

  // Handles the events that came (without `input`, only closes and the window's own, leaving
  // keys and clicks queued); ends the program (ProgramEnd, status 1, one line) where the window
  // was destroyed from outside.
  void HandleEvents(ViewEvents& events, bool input = true);
  // Waits so long, without handling events.
  static void Idle(Clock::duration how_long);
  int refresh_rate() const { return host_->display().refresh_rate; }

 private:
  ViewWindow() = default;
  SDL_Window* sdl() const { return host_->sdl(); }
  void OnCloseAsked() override { events_->OnClose(); }
  void OnUncovered(int, int, int, int) override { presenter().RedrawSoon(); }
  void OnEvent(const SDL_Event& e) override;
  void HandleWindowEvent(const SDL_Event& e);
  ScreenSize ShowFullScreen(ViewEvents& events);
  // A screensaver's input that means a person is back.
  bool SaverWakes(const SDL_Event& e);

  std::unique_ptr<HostWindow> host_;
  ViewPlace place_;
  ViewEvents* events_ = nullptr;  // while events are handled
  bool pressed_ = false;
  bool dragged_ = false;
  bool maximized_before_full_ = false;
  int pointer_x_ = -1, pointer_y_ = -1;  // where a screensaver's pointer was first seen
  bool lost_ = false;
};

}  // namespace zorlan
