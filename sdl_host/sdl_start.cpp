// SDL start-up: the hints the program needs, the driver, and the display's size.
#include "sdl_host/sdl_start.h"

#include <SDL.h>

#include <cstdlib>

#include "core/runtime/runtime_services.h"
#include "sdl_host/native_window.h"
#include "sdl_host/surroundings.h"

namespace zorlan {

namespace {

constexpr const char* kNoDisplay =
    "cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)";

bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

bool StartVideo(std::string* error) {
  // Without this SDL draws through a renderer, about ten times slower here, and re-creates
  // the X window on the first draw.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // With no display SDL quietly falls back to an off-screen driver; a window nobody can see is
  // an error unless the user asked for a driver through SDL's variable.
  const bool driver_asked = HasEnv("SDL_VIDEODRIVER");
  if (!driver_asked && !DisplayExpected()) {
    *error = kNoDisplay;
    return false;
  }
  // On X only X: SDL is not to go on to try Wayland, whose library complains on standard error.
  if (!driver_asked && PreferredVideoDriver() != nullptr)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, PreferredVideoDriver());
  // The program's own handlers (surroundings.h) take SIGINT and SIGTERM, and SIGHUP too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  RefuseSessionBusAutolaunch();
  // Held until SDL has its own connection (the end of this function).
  const DisplayHold first_connection = PrepareDisplay();
  // The programs have their own main(), not SDL's (which on Windows would take the place of
  // it): SDL is told that its start-up needs nothing more.
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: no display (") + SdlReason() + ")";
    return false;
  }
  if (!driver_asked && !IsRealDisplay(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    *error = kNoDisplay;
    return false;
  }
  WatchDisplayErrors(SDL_GetCurrentVideoDriver());
  // The window system's own events, for what SDL's leave out: the rectangle an expose
  // uncovered, a window destroyed from outside.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

void RefuseShallowWindow(SDL_Window* window) {
  const int depth = WindowDepth(window);
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  if (depth <= 0 && format == SDL_PIXELFORMAT_UNKNOWN)
    throw RunTimeError(
        "the display's pixel format is unknown; the picture needs 15 bits a pixel or more");
  const int bits = depth > 0 ? depth : static_cast<int>(SDL_BITSPERPIXEL(format));
  if (bits < 15) {
    throw RunTimeError("the display has " + std::to_string(bits) +
                       " bits a pixel; the picture needs 15 or more");
  }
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
