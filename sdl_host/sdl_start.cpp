// SDL start-up: the hints the program needs, the driver, and the display's size.
#include "sdl_host/sdl_start.h"

#include <SDL.h>

#include <cstdlib>

#include "sdl_host/surroundings.h"
#include "sdl_host/x11_window.h"

namespace zorlan {

namespace {

constexpr const char* kNoDisplay =
    "cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)";

bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

bool DriverIsRealDisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string d = driver;
  return d == "x11" || d == "wayland";
}

}  // namespace

bool StartVideo(std::string* error) {
  // Without this SDL draws through a renderer, about ten times slower here, and re-creates
  // the X window on the first draw.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // With no X or Wayland connection SDL quietly falls back to an off-screen driver; a window
  // nobody can see is an error unless the user asked for a driver through SDL's variable.
  const bool driver_asked = HasEnv("SDL_VIDEODRIVER");
  const bool has_display = HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
  if (!driver_asked && !has_display) {
    *error = kNoDisplay;
    return false;
  }
  // Only X: do not let SDL go on to try Wayland, whose library complains on standard error.
  if (!driver_asked && !HasEnv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // The program's own handlers (surroundings.h) take SIGINT and SIGTERM, and SIGHUP too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  RefuseSessionBusAutolaunch();
  if (HasEnv("DISPLAY")) PrepareX11();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: no display (") + SdlReason() + ")";
    return false;
  }
  if (!driver_asked && !DriverIsRealDisplay(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    *error = kNoDisplay;
    return false;
  }
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    WatchXErrors();
  }
  // X's own events, for what SDL's leave out: the rectangle an expose uncovered, and a new
  // frame from a window manager that has (re)started.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

std::string SdlReason() {
  const char* why = SDL_GetError();
  return why != nullptr && *why != '\0' ? why : "no reason given";
}

bool ReadDisplay(DisplayFacts* facts, std::string* error) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    *error = std::string("cannot read the screen size: ") + SdlReason();
    return false;
  }
  SDL_Rect usable{0, 0, mode.w, mode.h};
  SDL_GetDisplayUsableBounds(0, &usable);
  *facts = {mode.w, mode.h, mode.refresh_rate, {usable.x, usable.y, usable.w, usable.h}};
  return true;
}

}  // namespace zorlan
