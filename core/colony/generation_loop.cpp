// The launch and the generation loop: every ant steps once per generation; every 44
// generations the window gets its events and the title its count; the mode adds the circle
// and the benchmark report.
#include <charconv>
#include <cmath>
#include <string>

#include "core/colony/ant_step.h"
#include "core/shell/form1.h"

namespace zorlan {

namespace {

constexpr std::int64_t kRefreshEvery = 44;
constexpr std::int64_t kCircleEvery = 48;
constexpr std::int64_t kBenchmarkCircleEvery = 50;
constexpr std::int64_t kBenchmarkGens = 10'000;

// The two counter increments are the only guarded statements: an arithmetic failure there
// restarts the run instead of ending the program.
bool GuardedIncrement(double& counter) {
  const double next = counter + 1;
  if (!std::isfinite(next)) return false;
  counter = next;
  return true;
}

char* WriteCount(char* out, char* end, double v) {
  // Counts are whole numbers; below 2^63 the integer form prints them exactly.
  if (v >= -9.2e18 && v <= 9.2e18) return std::to_chars(out, end, static_cast<std::int64_t>(v)).ptr;
  return std::to_chars(out, end, v, std::chars_format::fixed, 0).ptr;
}

}  // namespace

void Form1::Timer1_Timer() {
  win.ArmTimer(0, false);
  if (rec.NumAnts == 14) {
    PlaceBenchmarkAnts();
  } else {
    PlaceAntsRandomly();
  }
  RunColony();
}

void Form1::RunColony() {
  RunColonyFrom(0);
}

void Form1::RunColonyFrom(double gens) {
  rec.Gens = gens;
  for (;;) {  // each pass of this loop is a (re)start of the run
    run_ = RunLocals{};
    run_.StartTime = win.WallClockStamp();
    run_.RunGens = gens;
    gens = 0;
    for (;;) {
      if (!GuardedIncrement(run_.RunGens)) break;
      // The periodic checks convert to 64 bits: a 32-bit conversion fails after
      // 2,147,483,647 generations, which at full speed is minutes, not days.
      const auto n = static_cast<std::int64_t>(run_.RunGens);
      if (n % kRefreshEvery == 0) RefreshStatus();
      if (!GuardedIncrement(rec.Gens)) break;
      if (!run_.ModeSettled) ApplyMode(n);
      StepAllAnts();
    }
    rec.Gens = 0;
  }
}

void Form1::ApplyMode(std::int64_t n) {
  switch (rec.NumAnts) {
    case 14:
      if (n % kBenchmarkCircleEvery == 0) {
        DrawFluidCircle();
        if (n == kBenchmarkGens) ReportBenchmark();
      }
      break;
    case 15:
    case 16:
      if (n % kCircleEvery == 0) DrawFluidCircle();
      break;
    default:
      run_.ModeSettled = true;
  }
}

void Form1::RefreshStatus() {
  win.PumpEvents();
  char buf[128];
  char* const end = buf + sizeof buf;
  char* p = buf;
  auto put = [&](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
  if (win.GetWindowState() == WindowState::kMinimized) {
    p = WriteCount(p, end, rec.Gens);
  } else {
    put("Zorlan by Quillan, ");
    put("Gens=");
    p = WriteCount(p, end, rec.Gens);
    put(" , Ants=");
    p = std::to_chars(p, end, rec.NumAnts).ptr;
    put(" , ");
    put("\"Zorlan /?\"");
    put(" for Help");
  }
  win.SetCaption(std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

void Form1::DrawFluidCircle() {
  const float max_x = rec.MaxX;
  const float max_y = rec.MaxY;
  win.DrawCircle(max_x / 2.0f, max_y / 2.0f, max_y / 7.0f, rec.CircleColor);
}

void Form1::ReportBenchmark() {
  run_.EndTime = win.WallClockStamp();
  const std::int64_t s = SecondsBetween(run_.StartTime, run_.EndTime);
  if (s < INT32_MIN || s > INT32_MAX) ThrowOverflow("the benchmark's seconds");
  const std::string text =
      std::to_string(static_cast<std::int32_t>(s)) + " seconds wall-time to execute 10,000 cycles.";
  rec.MsgResult = win.ShowMessage(text, "Zorlan BENCHMARK", MessageStyle::kInformation);
  QuitProgram();
}

}  // namespace zorlan
