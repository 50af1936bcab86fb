// The process's peak memory and processor time, from getrusage and clock; the file-size signal.
#include "platform/process.h"

#include <sys/resource.h>

#include <csignal>
#include <ctime>

namespace zorlan {

void FailWritesPastSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
}

long PeakMemoryKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double ProcessorSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace zorlan
