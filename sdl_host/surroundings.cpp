// What every platform's surroundings share: the program's name for its lines, the window lost
// from outside, and the last words of a program ended at once. Kept in flags that signal and
// error handlers may touch.
#include "sdl_host/surroundings.h"

#include <csignal>
#include <cstdio>

#include "core/seam/window_services.h"

namespace zorlan {

namespace {

volatile std::sig_atomic_t g_window_lost = 0;
char g_program_name[64] = "zorlan";
void (*volatile g_last_words)() = nullptr;

}  // namespace

void NameProgram(const char* name) {
  std::snprintf(g_program_name, sizeof g_program_name, "%s", name);
}

const char* ProgramName() {
  return g_program_name;
}

void OnForcedEnd(void (*last_words)()) {
  g_last_words = last_words;
}

void SayLastWords() {
  if (g_last_words != nullptr) g_last_words();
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
