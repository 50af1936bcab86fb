// Whether a compositing manager draws the screen, as a desktop's usually does: exit status 0
// when one holds the screen's _NET_WM_CM_S<n> selection, 1 when none does, 2 without a display.
#include <X11/Xlib.h>

#include <string>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Window owner = XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False));
  XCloseDisplay(display);
  return owner != None ? 0 : 1;
}
