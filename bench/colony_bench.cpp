// Generations per second of the program's own loop on the in-memory window, beside the floor
// for the same ant count and surface, so that each run reports its own ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/floor.h"
#include "core/shell/form1.h"
#include "memory_window/memory_window.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_Floor(benchmark::State& state) {
  zorlan::bench::Floor floor(kWidth, kHeight, static_cast<int>(state.range(0)), 1);
  for (int i = 0; i < 2000; ++i)
    floor.Generation();  // past the first, sparse steps
  for (auto _ : state)
    floor.Generation();
  benchmark::DoNotOptimize(floor.Checksum());
  state.counters["steps_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate);
}

// The real loop: the program runs until the benchmark's iterations are used up, ending in a
// pump. Each iteration is one pump interval of 44 generations.
void BM_Program(benchmark::State& state) {
  const std::string ants = std::to_string(state.range(0));
  zorlan::MemoryWindow window({kWidth, kHeight}, {kWidth, kHeight});
  window.record_captions = false;
  zorlan::Form1 form(window, ants);
  form.Form_Load();
  window.ArmTimer(0, false);
  std::uint64_t warm = 2000 / 44;  // past placement and the first, sparse steps
  window.on_pump = [&](std::uint64_t) {
    if (warm > 0) {
      --warm;
      return;
    }
    if (!state.KeepRunning()) window.EndProgram();
  };
  try {
    form.Timer1_Timer();
  } catch (const zorlan::ProgramEnd&) {
  }
  state.counters["steps_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 44 * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate);
}

// Placement alone: 32,767 ants must be placed well within a second.
void BM_PlaceAntsRandomly(benchmark::State& state) {
  const std::string ants = std::to_string(state.range(0));
  zorlan::MemoryWindow window({kWidth, kHeight}, {kWidth, kHeight});
  zorlan::Form1 form(window, ants);
  form.Form_Load();
  for (auto _ : state)
    form.PlaceAntsRandomly();
  benchmark::DoNotOptimize(form.rec.AntX.data());
}

}  // namespace

BENCHMARK(BM_PlaceAntsRandomly)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(13)->Arg(15)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Program)->Arg(13)->Arg(15)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
