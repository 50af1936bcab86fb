// Signals and Xlib's error handlers are process-wide C callbacks with no room for a pointer to
// the window, so what they learn goes to the few flags below: the only state of the program
// outside its record and its window.
#include "sdl_host/surroundings.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/seam/window_services.h"

namespace zorlan {

namespace {

volatile sig_atomic_t g_end_requested = 0;
volatile sig_atomic_t g_window_lost = 0;
// Written from Xlib's fatal-error handler, which may not allocate: made ready beforehand.
char g_lost_line[128] = "zorlan: the connection to the display was lost\n";
char g_program_name[64] = "zorlan";

// The program ends at its next look at its events, within milliseconds; one blocked where it
// cannot look (inside Xlib, on an X server that has stopped answering) still ends this long
// after the request, as the close would have ended it.
constexpr unsigned kEndGraceSeconds = 1;

void OnEndSignal(int) {
  if (g_end_requested == 0) alarm(kEndGraceSeconds);
  g_end_requested = 1;
}

void (*volatile g_last_words)() = nullptr;

void OnEndGraceOver(int) {
  if (g_last_words != nullptr) g_last_words();
  _exit(0);
}

int OnXError(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) g_window_lost = 1;
  return 0;
}

int OnXIOError(Display*) {
  ssize_t ignored = write(STDERR_FILENO, g_lost_line, std::strlen(g_lost_line));
  (void)ignored;
  _exit(1);
}

enum class Limit { kEnough, kRaised, kTooLow };

// A soft limit below `needed` is raised to `wanted`, or to the hard limit where that is lower;
// where the hard limit is below `needed` too, kTooLow. `*soft` is the soft limit afterwards.
Limit RaiseSoftLimit(int resource, rlim_t needed, rlim_t wanted, rlim_t* soft) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      limit.rlim_cur >= needed) {
    return Limit::kEnough;
  }
  *soft = limit.rlim_cur;
  if (limit.rlim_max < needed) return Limit::kTooLow;
  limit.rlim_cur = std::min(limit.rlim_max, wanted);  // RLIM_INFINITY is the largest value
  if (setrlimit(resource, &limit) != 0) return Limit::kTooLow;
  *soft = limit.rlim_cur;
  return Limit::kRaised;
}

}  // namespace

void GuardStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one, as the lower ones are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  signal(SIGPIPE, SIG_IGN);
}

bool EnoughDescriptors(std::string* error) {
  // Measured: a colony runs with 8, a message box takes a pipe and a child more; twice that is
  // room to spare.
  constexpr rlim_t kNeeded = 16;
  rlim_t soft = 0;
  if (RaiseSoftLimit(RLIMIT_NOFILE, kNeeded, kNeeded, &soft) != Limit::kTooLow) return true;
  *error = "only " + std::to_string(soft) +
           " open files are allowed (ulimit -n); the program needs " + std::to_string(kNeeded);
  return false;
}

bool EnoughStack(std::string* error) {
  // Measured: the window and a GTK box run with 32 KiB; a limit below 256 KiB is raised to
  // the usual 8 MiB, and a hard limit below 256 KiB is refused.
  constexpr rlim_t kNeeded = 256 * 1024;
  rlim_t soft = 0;
  switch (RaiseSoftLimit(RLIMIT_STACK, kNeeded, 8 * 1024 * 1024, &soft)) {
    case Limit::kEnough:
      return true;
    case Limit::kRaised: {
      // The main thread's stack grows up to the new limit at once; threads take their size
      // from a default fixed when the process started, so that default is raised as well.
      pthread_attr_t attributes;
      if (pthread_attr_init(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, soft);
        pthread_setattr_default_np(&attributes);
        pthread_attr_destroy(&attributes);
      }
      return true;
    }
    case Limit::kTooLow:
      break;
  }
  *error = "the stack is limited to " + std::to_string(soft / 1024) +
           " KiB (ulimit -s); the program needs " + std::to_string(kNeeded / 1024);
  return false;
}

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    sigaction(sig, &action, nullptr);
  struct sigaction grace {};
  grace.sa_handler = OnEndGraceOver;
  sigemptyset(&grace.sa_mask);
  sigaction(SIGALRM, &grace, nullptr);
}

void OnForcedEnd(void (*last_words)()) {
  g_last_words = last_words;
}

bool EndRequested() {
  return g_end_requested != 0;
}

void RefuseSessionBusAutolaunch() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void NameProgram(const char* name) {
  std::snprintf(g_program_name, sizeof g_program_name, "%s", name);
  std::snprintf(g_lost_line, sizeof g_lost_line, "%s: the connection to the display was lost\n",
                name);
}

void WatchXErrors() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
}

const char* ProgramName() {
  return g_program_name;
}

bool WindowLost() {
  return g_window_lost != 0;
}

void MarkWindowLost() {
  g_window_lost = 1;
}

void EndIfWindowLost() {
  if (g_window_lost == 0) return;
  std::fprintf(stderr, "%s: the window was destroyed from outside\n", g_program_name);
  throw ProgramEnd{1};
}

}  // namespace zorlan
