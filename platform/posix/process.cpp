// The process's peak memory and processor time, from getrusage and clock.
#include "platform/process.h"

#include <sys/resource.h>

#include <ctime>

namespace zorlan {

long PeakMemoryKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double ProcessorSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace zorlan
