// Entry: open the real window, hand it to Form1 with the command line, run until the program
// ends.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/program/form1.h"
#include "core/runtime/box_text.h"
#include "core/runtime/runtime_services.h"
#include "memory_window/memory_window.h"
#include "platform/text.h"
#include "sdl_host/message_box.h"
#include "sdl_host/sdl_window.h"
#include "sdl_host/surroundings.h"

int main(int argc, char** argv) {
  zorlan::GuardStandardStreams();
  std::string error;
  if (!zorlan::EnoughStack(&error)) {
    zorlan::Complain("%s", error.c_str());
    return 1;
  }
  if (zorlan::IsBoxProcess(argc, argv)) return zorlan::RunBoxProcess();
  zorlan::CatchEndSignals();
  const auto note = [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
  // The arguments after the name, joined by single blanks, in UTF-8 (on Windows from the
  // system's UTF-16 command line, not the code page's).
  zorlan::Utf8Arguments words(argc, argv);
  const std::string arguments = zorlan::JoinArguments(words.argc(), words.argv());
  if (!zorlan::EnoughDescriptors(&error)) {
    zorlan::Complain("%s", error.c_str());
    return 1;
  }
  std::unique_ptr<zorlan::SdlWindow> window = zorlan::SdlWindow::Open(&error);
  if (!window) {
    if (arguments == "/?") {
      // The help needs no display: on a terminal it goes to standard error.
      zorlan::MemoryWindow terminal({}, {});
      terminal.on_message = [](const zorlan::RecordedMessage& m) {
        zorlan::PrintBox(m.title, m.text, 79);
      };
      zorlan::Form1 form(terminal, arguments);
      return zorlan::RunProgram(form, note);
    }
    zorlan::Complain("%s", error.c_str());
    return 1;
  }
  zorlan::Form1 form(*window, arguments);
  return zorlan::RunProgram(form, note);
}
