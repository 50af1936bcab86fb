// Generations per second of the program's own loop on the in-memory window, beside the floor
// for the same ant count, start and surface, so that each run reports its own ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/floor.h"
#include "core/program/form1.h"
#include "memory_window/memory_window.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kWarm = 2000;  // past the first, sparse steps

// A program placed and ready to run, as the launch leaves it.
struct Placed {
  explicit Placed(int ants)
      : window({kWidth, kHeight}, {kWidth, kHeight}), form(window, std::to_string(ants)) {
    window.record_captions = false;
    form.Form_Load();
    form.Launch();
  }
  zorlan::MemoryWindow window;
  zorlan::Form1 form;
};

void BM_Floor(benchmark::State& state) {
  Placed p(static_cast<int>(state.range(0)));
  const zorlan::ColonyRecord& r = p.form.Record();
  std::vector<zorlan::bench::FloorAnt> ants;
  for (int i = 1; i <= r.NumAnts; ++i)
    ants.push_back({r.AntX[i], r.AntY[i], static_cast<unsigned>(r.AntDir[i]) - 1, r.AntColor[i]});
  const auto circle = static_cast<int>(zorlan::CircleEvery(r.NumAnts));
  zorlan::bench::Floor floor(kWidth, kHeight, r.MaxX, r.MaxY, std::move(ants), circle);
  floor.Run(static_cast<std::int64_t>(kWarm));
  for (auto _ : state)
    floor.Run(44);
  benchmark::DoNotOptimize(floor.pixels().data());
  state.counters["steps_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 44 * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate);
}

// The real loop, driven block by block; each iteration is one title refresh's 44 generations.
void BM_Program(benchmark::State& state) {
  Placed p(static_cast<int>(state.range(0)));
  p.form.StartRun();
  double limit = kWarm;
  while (p.form.RunGens() < limit)
    p.form.RunToNextEvent(limit);
  for (auto _ : state) {
    limit += 44;
    while (p.form.RunGens() < limit)
      p.form.RunToNextEvent(limit);
  }
  state.counters["steps_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 44 * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate);
}

// Placement alone: 32,767 ants must be placed well within a second.
void BM_PlaceAntsRandomly(benchmark::State& state) {
  Placed p(static_cast<int>(state.range(0)));
  for (auto _ : state)
    p.form.PlaceAntsRandomly();
  benchmark::DoNotOptimize(p.form.Record().AntX.data());
}

}  // namespace

BENCHMARK(BM_PlaceAntsRandomly)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(13)->Arg(15)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Program)->Arg(13)->Arg(15)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
