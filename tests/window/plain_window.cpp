// A plain white window with no children, as a screensaver gives its programs to draw in: maps
// it, prints its id and waits to be killed. plain_window [WIDTH HEIGHT]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const unsigned w = argc > 2 ? static_cast<unsigned>(std::atoi(argv[1])) : 400;
  const unsigned h = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 300;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 50, 50, w, h, 0,
                          BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "plain window");
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("%lu\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(display, &e);
  }
}
