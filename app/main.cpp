// Entry: open the real window, hand it to Form1 with the command line, run until the program
// ends.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/program/form1.h"
#include "sdl_host/message_box.h"
#include "sdl_host/no_display_window.h"
#include "sdl_host/sdl_window.h"
#include "sdl_host/surroundings.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks that the system's X, SDL, D-Bus, GTK and font libraries keep until exit are theirs,
// not ours; the sanitizer build of the program knows them however it is started.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\nleak:libSDL2\nleak:libdbus\nleak:libxcb\nleak:libfontconfig\n"
         "leak:libXi\nleak:libXcursor\nleak:libcairo\nleak:libgtk-3\nleak:libgdk-3\n"
         "leak:libglib-2.0\nleak:libgobject-2.0\nleak:libgio-2.0\nleak:libpango\n"
         "leak:libharfbuzz\nleak:libfreetype\n";
}
// And says nothing of them: the program's standard error is part of what the tests check.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
  zorlan::GuardStandardStreams();
  if (zorlan::BoxProcess::IsBoxProcess(argc, argv)) return zorlan::BoxProcess::RunBoxProcess();
  zorlan::CatchEndSignals();
  const auto note = [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
  const std::string arguments = zorlan::JoinArguments(argc, argv);
  std::string error;
  std::unique_ptr<zorlan::SdlWindow> window = zorlan::SdlWindow::Open(&error);
  if (!window) {
    if (arguments == "/?") {
      // The help needs no display: on a terminal it goes to standard error.
      zorlan::NoDisplayWindow terminal;
      zorlan::Form1 form(terminal, arguments);
      return zorlan::RunProgram(form, note);
    }
    std::fprintf(stderr, "zorlan: %s\n", error.c_str());
    return 1;
  }
  zorlan::Form1 form(*window, arguments);
  return zorlan::RunProgram(form, note);
}
