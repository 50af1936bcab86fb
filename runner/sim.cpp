// zorlan-sim: the real start-up and generation loop on the in-memory window, without SDL.
// Reproducible with a fixed clock and a seed; writes the drawing area as a PPM or a PNG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/resource.h>

#include "core/program/form1.h"
#include "memory_window/memory_window.h"
#include "runner/picture.h"

namespace {

struct Options {
  zorlan::ScreenSize screen{1920, 1080};
  zorlan::ScreenSize area{0, 0};
  std::string ants = "15";
  double gens = 100'000;
  std::uint64_t seed = 1;
  std::string ppm;
  std::string png;
};

bool ParseSize(const char* text, zorlan::ScreenSize* out) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
  *out = {w, h};
  return true;
}

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "zorlan-sim: %s\n"
               "usage: zorlan-sim [--screen WxH] [--area WxH] [--ants TEXT] [--gens G] "
               "[--seed S] [--ppm FILE] [--png FILE]\n",
               why);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) Usage(("missing value after " + flag).c_str());
    const char* value = argv[++i];
    char* end = nullptr;
    if (flag == "--screen") {
      if (!ParseSize(value, &o.screen)) Usage("--screen takes WxH");
    } else if (flag == "--area") {
      if (!ParseSize(value, &o.area)) Usage("--area takes WxH");
    } else if (flag == "--ants") {
      o.ants = value;
    } else if (flag == "--gens") {
      o.gens = std::strtod(value, &end);
      if (*end != '\0' || !(o.gens >= 0)) Usage("--gens takes a number of generations");
    } else if (flag == "--seed") {
      o.seed = std::strtoull(value, &end, 10);
      if (*end != '\0') Usage("--seed takes a whole number");
    } else if (flag == "--ppm") {
      o.ppm = value;
    } else if (flag == "--png") {
      o.png = value;
    } else {
      Usage(("unknown option " + flag).c_str());
    }
  }
  if (o.area.width == 0) o.area = o.screen;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  zorlan::MemoryWindow window(o.screen, o.area);
  window.record_captions = false;
  zorlan::Form1 form(window, o.ants);
  form.rng = zorlan::RandomGenerator(o.seed);
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu_start = std::clock();
  const int status = zorlan::RunProgramFor(form, o.gens, [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& m : window.messages())
    std::printf("message [%s]: %s\n", m.title.c_str(), m.text.c_str());
  if (!o.ppm.empty() && !zorlan::WritePpm(form.picture.surface(), o.ppm)) {
    std::fprintf(stderr, "zorlan-sim: cannot write %s\n", o.ppm.c_str());
    return 1;
  }
  if (!o.png.empty() && !zorlan::WritePng(form.picture.surface(), o.png)) {
    std::fprintf(stderr, "zorlan-sim: cannot write %s\n", o.png.c_str());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kib=%ld\n", usage.ru_maxrss);
  const double gens = form.rec.Gens;
  // The wall clock's rate, and the rate per second of processor time, which a machine shared
  // with others (another program, another virtual machine) moves far less.
  const double rate = seconds > 0 ? gens / seconds : 0;
  const double cpu_rate = cpu_seconds > 0 ? gens / cpu_seconds : 0;
  std::printf(
      "gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f cpu_seconds=%.3f "
      "gens_per_cpu_s=%.0f\n",
      gens, seconds, rate, rate * form.rec.NumAnts, cpu_seconds, cpu_rate);
  return status;
}
