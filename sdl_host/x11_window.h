// The X11 window under SDL: what the window manager is told beyond what SDL says, and what X's
// own events tell that SDL's leave out.
#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace zorlan {

// Takes the move, resize and maximize functions away (Motif hints), leaving minimize and
// close. False where the window is not an X11 window.
bool LockWindowFrame(SDL_Window* window);

// Unmaps the window and waits for the server, not for a window manager: SDL's own hiding (also
// inside its destroying) waits for an unmap event that a restarting window manager can keep
// from coming for seconds. False where the window is not an X11 window.
bool UnmapAtOnce(SDL_Window* window);

// The X window's id; 0 where it is not an X11 window.
unsigned long X11WindowId(SDL_Window* window);

// Bits a pixel of the window's visual; 0 where it is not an X11 window.
int WindowDepth(SDL_Window* window);

struct X11Happening {
  enum Kind { kNothing, kExposed } kind = kNothing;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle the window system lost
};
// kExposed: part of the window was uncovered, and its picture is gone there.
X11Happening ReadX11Event(const SDL_SysWMmsg* msg, SDL_Window* window);

}  // namespace zorlan
