// Form1: the program's one window object. It holds the colony record, the picture and the
// program's procedures. The window calls its handlers: Form_Load once when the window is
// created, Form_Resize when it is shown at its final size (and again when the screen's size
// changes under it), Form_Unload when it is closed,
// Timer1_Timer at Timer1's first tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/colony/colony_record.h"
#include "core/colony/engine.h"
#include "core/colony/placement.h"
#include "core/picture/canvas.h"
#include "core/runtime/runtime_services.h"
#include "core/runtime/version.h"
#include "core/seam/window_services.h"

namespace zorlan {

inline constexpr std::string_view kProgramName = "Zorlan";

// What an ant count makes of a run: 14 the timed benchmark from a fixed start, 15 circle mode,
// 16 circle mode with retained drawing, any other count that many ants at random.
enum class Mode { kRandom, kBenchmark, kCircle, kCircleRetained };
constexpr Mode ModeOf(int ants) {
  switch (ants) {
    case 14:
      return Mode::kBenchmark;
    case 15:
      return Mode::kCircle;
    case 16:
      return Mode::kCircleRetained;
    default:
      return Mode::kRandom;
  }
}

// Generations between circles in the mode of an ant count (50 the benchmark's, 48 the circle
// modes'), 0 for none.
constexpr std::int64_t CircleEvery(int ants) {
  switch (ModeOf(ants)) {
    case Mode::kBenchmark:
      return 50;
    case Mode::kCircle:
    case Mode::kCircleRetained:
      return 48;
    case Mode::kRandom:
      break;
  }
  return 0;
}

// What a driver fixes before a run: where the random generator starts (the seed of a
// reproducible run), and whether the benchmark reports its time and ends in its 10,000th
// generation (a viewer that lets a person watch the same start runs on past it instead).
struct RunSettings {
  RunSettings(RandomGenerator start = RandomGenerator(), bool reports = true)
      : rng(start), reports_benchmark(reports) {}
  RandomGenerator rng;
  bool reports_benchmark;
  // The tools' other rules: another step for the ants (a rule of several colours, a turmite);
  // null for the program's own.
  std::shared_ptr<AntRule> rule;
  // Ants at exactly these places, in order, instead of at random.
  std::vector<AntStart> starts;
  // How the engine takes its steps: every way gives the same picture.
  StepPath path = BestStepPath();
};

class Form1 final : public FormEvents {
 public:
  // `argument_text` is the whole command line after the program's name.
  Form1(WindowServices& window, std::string argument_text, RunSettings settings = {})
      : reports_benchmark(settings.reports_benchmark),
        win(window),
        rng(settings.rng),
        rule_(std::move(settings.rule)),
        starts_(std::move(settings.starts)),
        argument_text_(std::move(argument_text)) {
    engine_.SetRule(rule_.get());
    engine_.SetPath(settings.path);
    win.SetHandlers(this);
    win.ShowPicture(&picture);
  }
  ~Form1() override {
    win.ShowPicture(nullptr);
    win.SetHandlers(nullptr);
  }
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Start-up, help and quitting.
  void Form_Load();
  void ShowHelp();
  [[noreturn]] void QuitProgram();
  void Form_Unload(std::int16_t& cancel) override;
  void Form_Resize() override;  // the picture takes the drawing area's size

  // The colony.
  void Timer1_Timer() override;  // Launch, then RunColony
  void Launch();                 // disarms Timer1 and places the ants
  void PlaceAntsRandomly();
  void PlaceBenchmarkAnts();
  void StepAnt(int i);
  [[noreturn]] void RunColony();
  void RefreshStatus();
  // Writes the title of the last refresh, which the window may not have wanted then (titles are
  // passed on at most twenty times a second) and a block of plain generations may have passed
  // over: before a box, which shows over the title as it is. Called after a pass's count.
  void TellStatus();
  void DrawFluidCircle();
  [[noreturn]] void ReportBenchmark();

  // The generation loop as an engine that its driver calls block by block: RunColony, the
  // headless runner, the benchmarks and the tests. StartRun begins a run (RunColony's
  // first step) with `gens` generations already counted: a real run starts from 0; tests
  // start further on, to reach counts a real run takes minutes or days to reach.
  // RunToNextEvent runs the next generation (its counters, title refresh and mode, then its
  // steps) and the plain generations after it, up to the next one with an event or until
  // RunGens reaches `limit` (infinity for none). Returns what happened in its first generation.
  enum Event : unsigned { kNoEvent = 0, kRefreshed = 1, kCircleDrawn = 2, kRestarted = 4 };
  void StartRun(double gens = 0);
  // A driver's start of a run from the beginning: Form_Load, Launch and StartRun.
  void BeginRun();
  unsigned RunToNextEvent(double limit);
  double RunGens() const { return run_.RunGens; }
  // Between blocks the engine keeps the ants in a form of its own, and the record's ants and
  // working fields lag behind. So the record is read through Record, which brings it up to
  // date first (nothing to do where it is), and written through EditRecord, after which the
  // engine reads it anew: neither can see or leave a stale record.
  const ColonyRecord& Record() {
    engine_.WriteBack(rec);
    return rec;
  }
  ColonyRecord& EditRecord() {
    engine_.WriteBack(rec);
    engine_.Forget();
    return rec;
  }
  [[noreturn]] void RunColonyFrom(double gens);

  const std::string& ArgumentText() const { return argument_text_; }
  // How the engine took its last block of steps.
  StepPath StepPathTaken() const { return engine_.taken(); }
  int CurrentSecond() const { return SecondOfMinute(win.WallClockStamp()); }

  // Whether the benchmark reports its time and ends in its 10,000th generation (RunSettings).
  const bool reports_benchmark;
  // Another rule, or ants placed by hand, make the count a count and nothing more.
  Mode mode() const {
    return rule_ != nullptr || !starts_.empty() ? Mode::kRandom : ModeOf(rec.NumAnts);
  }

  // The drawing area's pixels and drawing settings: the ants' memory, shown by the window.
  Canvas picture;
  WindowServices& win;
  RandomGenerator rng;

 private:
  void SyncRecord() { engine_.WriteBack(rec); }
  // The program's own code knows when the ants lag behind (the loop syncs where it reads them).
  ColonyRecord rec;
  // RunColony's locals, created afresh each time the loop (re)starts.
  struct RunLocals {
    WallClock StartTime = 0;
    // The benchmark's duration is taken from a clock that only goes forward: the wall clock
    // may be set back or on during the run (StartTime is still taken).
    std::int64_t SteadyStart = 0;
    double RunGens = 0;
    bool ModeSettled = false;
  };
  void WriteStatus(double gens);
  unsigned RunGenerations(double limit);  // RunToNextEvent, without bringing the record up to date
  bool Reached(double limit) const;       // RunGens has reached the caller's limit
  bool ApplyMode(double run_gens);        // true when it drew the circle
  std::int64_t CircleEvery() const {
    return mode() == Mode::kRandom ? 0 : zorlan::CircleEvery(rec.NumAnts);
  }
  void Restart();
  std::int64_t PlainGenerationsAfter(double run_gens, double limit) const;
  RunLocals run_;
  std::shared_ptr<AntRule> rule_;
  std::vector<AntStart> starts_;
  GenerationEngine engine_;
  std::string argument_text_;
};

// Where a host puts the line of a run-time error (standard error, say) before its box shows.
using ErrorNote = std::function<void(std::string_view line)>;

// Runs the program on a window the host has created: Form_Load, then the host's event loop.
// Returns the process exit status: 0 when the program ended, 1 after a run-time error, whose
// line ("Run-time error: ...") goes to `note` and then into a box titled with the program's name.
int RunProgram(Form1& form, const ErrorNote& note = {});
// The same without a host's event loop, for the headless runner, the benchmarks and the
// tests: Form_Load, the launch, then the colony until `gens` generations are done (or the
// program ends before: the help, the benchmark's report, a close, an error).
int RunProgramFor(Form1& form, double gens, const ErrorNote& note = {});
// The same, calling `frame` at generation `first` and after every `every` generations from
// there (whole numbers, `every` above 0; `first` none: `every`), with the record up to date:
// for pictures of a run as it goes. A frame that throws ends the run as an error does.
int RunProgramFor(Form1& form, double gens, double every, const std::function<void()>& frame,
                  const ErrorNote& note = {}, std::optional<double> first = std::nullopt);

}  // namespace zorlan
