// How the host reports what ends the program: a normal end, or a run-time error in a box.
#include <cstdio>
#include <new>
#include <string>

#include "core/shell/form1.h"

namespace zorlan {

int RunProgram(Form1& form) {
  std::string error;
  try {
    form.Form_Load();
    form.win.RunEventLoop();
    return 0;
  } catch (const ProgramEnd&) {
    return 0;
  } catch (const RunTimeError& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& e) {
    error = e.what();
  }
  const std::string line = "Run-time error: " + error;
  std::fprintf(stderr, "%s\n", line.c_str());
  try {
    form.win.ShowMessage(line, kProgramName, MessageStyle::kCritical);
  } catch (const ProgramEnd&) {
    // A close during the error box ends the program as the box would have.
  } catch (const std::exception&) {
    // The line is already on standard error.
  }
  return 1;
}

}  // namespace zorlan
