// zorlan-floor: the floor on its own, with the headless runner's options and last line, so
// the benchmark script can alternate the two and report their ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/floor.h"

int main(int argc, char** argv) {
  int width = 1920, height = 1080, ants = 15;
  double gens = 1'000'000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--screen") {
      std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    } else if (flag == "--ants") {
      ants = std::atoi(argv[i + 1]);
    } else if (flag == "--gens") {
      gens = std::atof(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: zorlan-floor [--screen WxH] [--ants N] [--gens G]\n");
      return 2;
    }
  }
  zorlan::bench::Floor floor(width, height, ants, 1);
  const auto start = std::chrono::steady_clock::now();
  const auto n = static_cast<long long>(gens);
  for (long long g = 0; g < n; ++g)
    floor.Generation();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("checksum=%llu\n", static_cast<unsigned long long>(floor.Checksum()));
  const double rate = seconds > 0 ? gens / seconds : 0;
  std::printf("gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f\n", gens, seconds, rate,
              rate * ants);
  return 0;
}
