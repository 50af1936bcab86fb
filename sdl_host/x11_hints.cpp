// Motif window-manager hints on the X11 window under SDL.
#include "sdl_host/x11_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zorlan {

// Asks SDL which window system the window belongs to and returns false before touching anything
// when it is not X11.
bool LockWindowFrame(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  constexpr unsigned long kFunctions = 1UL << 0;
  constexpr unsigned long kFuncMinimize = 1UL << 3, kFuncClose = 1UL << 5;
  // Laid out as the five-field Motif hints property. Flags bit 0 says only the functions field
  // counts, so decorations stay as the window manager chooses. Functions hold just minimize and
  // close.
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } hints{kFunctions, kFuncMinimize | kFuncClose, 0, 0, 0};
  Display* display = info.info.x11.display;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // Format 32 with a count of 5: Xlib takes 32-bit property data as an array of C longs, so the
  // struct's five longs go as they are.
  XChangeProperty(display, info.info.x11.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  // Sends the request without waiting for the server to answer.
  XFlush(display);
  return true;
}

}  // namespace zorlan
