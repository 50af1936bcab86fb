// The process's peak memory and processor time, as Windows counts them.
#include "platform/process.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace zorlan {

// Windows has no file-size limit that ends a process.
void FailWritesPastSizeLimit() {}

long PeakMemoryKib() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

double ProcessorSeconds() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return static_cast<double>(static_cast<unsigned long long>(t.dwHighDateTime) << 32 |
                               t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 1e7;  // in 100-ns ticks
}

}  // namespace zorlan
