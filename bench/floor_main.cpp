// zorlan-floor: the floor on its own, started from the program's placement for the same screen,
// ant count and seed, with the headless runner's last line, so the benchmark script can
// alternate the two and report their ratio. --ppm writes its picture to hold against the
// program's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <string>

#include "bench/floor.h"
#include "core/program/form1.h"
#include "memory_window/memory_window.h"
#include "runner/careful_file.h"
#include "runner/picture.h"

namespace {

constexpr const char* kUsage =
    "usage: zorlan-floor [--screen WxH] [--ants N] [--gens G] [--seed S] [--ppm FILE]\n"
    "The floor's run from the program's own placement for the screen, ant count and seed.\n";

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "zorlan-floor: %s\n%s", why.c_str(), kUsage);
  std::exit(2);
}

}  // namespace

static int FloorMain(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string ants = "15";
  double gens = 1'000'000;
  std::uint64_t seed = 1;
  std::string ppm;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) Usage("missing value after " + flag);
    const std::string value = argv[++i];
    if (flag == "--screen") {
      // The area is the screen: at most what a window can be, 16384 a side.
      const std::size_t x = value.find('x');
      constexpr auto kMost = static_cast<std::uint64_t>(zorlan::kLargestWindowSide);
      const auto w = zorlan::WholeNumber(value.substr(0, x), kMost);
      const auto h =
          x == std::string::npos ? std::nullopt : zorlan::WholeNumber(value.substr(x + 1), kMost);
      if (!w || !h || *w == 0 || *h == 0) Usage("--screen takes WxH, each 1 to 16384");
      width = static_cast<int>(*w);
      height = static_cast<int>(*h);
    } else if (flag == "--ants") {
      ants = value;
    } else if (flag == "--gens") {
      const auto g = zorlan::WholeNumber(value, std::uint64_t{1} << 52);
      if (!g) Usage("--gens takes a whole number of generations, at most 2^52");
      gens = static_cast<double>(*g);
    } else if (flag == "--seed") {
      const auto s = zorlan::WholeNumber(value, UINT64_MAX);
      if (!s) Usage("--seed takes a whole number below 2^64");
      seed = *s;
    } else if (flag == "--ppm") {
      if (value.empty()) Usage("--ppm takes a path, not an empty text");
      ppm = value;
    } else {
      Usage("unknown option " + flag);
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
  const zorlan::ColonyRecord& r = form.Record();
  std::vector<zorlan::bench::FloorAnt> start;
  for (int i = 1; i <= r.NumAnts; ++i)
    start.push_back({r.AntX[i], r.AntY[i], static_cast<unsigned>(r.AntDir[i]) - 1, r.AntColor[i]});
  const auto circle = static_cast<int>(zorlan::CircleEvery(r.NumAnts));
  // Its steps check nothing: ants it cannot run (the benchmark's table puts some above the top
  // on small screens) are refused, not run outside its memory.
  const std::string refusal = zorlan::bench::FloorRefusal(width, height, r.MaxX, r.MaxY, start);
  if (!refusal.empty()) {
    std::fprintf(stderr, "zorlan-floor: cannot run: %s\n", refusal.c_str());
    return 2;
  }
  zorlan::bench::Floor floor(width, height, r.MaxX, r.MaxY, std::move(start), circle);

  // What is at the target is remembered before the run, as the runner does.
  zorlan::CarefulFile ppm_file(ppm, zorlan::CarefulFile::Mode::kReplace);
  const auto begin = std::chrono::steady_clock::now();
  const std::clock_t cpu_begin = std::clock();
  floor.Run(static_cast<std::int64_t>(gens));
  const double cpu_seconds = static_cast<double>(std::clock() - cpu_begin) / CLOCKS_PER_SEC;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (!ppm.empty()) {
    std::string error;
    const bool written = zorlan::WriteWholeFile(
        ppm_file,
        [&](std::FILE* f, std::string*) {
          bool ok = std::fprintf(f, "P6\n%d %d\n255\n", width, height) > 0;
          for (std::int32_t c : floor.pixels()) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16),
                                          static_cast<unsigned char>(c >> 8),
                                          static_cast<unsigned char>(c)};
            ok = ok && std::fwrite(rgb, 1, 3, f) == 3;
          }
          return ok;
        },
        &error);
    if (!written) {
      std::fprintf(stderr, "zorlan-floor: %s\n", error.c_str());
      return 1;
    }
  }
  // The wall clock's rate, and the rate per second of processor time, which a machine shared
  // with others (another program, another virtual machine) moves far less.
  const double rate = seconds > 0 ? gens / seconds : 0;
  const double cpu_rate = cpu_seconds > 0 ? gens / cpu_seconds : 0;
  // A picture on standard output leaves no room there for the report.
  std::fprintf(!ppm.empty() && ppm_file.is_standard_output() ? stderr : stdout,
               "gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f cpu_seconds=%.3f "
               "gens_per_cpu_s=%.0f\n",
               gens, seconds, rate, rate * r.NumAnts, cpu_seconds, cpu_rate);
  return 0;
}

int main(int argc, char** argv) {
  try {
    return FloorMain(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("zorlan-floor: out of memory\n", stderr);
    return 1;
  }
}
