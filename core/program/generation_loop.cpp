// The launch and the generation loop: every ant steps once per generation; every 44
// generations the window gets its events and the title its count; the mode adds the circle
// and the benchmark report. Between those events there is nothing but steps, which the
// generation engine runs as one block.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/colony/ant_step.h"
#include "core/colony/placement.h"
#include "core/program/form1.h"

namespace zorlan {

namespace {

constexpr std::int64_t kRefreshEvery = 44;
constexpr double kBenchmarkGens = 10'000;
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// 2^52: far below where + 1 rounds, so counts under it add and subtract exactly.
constexpr double kExact = 9007199254740992.0 / 2;

bool Exact(double run_gens, double gens) {
  return run_gens < kExact && gens < kExact && gens > -kExact;
}

// The periodic checks on a whole-number count, in 64 bits: a 32-bit conversion would fail
// after 2,147,483,647 generations, which at full speed is a minute. Past 2^63 fmod, which is
// exact but slower.
bool IsMultiple(double n, std::int64_t k) {
  if (n < 9.2e18) return static_cast<std::int64_t>(n) % k == 0;
  return std::fmod(n, static_cast<double>(k)) == 0.0;
}

std::int64_t NextMultiple(std::int64_t n, std::int64_t k) {
  return (n / k + 1) * k;
}

// The two counter increments are the only guarded statements: an arithmetic failure there
// restarts the run instead of ending the program.
bool GuardedIncrement(double& counter) {
  const double next = counter + 1;
  if (!std::isfinite(next)) return false;
  counter = next;
  return true;
}

// A count as the title shows it: plain decimal digits, no separators, no fraction. Room for
// the largest double written out in full (309 digits and a sign).
struct CountText {
  char digits[320];
  std::string_view text;
  explicit CountText(double v) {
    char* const end = digits + sizeof digits;
    // Counts are whole numbers; below 2^63 the integer form prints them exactly.
    const std::to_chars_result r = v >= -9.2e18 && v <= 9.2e18
                                       ? std::to_chars(digits, end, static_cast<std::int64_t>(v))
                                       : std::to_chars(digits, end, v, std::chars_format::fixed, 0);
    text = r.ec == std::errc{} ? std::string_view(digits, static_cast<std::size_t>(r.ptr - digits))
                               : std::string_view("?");
  }
  explicit CountText(std::int16_t v)
      : text(digits, static_cast<std::size_t>(std::to_chars(digits, digits + 8, v).ptr - digits)) {}
};

}  // namespace

void Form1::Timer1_Timer() {
  Launch();
  RunColony();
}

void Form1::Launch() {
  win.ArmTimer(0, false);
  if (!starts_.empty()) {
    PlaceAntsAt(EditRecord(), starts_);
  } else if (mode() == Mode::kBenchmark) {
    PlaceBenchmarkAnts();
  } else {
    PlaceAntsRandomly();
  }
  if (rule_ != nullptr) rule_->Reset(rec.NumAnts);
}

void Form1::PlaceAntsRandomly() {
  zorlan::PlaceAntsRandomly(EditRecord(), rng, [this] { return CurrentSecond(); });
}

void Form1::PlaceBenchmarkAnts() {
  zorlan::PlaceBenchmarkAnts(EditRecord());
}

void Form1::StepAnt(int i) {
  zorlan::StepAnt(EditRecord(), picture.surface(), i);
}

void Form1::RunColony() {
  RunColonyFrom(0);
}

void Form1::RunColonyFrom(double gens) {
  rec.Gens = gens;
  StartRun(gens);
  for (;;)
    RunToNextEvent(kNoLimit);
}

void Form1::BeginRun() {
  Form_Load();
  Launch();
  StartRun();
}

void Form1::StartRun(double gens) {
  run_ = RunLocals{};
  run_.StartTime = win.WallClockStamp();
  run_.SteadyStart = win.SteadyStamp();
  run_.RunGens = gens;
}

void Form1::Restart() {
  rec.Gens = 0;
  StartRun();
}

bool Form1::Reached(double limit) const {
  // No limit is no limit even for a count that cannot grow (infinite, or not a number): its
  // increment fails and starts the run again, instead of returning at once for ever.
  return limit != kNoLimit && !(run_.RunGens < limit);
}

unsigned Form1::RunToNextEvent(double limit) {
  try {
    const unsigned events = RunGenerations(limit);
    if (Reached(limit)) SyncRecord();  // the caller's run is done
    return events;
  } catch (...) {
    // The program ends from inside the loop (a close during a pump, an error): whoever looks
    // at the record afterwards sees where the ants are.
    SyncRecord();
    throw;
  }
}

unsigned Form1::RunGenerations(double limit) {
  if (Reached(limit)) return kNoEvent;
  unsigned events = kNoEvent;
  if (!GuardedIncrement(run_.RunGens)) {
    Restart();
    return kRestarted;
  }
  const double n = run_.RunGens;
  if (IsMultiple(n, kRefreshEvery)) {
    RefreshStatus();
    events |= kRefreshed;
  }
  if (!GuardedIncrement(rec.Gens)) {
    Restart();
    return events | kRestarted;
  }
  if (!run_.ModeSettled && ApplyMode(n)) events |= kCircleDrawn;
  // Nothing happens between here and the next event but steps: run them as one block.
  const std::int64_t plain = PlainGenerationsAfter(n, limit);
  engine_.StepGenerations(rec, picture.surface(), 1 + plain);
  run_.RunGens += static_cast<double>(plain);
  rec.Gens += static_cast<double>(plain);
  return events;
}

std::int64_t Form1::PlainGenerationsAfter(double n, double limit) const {
  // Counted in bulk only where adding one at a time would give the same doubles.
  if (!Exact(n, rec.Gens)) return 0;
  const auto g = static_cast<std::int64_t>(n);
  // Refreshes end blocks only as often as the window asks to be pumped (RefreshesPerPump), or
  // not at all. A block still ends every 512 generations, so that a caller with no limit gets
  // the thread back.
  constexpr std::int64_t kLongestBlock = 512;
  const std::int64_t per_pump = win.RefreshesPerPump();
  std::int64_t next = per_pump > 0 ? NextMultiple(g, kRefreshEvery * per_pump) : g + kLongestBlock;
  if (const std::int64_t every = CircleEvery(); every > 0)
    next = std::min(next, NextMultiple(g, every));
  std::int64_t plain = next - g - 1;
  if (limit < kExact) plain = std::min(plain, static_cast<std::int64_t>(std::floor(limit)) - g);
  return std::max<std::int64_t>(plain, 0);
}

bool Form1::ApplyMode(double n) {
  const std::int64_t every = CircleEvery();
  if (every == 0) {
    run_.ModeSettled = true;
    return false;
  }
  if (!IsMultiple(n, every)) return false;
  DrawFluidCircle();
  if (mode() == Mode::kBenchmark && n == kBenchmarkGens && reports_benchmark) ReportBenchmark();
  return true;
}

void Form1::RefreshStatus() {
  win.PumpEvents();
  if (!win.WantsCaption()) return;  // a title nobody would see is not formed
  WriteStatus(rec.Gens);
}

void Form1::TellStatus() {
  const double n = run_.RunGens;
  if (!(n >= kRefreshEvery && Exact(n, rec.Gens))) return;
  // The refresh came in pass `last`, before that pass's count.
  const double last = n - static_cast<double>(static_cast<std::int64_t>(n) % kRefreshEvery);
  WriteStatus(rec.Gens - (n - last) - 1);
}

void Form1::WriteStatus(double count) {
  const CountText gens(count);
  const CountText ants(rec.NumAnts);
  // Room for the fixed pieces and two counts of the longest kind, so no append can overrun.
  char buf[64 + 2 * sizeof CountText::digits];
  char* p = buf;
  auto put = [&p](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
  if (win.GetWindowState() == WindowState::kMinimized) {
    put(gens.text);
  } else {
    put("Zorlan by Quillan, ");
    put("Gens=");
    put(gens.text);
    put(" , Ants=");
    put(ants.text);
    put(" , ");
    put("\"Zorlan /?\"");
    put(" for Help");
  }
  win.SetCaption(std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

void Form1::DrawFluidCircle() {
  const float max_x = rec.MaxX;
  const float max_y = rec.MaxY;
  picture.DrawCircle(max_x / 2.0f, max_y / 2.0f, max_y / 7.0f, rec.CircleColor);
}

void Form1::ReportBenchmark() {
  SyncRecord();
  const std::int64_t s = SecondsBetween(run_.SteadyStart, win.SteadyStamp());
  if (s < INT32_MIN || s > INT32_MAX) ThrowOverflow("the benchmark's seconds");
  const std::string text =
      std::to_string(static_cast<std::int32_t>(s)) + " seconds wall-time to execute 10,000 cycles.";
  TellStatus();
  rec.MsgResult = win.ShowMessage(text, "Zorlan BENCHMARK", MessageStyle::kInformation);
  QuitProgram();
}

}  // namespace zorlan
