// libFuzzer entry for the start-up fuzz body (built by tools/fuzz.sh with clang).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorlan::FuzzStartup(data, size);
  return 0;
}
