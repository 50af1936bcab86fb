// What the X11 parts of the host share: the X window under an SDL window, and X errors noted
// for a moment instead of reported. Not for use outside sdl_host/x11.
#pragma once

#include <X11/Xlib.h>

struct SDL_Window;

namespace zorlan {

// The X display and window under an SDL window; false where it is not an X11 window.
bool X11Of(SDL_Window* window, Display** display, Window* w);

// While one lives, an X error on any connection is noted here and goes no further: for
// questions whose failure is an answer (is that window there, will the server attach this
// memory). Call XSync on the connection before asking `noted()`.
class XErrorsNoted {
 public:
  XErrorsNoted();
  ~XErrorsNoted();
  XErrorsNoted(const XErrorsNoted&) = delete;
  XErrorsNoted& operator=(const XErrorsNoted&) = delete;
  bool noted() const;

 private:
  XErrorHandler before_;
};

}  // namespace zorlan
