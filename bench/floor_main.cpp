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
#include "core/runtime/runtime_services.h"
#include "files/careful_file.h"
#include "files/picture.h"
#include "memory_window/memory_window.h"
#include "options/option_reader.h"
#include "platform/process.h"

namespace {

struct FloorOptions {
  int width = 1920, height = 1080;
  std::string ants = "15";
  double gens = 1'000'000;
  std::uint64_t seed = 1;
  std::string ppm;
};

zorlan::OptionReader Reader(FloorOptions& o) {
  using zorlan::OptionRow;
  using zorlan::OptionValue;
  using zorlan::Storing;
  return zorlan::OptionReader(
      "zorlan-floor", "",
      "The floor's run from the program's own placement for the screen, ant count and seed.\n",
      {
          // The area is the screen: at most what a window can be, 16384 a side.
          {.name = "--screen",
           .kind = OptionRow::kSize,
           .value_name = "WxH",
           .help = "the screen and drawing area (default 1920x1080)",
           .least = 1,
           .most = zorlan::kLargestWindowSide,
           .take = Storing([&o](const OptionValue& v) {
             o.width = v.size.width;
             o.height = v.size.height;
           })},
          {.name = "--ants",
           .kind = OptionRow::kText,
           .value_name = "N",
           .help = "the ant count (default 15)",
           .take = Storing([&o](const OptionValue& v) { o.ants = v.text; })},
          {.name = "--gens",
           .kind = OptionRow::kWhole,
           .value_name = "G",
           .help = "generations to run (default 1000000)",
           .least = 0,
           .most = zorlan::kMostGens,
           .take = Storing([&o](const OptionValue& v) { o.gens = static_cast<double>(v.whole); })},
          {.name = "--seed",
           .kind = OptionRow::kWhole,
           .value_name = "S",
           .help = "the random generator's start (default 1)",
           .least = 0,
           .most = UINT64_MAX,
           .take = Storing([&o](const OptionValue& v) { o.seed = v.whole; })},
          {.name = "--ppm",
           .kind = OptionRow::kPath,
           .value_name = "FILE",
           .help = "the picture after the run, as PPM",
           .take = Storing([&o](const OptionValue& v) { o.ppm = v.text; })},
      });
}

}  // namespace

static int FloorMain(int argc, char** argv) {
  FloorOptions o;
  const zorlan::OptionReader reader = Reader(o);
  const zorlan::ReadEnd read = reader.Read(argc, argv);
  const int width = o.width, height = o.height;
  const std::string& ants = o.ants;
  const double gens = o.gens;
  const std::uint64_t seed = o.seed;
  const std::string& ppm = o.ppm;
  if (!read.run()) return reader.Finish(read);
  // The program's own start-up and placement, on the in-memory window.
  zorlan::MemoryWindow window({width, height}, {width, height});
  zorlan::Form1 form(window, ants, {zorlan::RandomGenerator(seed)});
  try {
    form.Form_Load();
    form.Launch();
  } catch (const zorlan::RunTimeError& e) {
    zorlan::Complain("%s", e.what());
    return 1;
  } catch (const zorlan::ProgramEnd&) {
    zorlan::Complain("--ants %s starts no colony", ants.c_str());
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
    zorlan::Complain("cannot run: %s", refusal.c_str());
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
      zorlan::Complain("%s", error.c_str());
      return 1;
    }
  }
  // The wall clock's rate, and the rate per second of processor time, which a machine shared
  // with others (another program, another virtual machine) moves far less.
  const double rate = seconds > 0 ? gens / seconds : 0;
  const double cpu_rate = cpu_seconds > 0 ? gens / cpu_seconds : 0;
  // A picture on standard output leaves no room there for the report.
  std::FILE* const report = !ppm.empty() && ppm_file.is_standard_output() ? stderr : stdout;
  std::fprintf(report,
               "gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f cpu_seconds=%.3f "
               "gens_per_cpu_s=%.0f\n",
               gens, seconds, rate, rate * r.NumAnts, cpu_seconds, cpu_rate);
  return zorlan::WroteAll(report, "zorlan-floor", "the report") ? 0 : 1;
}

int main(int argc, char** argv) {
  zorlan::NameProgram("zorlan-floor");
  zorlan::FailWritesPastSizeLimit();
  zorlan::Utf8Arguments args(argc, argv);
  try {
    return FloorMain(args.argc(), args.argv());
  } catch (const std::bad_alloc&) {
    zorlan::Complain("out of memory");
    return 1;
  }
}
