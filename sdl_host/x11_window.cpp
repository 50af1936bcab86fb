// Motif window-manager hints on the X11 window under SDL, and the X events SDL leaves out.
#include "sdl_host/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zorlan {

bool LockWindowFrame(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  constexpr unsigned long kFunctions = 1UL << 0;
  constexpr unsigned long kFuncMinimize = 1UL << 3, kFuncClose = 1UL << 5;
  // Flags bit 0 makes only the functions field count, leaving decorations alone. The functions
  // field lists minimize and close only.
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } hints{kFunctions, kFuncMinimize | kFuncClose, 0, 0, 0};
  Display* display = info.info.x11.display;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // With format 32, Xlib reads the five items as C longs, which matches the struct's fields.
  XChangeProperty(display, info.info.x11.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  XFlush(display);
  return true;
}

bool UnmapAtOnce(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XUnmapWindow(info.info.x11.display, info.info.x11.window);
  // Waits only until the server has handled the unmap. No window manager's reply is needed before
  // returning.
  XSync(info.info.x11.display, False);
  return true;
}

unsigned long X11WindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // 0 can stand for "no window" because X never gives a window the id 0 (None).
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

int WindowDepth(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  XWindowAttributes attributes{};
  // XGetWindowAttributes returns 0 when it fails, and that case reports depth 0, the same answer
  // as a non-X11 window.
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return 0;
  return attributes.depth;
}

X11Happening ReadX11Event(const SDL_SysWMmsg* msg, SDL_Window* window) {
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  const XEvent& e = msg->msg.x11.event;
  // Only an Expose for this very window counts; every other event yields kNothing. Example: an
  // Expose at 10,20 sized 30×40 returns {kExposed, 10, 20, 30, 40}.
  if (e.type == Expose && e.xexpose.window == info.info.x11.window) {
    return {X11Happening::kExposed, e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height};
  }
  return {};
}

}  // namespace zorlan
