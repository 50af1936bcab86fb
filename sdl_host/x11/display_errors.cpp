// The X server's errors: Xlib's handlers are process-wide C callbacks with no room for a pointer
// to the window, so what they learn goes to the flags of surroundings.h, or for a set-up that
// notes its own errors, to XErrorsNoted's.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

#include "core/runtime/runtime_services.h"
#include "sdl_host/surroundings.h"
#include "sdl_host/x11/x11_window.h"

namespace zorlan {

namespace {

int OnXError(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) MarkWindowLost();
  return 0;
}

int OnXIOError(Display*) {
  // No allocation here: the name is ready, the rest a constant.
  static const char kLost[] = ": the connection to the display was lost\n";
  const char* name = ProgramName();
  ssize_t ignored = write(STDERR_FILENO, name, std::strlen(name));
  ignored = write(STDERR_FILENO, kLost, sizeof kLost - 1);
  (void)ignored;
  _exit(1);
}

bool g_x_error_noted = false;

int NoteXError(Display*, XErrorEvent*) {
  g_x_error_noted = true;
  return 0;
}

}  // namespace

XErrorsNoted::XErrorsNoted() : before_(XSetErrorHandler(NoteXError)) {
  g_x_error_noted = false;
}

XErrorsNoted::~XErrorsNoted() {
  XSetErrorHandler(before_);
}

bool XErrorsNoted::noted() const {
  return g_x_error_noted;
}

void WatchDisplayErrors(const char* driver) {
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

}  // namespace zorlan
