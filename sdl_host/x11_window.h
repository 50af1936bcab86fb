// The X11 window under SDL: what the window manager is told beyond what SDL says, and what X's
// own events tell that SDL's leave out.
#pragma once

#include "sdl_host/rules/keep_maximized.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace zorlan {

// Before SDL starts: where DISPLAY names a screen other than the first of its server, SDL is
// asked to see that screen alone (with RandR it lists every screen at +0+0 and makes its window
// on the first, sized for the one named, where no window manager takes it); and where the
// screen's default visual has a depth SDL cannot draw to (30 bits a pixel), SDL is asked for a
// 24- or 32-bit TrueColor visual of the same screen. What the user set in SDL's variables
// stands. Nothing where X cannot be opened or the defaults will do.
void PrepareX11();

// Before the window is shown: asks for a frame without a maximize button or resize handles
// (Motif hints) and for the window to be mapped maximized. False where the window is not an
// X11 window.
bool PrepareFrame(SDL_Window* window);

// Asks the window manager to maximize the shown window again. False where it is not an X11
// window.
bool AskMaximized(SDL_Window* window);

// Where the window is on the screen as the X server has it now (SDL's own figures can still
// hold what was asked for), its frame's extents, and whether the window manager keeps it
// maximized. False where the window is not an X11 window.
bool LookAtFrame(SDL_Window* window, FrameLook* look);

// The screen's work area now (the screen less panels and docks, as the window manager says, or
// the whole screen where it says nothing): it follows the screen's size. False where the window
// is not an X11 window.
bool ReadWorkArea(SDL_Window* window, WorkArea* work);

// Unmaps the window and waits for the server, not for a window manager: SDL's own hiding (also
// inside its destroying) waits for an unmap event that a restarting window manager can keep
// from coming for seconds. False where the window is not an X11 window.
bool UnmapAtOnce(SDL_Window* window);

// The X window's id; 0 where it is not an X11 window.
unsigned long X11WindowId(SDL_Window* window);

// Bits a pixel of the window's visual; 0 where it is not an X11 window.
int WindowDepth(SDL_Window* window);

// The root window of the display SDL would open; 0 where X cannot be opened.
unsigned long X11RootWindowId();

// Whether window `id` exists on the display SDL would open. Call before SDL starts.
bool X11WindowExists(unsigned long id);

// A window another program made (the root window, a screensaver's) tells this one when it is
// uncovered, resized or destroyed, as SDL's own windows do. False where it is not an X11 window.
bool WatchForeignWindow(SDL_Window* window);

struct X11Happening {
  // kExposed: part of the window was uncovered, and its picture is gone there; kDestroyed: the
  // window is gone.
  enum Kind { kNothing, kExposed, kDestroyed } kind = kNothing;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle the window system lost
};
X11Happening ReadX11Event(const SDL_SysWMmsg* msg, SDL_Window* window);

}  // namespace zorlan
