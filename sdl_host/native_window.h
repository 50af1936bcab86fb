// The window system under SDL: what the window manager is told beyond what SDL says, and what
// the window system's own events tell that SDL's leave out. One implementation a platform,
// chosen by the build: x11/ (X11 and its window managers), win32/ (Windows' own windows).
// Each call is worded for both; where a call means nothing on a platform it says so by its
// result, as for a window of another video driver than the platform's own ("not native" below:
// SDL's offscreen or dummy driver, or Wayland's).
#pragma once

#include <cstdint>
#include <memory>

#include "sdl_host/decisions/keep_maximized.h"

struct SDL_Window;
struct SDL_SysWMmsg;
struct SDL_Rect;

namespace zorlan {

// Whether a display can be expected at all (on X, DISPLAY or WAYLAND_DISPLAY set; Windows
// always has one); the SDL video driver to ask for, or null for SDL's own choice; and whether
// `driver`, the one SDL took, is a display a person can see.
bool DisplayExpected();
const char* PreferredVideoDriver();
bool IsRealDisplay(const char* driver);

// Before SDL starts: on X, where DISPLAY names a screen other than the first of its server, SDL is
// asked to see that screen alone (with RandR it lists every screen at +0+0 and makes its window
// on the first, sized for the one named, where no window manager takes it); and where the
// screen's default visual has a depth SDL cannot draw to (30 bits a pixel), SDL is asked for a
// 24- or 32-bit TrueColor visual of the same screen. What the user set in SDL's variables
// stands. Nothing where X cannot be opened or the defaults will do.
// Returns the connection it looked through, to be held until SDL has opened its own: on a
// server with no other client (a bare X server, an xinit session) the last connection closing
// resets the server, and one asked for during the reset is refused. Empty where there is none.
using DisplayHold = std::unique_ptr<void, void (*)(void*)>;
DisplayHold PrepareDisplay();

// Before the window is shown: asks for a frame without a maximize button or resize handles (on
// X the Motif hints, on Windows the window's styles) and for the window to be shown maximized.
// False where the window is not native.
bool PrepareFrame(SDL_Window* window);

// Asks the window manager (on Windows the system) to maximize the shown window again. False
// where it is not native.
bool AskMaximized(SDL_Window* window);

// Where the window is on the screen as the window system has it now (SDL's own figures can
// still hold what was asked for), its frame's extents, and whether it is kept maximized. False
// where the window is not native.
bool LookAtFrame(SDL_Window* window, FrameLook* look);

// The screen's work area now (the screen less panels and docks, as the window manager says, or
// the whole screen where it says nothing): it follows the screen's size. False where the window
// is not native.
bool ReadWorkArea(SDL_Window* window, WorkArea* work);

// Hides the window at once: on X it unmaps it and waits for the server, not for a window
// manager (SDL's own hiding, also inside its destroying, waits for an unmap event that a
// restarting window manager can keep from coming for seconds). False where the window is not
// native.
bool UnmapAtOnce(SDL_Window* window);

// The window's id in the window system (the X window, the window handle); 0 where it is not
// native.
unsigned long NativeWindowId(SDL_Window* window);

// Bits a pixel of the window (on X its visual's); 0 where it is not native.
int WindowDepth(SDL_Window* window);

// The root window of the display SDL would open; 0 where there is none to draw on (X cannot be
// opened; Windows' desktop is no window a program may draw on).
unsigned long RootWindowId();

// Whether window `id` exists on the display SDL would open. Call before SDL starts.
bool WindowExists(unsigned long id);

// The window to draw in for window `id`, which another program made: on Windows a child window
// of this program's own that fills it (SDL hears of a window only through a window procedure
// of its own, which a window of another process cannot be given, so a preview would stay
// black); elsewhere `id` itself. 0 where none could be made.
unsigned long DrawableIn(unsigned long id);

// A window another program made (the root window, a screensaver's) tells this one when it is
// uncovered, resized or destroyed, as SDL's own windows do. False where it is not native.
bool WatchForeignWindow(SDL_Window* window);

// A round trip on the window's own connection, where the window was seen gone: a client killed
// by the window system loses its windows and its connection at once, and the picture's own
// connection may hear of the window first. Where the window's connection is gone too, the
// program ends here with the lost connection's line, as it would have a moment later.
void ConfirmConnection(SDL_Window* window);

// Pixels the window system shows in the window without SDL's window surface, on a connection
// of the program's own: on X, shared memory that the server copies from while the program goes
// on (SDL's surface waits for the server at every update, a millisecond or more for a whole
// screen), or where the server cannot see the program's memory (over a network, in another IPC
// namespace) the pixels sent in requests, with no shared memory at all. `format` is SDL's name
// for the pixels' layout, `pitch` bytes a row, the window's size when opened.
class NativeSurface {
 public:
  virtual ~NativeSurface() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return pitch_; }
  std::uint32_t format() const { return format_; }
  // Whether the window system reads the pixels after Show returns (shared memory), so that a
  // copy costs the program only its own part.
  bool read_later() const { return read_later_; }
  // Returns the pixels once the window system no longer reads them (the last Show is done), so
  // that they can be written.
  virtual std::uint32_t* Pixels() = 0;
  // Shows the rectangles.
  virtual void Show(const SDL_Rect* rects, int count) = 0;

 protected:
  NativeSurface(int width, int height, int pitch, std::uint32_t format, bool read_later)
      : width_(width), height_(height), pitch_(pitch), format_(format), read_later_(read_later) {}

 private:
  int width_, height_, pitch_;
  std::uint32_t format_;
  bool read_later_;
};

// A surface of `width` x `height` for the window, or null where there is none: another platform,
// a visual that is not TrueColor or whose layout SDL has no name for, memory refused. Then SDL's
// window surface serves.
std::unique_ptr<NativeSurface> OpenNativeSurface(SDL_Window* window, int width, int height);

struct NativeHappening {
  // kExposed: part of the window is to be drawn again (uncovered, or the window resized), its
  // picture gone there; kResized: the window has a new size (w, h); kDestroyed: the window is
  // gone; kEndAsked: the session ends (log off, shut down), as a close.
  enum Kind { kNothing, kExposed, kResized, kDestroyed, kEndAsked } kind = kNothing;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle the window system lost
  int more = 0;                    // kExposed: how many rectangles of the same loss follow
};
NativeHappening ReadNativeEvent(const SDL_SysWMmsg* msg, SDL_Window* window);

}  // namespace zorlan
