// zorlan-watch: the same colony as zorlan, paced so that a person can watch the ants build.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/runtime/runtime_services.h"
#include "sdl_host/surroundings.h"
#include "watch/viewer.h"

namespace {

constexpr const char* kUsage =
    "usage: zorlan-watch [COUNT] [--seed S] [--rate R]\n"
    "Watches the ants of zorlan at a pace a person can follow. COUNT is zorlan's ant count\n"
    "(14 the benchmark start, 15 and 16 the circle modes, any other number that many ants at\n"
    "random; default 15).\n"
    "  --seed S   the random start's seed (default: a new one, printed)\n"
    "  --rate R   generations a second, 1 to 67108864 (default 1000)\n"
    "  --help, --version\n"
    "Keys: Space pause and go on; Right or . one generation while paused; + and - double and\n"
    "halve the rate (past the fastest, unpaced); mouse wheel zoom around the pointer; drag to\n"
    "pan; 0 one pixel a pixel again; A ants outlined from 4x on (on or off); S save the picture\n"
    "as PNG; R start again; Q, Escape or the close button end it.\n";

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "zorlan-watch: %s\n%s", why.c_str(), kUsage);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  zorlan::GuardStandardStreams();
  zorlan::NameProgram("zorlan-watch");
  std::string limit_error;
  if (!zorlan::EnoughStack(&limit_error) || !zorlan::EnoughDescriptors(&limit_error)) {
    std::fprintf(stderr, "zorlan-watch: %s\n", limit_error.c_str());
    return 1;
  }
  zorlan::WatchOptions o;
  std::string ants;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("zorlan-watch 1.00");
      return 0;
    }
    if (arg == "--seed" || arg == "--rate") {
      if (i + 1 >= argc) Usage("missing value after " + arg);
      const std::string value = argv[++i];
      if (arg == "--seed") {
        const auto seed = zorlan::WholeNumber(value, UINT64_MAX);
        if (!seed) Usage("--seed takes a whole number below 2^64");
        o.seed = *seed;
      } else {
        const auto rate = zorlan::WholeNumber(value, 1ULL << 26);
        if (!rate || *rate == 0) Usage("--rate takes whole generations a second, 1 to 67108864");
        o.rate = static_cast<double>(*rate);
      }
      continue;
    }
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) Usage("unknown option " + arg);
    // The count text, as zorlan joins its arguments.
    if (!ants.empty()) ants += ' ';
    ants += arg;
  }
  o.ants = ants;
  return zorlan::RunViewer(o);
}
