// The surroundings on Windows: Ctrl+C, Ctrl+Break, the console closed, logging off and shutting
// down ask the program to end as its close button does; the rest (descriptors, stack, a
// session bus) needs nothing here.
#include <windows.h>

#include <csignal>
#include <string>

#include "sdl_host/surroundings.h"

namespace zorlan {

namespace {

volatile LONG g_end_requested = 0;

// The program ends at its next look at its events, within milliseconds; one that has not ended
// this long after the request ends then, as the close would have ended it.
constexpr DWORD kEndGraceMs = 1000;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      InterlockedExchange(&g_end_requested, 1);
      // The system ends the process when this returns (for a closed console, a log off, a
      // shut down): give the program its moment to end by itself.
      Sleep(kEndGraceMs);
      SayLastWords();
      ExitProcess(0);
    default:
      return FALSE;
  }
}

void OnEndSignal(int) {
  InterlockedExchange(&g_end_requested, 1);
}

}  // namespace

void GuardStandardStreams() {}

bool EnoughDescriptors(std::string*) {
  return true;
}

bool EnoughStack(std::string*) {
  return true;
}

void CatchEndSignals() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  std::signal(SIGINT, OnEndSignal);
  std::signal(SIGTERM, OnEndSignal);
}

bool EndRequested() {
  return g_end_requested != 0;
}

void RefuseSessionBusAutolaunch() {}

}  // namespace zorlan
