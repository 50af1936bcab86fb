// What every window on the host shares: SDL started on the display, the SDL window (a tool's
// own, or another program's it draws in), the presenter, the teardown, and the first look at
// each event: the ways of asking the program to end (the close button, SDL's quit, SIGTERM,
// SIGINT and SIGHUP, the session ending), a window destroyed from outside, what the window
// system lost. The program's window (sdl_window) adds its frame keeper and its behaviour, the
// viewer's (view_window) its events; each owns one of these.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdl_host/decisions/expose_filter.h"
#include "sdl_host/presenter.h"
#include "sdl_host/sdl_start.h"

struct SDL_Window;
union SDL_Event;

namespace zorlan {

// What a host window passes on after its own look at the events.
class HostEvents {
 public:
  virtual ~HostEvents() = default;
  // The close button, SDL's quit, an end signal or the session's end: as a close.
  virtual void OnCloseAsked() = 0;
  // Part of the window was uncovered and its picture is gone there.
  virtual void OnUncovered(int x, int y, int w, int h) = 0;
  // Every other event: the window's own, and input.
  virtual void OnEvent(const SDL_Event& e) = 0;
};

class HostWindow {
 public:
  // Starts SDL's video on the display and reads it; no window yet. On failure returns null and
  // says why.
  static std::unique_ptr<HostWindow> Start(std::string* error);
  // The window (a tool's own unmapped and destroyed; another program's left as it is), then
  // SDL.
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  const DisplayFacts& display() const { return display_; }
  // A window of the tool's own at `at`, hidden and resizable, with the program's icon.
  bool CreateOwn(std::string_view title, const WorkArea& at, std::string* error);
  // Draws in another program's window instead (the root window, a screensaver's). On failure
  // false, with SDL's reason; a window it cannot draw in (8 bits a pixel) is a run-time error.
  bool TakeForeign(unsigned long id, std::string* reason);

  SDL_Window* sdl() const { return window_; }
  bool own() const { return own_; }
  Presenter& presenter() { return *presenter_; }

  // Handles the events that came, passing on what is not its own; with `input` false, only the
  // quit, the window's and the window system's events, leaving keys and clicks queued. Ends the
  // program (ProgramEnd, status 1, one line) where the window was destroyed from outside.
  void HandleEvents(HostEvents& to, bool input = true);

 private:
  HostWindow() = default;
  // The presenter, once there is a window.
  void Ready();
  // Ends the program (ProgramEnd, status 1, its line) where the window was lost: the lost
  // connection's line where the connection went with it.
  void EndIfLost();

  DisplayFacts display_;
  SDL_Window* window_ = nullptr;
  bool own_ = false;
  ExposeFilter exposes_;
  std::optional<Presenter> presenter_;
};

}  // namespace zorlan
