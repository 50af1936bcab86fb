// Replays the fuzz seed corpus through the fuzz body, so every test run (and the sanitizer
// run) covers it; the fuzzing itself is tools/fuzz.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/fuzz_startup.h"

namespace zorlan {
namespace {

TEST(FuzzCorpus, EverySeedRunsCleanly) {
  const std::filesystem::path dir = ZORLAN_FUZZ_CORPUS;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    FuzzStartup(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++seeds;
  }
  EXPECT_GT(seeds, 10);
}

}  // namespace
}  // namespace zorlan
