// Form1: the program's one window object. It holds the colony record and the program's
// procedures. The window calls its handlers: Form_Load once when the window is created,
// Form_Unload when it is closed, Timer1_Timer at Timer1's first tick.
#pragma once

#include <cstdint>
#include <string>

#include "core/shell/colony_record.h"
#include "core/shell/runtime_services.h"
#include "core/shell/window_services.h"

namespace zorlan {

inline constexpr std::string_view kProgramName = "Zorlan";
inline constexpr std::string_view kVersion = "1.00";

class Form1 final : public FormEvents {
 public:
  // `argument_text` is the whole command line after the program's name.
  Form1(WindowServices& window, std::string argument_text)
      : win(window), argument_text_(std::move(argument_text)) {
    win.SetHandlers(this);
  }
  ~Form1() override { win.SetHandlers(nullptr); }
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Start-up, help and quitting.
  void Form_Load();
  void ShowHelp();
  [[noreturn]] void QuitProgram();
  void Form_Unload(std::int16_t& cancel) override;

  // The colony.
  void Timer1_Timer() override;
  void PlaceAntsRandomly();
  void PlaceBenchmarkAnts();
  inline void StepAnt(int i);  // colony/ant_step.h
  // StepAnt for every ant, as one generation does; colony/ant_step.h.
  inline void StepAllAnts();
  [[noreturn]] void RunColony();
  void RefreshStatus();
  void DrawFluidCircle();
  [[noreturn]] void ReportBenchmark();

  // Enters the generation loop with both counters at `gens` instead of 0: only tests use it,
  // to reach counts a real run takes minutes or days to reach.
  [[noreturn]] void RunColonyFrom(double gens);

  const std::string& ArgumentText() const { return argument_text_; }
  int CurrentSecond() const { return SecondOfMinute(win.WallClockStamp()); }

  ColonyRecord rec;
  WindowServices& win;
  RandomGenerator rng;

 private:
  // RunColony's locals, created afresh each time the loop (re)starts.
  struct RunLocals {
    WallClock StartTime = 0;
    WallClock EndTime = 0;
    double RunGens = 0;
    bool ModeSettled = false;
  };
  void ApplyMode(std::int64_t run_gens);
  RunLocals run_;
  std::string argument_text_;
};

// Runs the program on a window the host has created: Form_Load, then the host's event loop.
// Returns the process exit status: 0 when the program ended, 1 after a run-time error, which
// is shown in a box titled with the program's name and written to standard error.
int RunProgram(Form1& form);

}  // namespace zorlan
