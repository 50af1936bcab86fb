// How the host reports what ends the program: a normal end, or a run-time error in a box.
#include <algorithm>
#include <new>
#include <string>

#include "core/program/form1.h"

namespace zorlan {

namespace {

template <typename Body>
int Report(Form1& form, const ErrorNote& note, Body body) {
  std::string error;
  try {
    body();
    return 0;
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const RunTimeError& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "out of memory";
  } catch (const std::exception& e) {
    error = e.what();
  }
  const std::string line = "Run-time error: " + error;
  if (note) note(line);
  try {
    form.TellStatus();
    form.win.ShowMessage(line, kProgramName, MessageStyle::kCritical);
  } catch (const ProgramEnd&) {
    // A close during the error box ends the program as the box would have.
  } catch (const std::exception&) {
    // The line has gone to the note already.
  }
  return 1;
}

}  // namespace

int RunProgram(Form1& form, const ErrorNote& note) {
  return Report(form, note, [&form] {
    form.Form_Load();
    form.win.RunEventLoop();
  });
}

int RunProgramFor(Form1& form, double gens, const ErrorNote& note) {
  return RunProgramFor(form, gens, 0, {}, note);
}

int RunProgramFor(Form1& form, double gens, double every, const std::function<void()>& frame,
                  const ErrorNote& note, std::optional<double> first) {
  return Report(form, note, [&] {
    form.BeginRun();
    double next = every > 0 ? first.value_or(every) : gens;
    // A first frame at the start itself: before any generation.
    if (every > 0 && next <= 0 && gens > 0) {
      frame();
      next += every;
    }
    while (form.RunGens() < gens) {
      form.RunToNextEvent(std::min(next, gens));
      if (every > 0 && form.RunGens() >= next) {
        frame();
        next += every;
      }
    }
  });
}

}  // namespace zorlan
