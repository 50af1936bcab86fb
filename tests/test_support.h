// Shared fixtures for the tests: a program on an in-memory window.
#pragma once

#include <memory>
#include <string>

#include "shell/form1.h"
#include "shell/memory_window.h"

namespace zorlan::testing {

// A program with its window, started like the host starts it, on the given screen.
struct Program {
  Program(std::string args, ScreenSize screen, ScreenSize area = {0, 0})
      : window(std::move(args), screen, area.width > 0 ? area : screen), form(window) {}

  // Form_Load, then the event loop (the timer starts the colony); the exit status.
  int Run() { return RunProgram(form); }

  MemoryWindow window;
  Form1 form;
};

}  // namespace zorlan::testing
