// The window system under SDL on X11: Motif window-manager hints, EWMH state, and the X events
// SDL leaves out.
#include "sdl_host/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sdl_host/x11/x11_window.h"

namespace zorlan {

namespace {

// Motif window-manager hints: which decorations the frame shows, and which of the manager's
// functions the window offers.
constexpr unsigned long kMwmFunctions = 1UL << 0, kMwmDecorations = 1UL << 1;
constexpr unsigned long kFunctionMinimize = 1UL << 3, kFunctionMaximize = 1UL << 4,
                        kFunctionClose = 1UL << 5;
constexpr unsigned long kDecorBorder = 1UL << 1, kDecorTitle = 1UL << 3, kDecorMenu = 1UL << 4,
                        kDecorMinimize = 1UL << 5;

Atom MaximizedAtom(Display* display, bool vertical) {
  return XInternAtom(
      display, vertical ? "_NET_WM_STATE_MAXIMIZED_VERT" : "_NET_WM_STATE_MAXIMIZED_HORZ", False);
}

// The 32-bit items of a window property, or none.
template <typename Item>
std::vector<Item> ReadProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Item> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type,
                         &actual, &format, &count, &after, &data) == Success &&
      data != nullptr && actual == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i)
      items.push_back(static_cast<Item>(longs[i]));
  }
  if (data != nullptr) XFree(data);
  return items;
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

bool HintSet(const char* name) {
  const char* value = SDL_GetHint(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool X11Of(SDL_Window* window, Display** display, Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *w = info.info.x11.window;
  return true;
}

bool DisplayExpected() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

const char* PreferredVideoDriver() {
  return EnvSet("WAYLAND_DISPLAY") ? nullptr : "x11";
}

bool IsRealDisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string d = driver;
  return d == "x11" || d == "wayland";
}

DisplayHold PrepareDisplay() {
  const auto close = [](void* d) {
    if (d != nullptr) XCloseDisplay(static_cast<Display*>(d));
  };
  if (!EnvSet("DISPLAY")) return {nullptr, close};
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {nullptr, close};
  const int screen = DefaultScreen(display);
  if (screen != 0 && !HintSet(SDL_HINT_VIDEO_X11_XRANDR))
    SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
  const int depth = DefaultDepth(display, screen);
  XVisualInfo info{};
  // SDL draws to 15, 16, 24 and 32 bits a pixel (and refuses 8, which the program says so).
  // Where the screen has a TrueColor visual of its depth, that one: SDL would take a DirectColor
  // visual where there is one, whose pixels a compositor may take through a colour map that is
  // not the identity (seen: 0000fe for 0000ff).
  const bool found =
      depth > 24 && depth != 32
          ? XMatchVisualInfo(display, screen, 24, TrueColor, &info) != 0 ||
                XMatchVisualInfo(display, screen, 32, TrueColor, &info) != 0
          : depth >= 15 && XMatchVisualInfo(display, screen, depth, TrueColor, &info) != 0;
  if (!HintSet(SDL_HINT_VIDEO_X11_WINDOW_VISUALID) && found) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(info.visualid));
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id);
  }
  return {display, close};
}

namespace {

// Whether the running window manager keeps a window maximized that offers neither moving nor
// resizing. Those named here do, and otherwise let a person drag a maximized window away (Alt
// and a button anywhere on it, or its title bar), which puts it back only a moment later. Others
// may not: openbox maximizes a window only while it may be moved and resized (and moves no
// maximized window anyway), so every other keeps all its functions.
bool KeepsUnmovableMaximized(Display* display) {
  const XErrorsNoted errors;  // the manager's check window may be gone with it
  const auto check = ReadProperty<Window>(display, DefaultRootWindow(display),
                                          "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) return false;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, check[0], XInternAtom(display, "_NET_WM_NAME", False), 0, 16,
                         False, XInternAtom(display, "UTF8_STRING", False), &actual, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 8) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  XSync(display, False);
  return !errors.noted() &&
         (name == "Xfwm4" || name == "Mutter" || name == "GNOME Shell" || name == "KWin");
}

}  // namespace

bool PrepareFrame(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } hints{kMwmDecorations, 0, kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize, 0, 0};
  if (KeepsUnmovableMaximized(display)) {
    hints.flags |= kMwmFunctions;
    hints.functions = kFunctionMinimize | kFunctionMaximize | kFunctionClose;
  }
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, w, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  // A window manager reads the state a window is mapped with: maximized from the start, with
  // no normal size to restore to first.
  const Atom maximized[2] = {MaximizedAtom(display, true), MaximizedAtom(display, false)};
  XChangeProperty(display, w, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(maximized), 2);
  XFlush(display);
  return true;
}

bool AskMaximized(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, w, &attributes) == 0) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] = static_cast<long>(MaximizedAtom(display, true));
  e.xclient.data.l[2] = static_cast<long>(MaximizedAtom(display, false));
  e.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  XFlush(display);
  return true;
}

bool LookAtFrame(SDL_Window* window, FrameLook* look) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  XWindowAttributes attributes{};
  Window child = None;
  if (XGetWindowAttributes(display, w, &attributes) == 0 ||
      !XTranslateCoordinates(display, w, attributes.root, 0, 0, &look->x, &look->y, &child)) {
    return false;
  }
  look->w = attributes.width;
  look->h = attributes.height;
  const auto extents = ReadProperty<long>(display, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() == 4) {
    look->left = static_cast<int>(extents[0]);
    look->right = static_cast<int>(extents[1]);
    look->top = static_cast<int>(extents[2]);
    look->bottom = static_cast<int>(extents[3]);
  }
  const Atom vert = MaximizedAtom(display, true), horz = MaximizedAtom(display, false);
  int found = 0;
  for (const Atom a : ReadProperty<Atom>(display, w, "_NET_WM_STATE", XA_ATOM))
    found |= (a == vert ? 1 : 0) | (a == horz ? 2 : 0);
  look->maximized = found == 3;
  return true;
}

bool ReadWorkArea(SDL_Window* window, WorkArea* work) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, w, &attributes) == 0) return false;
  Window root = None;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display, attributes.root, &root, &x, &y, &width, &height, &border, &depth) == 0)
    return false;
  WorkArea area{0, 0, static_cast<int>(width), static_cast<int>(height)};
  // The window manager's work area of the current desktop, within the screen.
  const auto current = ReadProperty<long>(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
  const auto areas = ReadProperty<long>(display, root, "_NET_WORKAREA", XA_CARDINAL);
  std::size_t at = 0;
  if (current.size() == 1 && current[0] >= 0 &&
      static_cast<std::size_t>(current[0]) < areas.size() / 4)
    at = 4 * static_cast<std::size_t>(current[0]);
  if (areas.size() >= at + 4) {
    const long x0 = std::max<long>(areas[at], 0), y0 = std::max<long>(areas[at + 1], 0);
    const long x1 = std::min<long>(areas[at] + areas[at + 2], area.w);
    const long y1 = std::min<long>(areas[at + 1] + areas[at + 3], area.h);
    if (x1 > x0 && y1 > y0) {
      area = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
              static_cast<int>(y1 - y0)};
    }
  }
  *work = area;
  return true;
}

bool UnmapAtOnce(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  XUnmapWindow(display, w);
  XSync(display, False);
  return true;
}

unsigned long NativeWindowId(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  return X11Of(window, &display, &w) ? w : 0;
}

int WindowDepth(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return 0;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, w, &attributes) == 0) return 0;
  return attributes.depth;
}

NativeHappening ReadNativeEvent(const SDL_SysWMmsg* msg, SDL_Window* window) {
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11) return {};
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return {};
  const XEvent& e = msg->msg.x11.event;
  if (e.type == Expose && e.xexpose.window == w) {
    return {NativeHappening::kExposed, e.xexpose.x,      e.xexpose.y,
            e.xexpose.width,           e.xexpose.height, e.xexpose.count};
  }
  if (e.type == ConfigureNotify && e.xconfigure.window == w) {
    return {NativeHappening::kResized, 0, 0, e.xconfigure.width, e.xconfigure.height};
  }
  if (e.type == DestroyNotify && e.xdestroywindow.window == w) return {NativeHappening::kDestroyed};
  return {};
}

unsigned long DrawableIn(unsigned long id) {
  // X draws in any window a client can name.
  return id;
}

unsigned long RootWindowId() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const Window root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

bool WindowExists(unsigned long id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // Asked on a connection of its own, with errors noted for the moment: a window that is not
  // there is an answer here, not an error of the program's.
  bool found = false;
  {
    const XErrorsNoted errors;
    XWindowAttributes a{};
    found = XGetWindowAttributes(display, static_cast<Window>(id), &a) != 0;
    XSync(display, False);
    found = found && !errors.noted();
  }
  XCloseDisplay(display);
  return found;
}

bool WatchForeignWindow(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  if (!X11Of(window, &display, &w)) return false;
  XWindowAttributes a{};
  if (XGetWindowAttributes(display, w, &a) == 0) return false;
  // Added to what this connection already selects; other clients' selections are theirs.
  XSelectInput(display, w, a.your_event_mask | ExposureMask | StructureNotifyMask);
  XFlush(display);
  return true;
}

void ConfirmConnection(SDL_Window* window) {
  Display* display = nullptr;
  Window w = None;
  // A lost connection runs the I/O error handler, which says so and ends the program.
  if (X11Of(window, &display, &w)) XSync(display, False);
}

}  // namespace zorlan
