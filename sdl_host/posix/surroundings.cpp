// The surroundings on a POSIX system: signals, resource limits, closed streams, the session
// bus. Signals are process-wide C callbacks with no room for a pointer to the window, so what
// they learn goes to a flag: with the display's errors (x11/display_errors.cpp), the only state
// of the program outside its record and its window.
#include "sdl_host/surroundings.h"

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

#include "core/runtime/runtime_services.h"
#include "platform/process.h"

namespace zorlan {

namespace {

volatile sig_atomic_t g_end_requested = 0;

// The program ends at its next look at its events, within milliseconds; one blocked where it
// cannot look (inside Xlib, on an X server that has stopped answering) still ends this long
// after the request, as the close would have ended it.
constexpr unsigned kEndGraceSeconds = 1;

void OnEndSignal(int) {
  if (g_end_requested == 0) alarm(kEndGraceSeconds);
  g_end_requested = 1;
}

void OnEndGraceOver(int) {
  SayLastWords();
  _exit(0);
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
    // The lowest free descriptor is this one, as the lower ones are open. Output opened for
    // reading only: a write there fails as it did on the closed stream (so --help to a closed
    // standard output still says it could not), while nothing else can land on it.
    const int opened = open("/dev/null", fd == 0 ? O_RDWR : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  signal(SIGPIPE, SIG_IGN);
  FailWritesPastSizeLimit();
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

bool EndRequested() {
  return g_end_requested != 0;
}

void RefuseSessionBusAutolaunch() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace zorlan
