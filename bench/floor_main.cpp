// zorlan-floor: the floor on its own, started from the program's placement for the same screen,
// ant count and seed, with the headless runner's last line, so the benchmark script can
// alternate the two and report their ratio. --ppm writes its picture to hold against the
// program's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/floor.h"
#include "core/program/form1.h"
#include "memory_window/memory_window.h"

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string ants = "15";
  double gens = 1'000'000;
  std::uint64_t seed = 1;
  std::string ppm;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--screen") {
      std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    } else if (flag == "--ants") {
      ants = argv[i + 1];
    } else if (flag == "--gens") {
      gens = std::atof(argv[i + 1]);
    } else if (flag == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else if (flag == "--ppm") {
      ppm = argv[i + 1];
    } else {
      std::fprintf(stderr,
                   "usage: zorlan-floor [--screen WxH] [--ants N] [--gens G] [--seed S] "
                   "[--ppm FILE]\n");
      return 2;
    }
  }
  // The program's own start-up and placement, on the in-memory window.
  zorlan::MemoryWindow window({width, height}, {width, height});
  zorlan::Form1 form(window, ants);
  form.rng = zorlan::RandomGenerator(seed);
  try {
    form.Form_Load();
    form.Launch();
  } catch (const zorlan::RunTimeError& e) {
    std::fprintf(stderr, "zorlan-floor: %s\n", e.what());
    return 1;
  } catch (const zorlan::ProgramEnd&) {
    std::fprintf(stderr, "zorlan-floor: --ants %s starts no colony\n", ants.c_str());
    return 2;
  }
  const zorlan::ColonyRecord& r = form.rec;
  std::vector<zorlan::bench::FloorAnt> start;
  for (int i = 1; i <= r.NumAnts; ++i)
    start.push_back({r.AntX[i], r.AntY[i], static_cast<unsigned>(r.AntDir[i]) - 1, r.AntColor[i]});
  const int circle = r.NumAnts == 14 ? 50 : r.NumAnts == 15 || r.NumAnts == 16 ? 48 : 0;
  // Its steps check nothing: ants it cannot run (the benchmark's table puts some above the top
  // on small screens) are refused, not run outside its memory.
  const std::string refusal = zorlan::bench::FloorRefusal(width, height, r.MaxX, r.MaxY, start);
  if (!refusal.empty()) {
    std::fprintf(stderr, "zorlan-floor: cannot run: %s\n", refusal.c_str());
    return 2;
  }
  zorlan::bench::Floor floor(width, height, r.MaxX, r.MaxY, std::move(start), circle);

  const auto begin = std::chrono::steady_clock::now();
  const std::clock_t cpu_begin = std::clock();
  floor.Run(static_cast<std::int64_t>(gens));
  const double cpu_seconds = static_cast<double>(std::clock() - cpu_begin) / CLOCKS_PER_SEC;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (!ppm.empty()) {
    std::FILE* f = std::fopen(ppm.c_str(), "wb");
    if (f == nullptr) return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::int32_t c : floor.pixels()) {
      const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16),
                                    static_cast<unsigned char>(c >> 8),
                                    static_cast<unsigned char>(c)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
  // The wall clock's rate, and the rate per second of processor time, which a machine shared
  // with others (another program, another virtual machine) moves far less.
  const double rate = seconds > 0 ? gens / seconds : 0;
  const double cpu_rate = cpu_seconds > 0 ? gens / cpu_seconds : 0;
  std::printf(
      "gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f cpu_seconds=%.3f "
      "gens_per_cpu_s=%.0f\n",
      gens, seconds, rate, rate * r.NumAnts, cpu_seconds, cpu_rate);
  return 0;
}
