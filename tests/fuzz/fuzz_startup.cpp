// The fuzz body, shared by the libFuzzer target and the unit test that replays the corpus.
#include "tests/fuzz/fuzz_startup.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/program/form1.h"
#include "memory_window/memory_window.h"

namespace zorlan {

void FuzzStartup(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (IsNumberText(text)) {
    // Against a reference of another kind: the value in 80-bit long double, wherever it lies
    // clearly away from a half (the halves themselves are the unit tests' table).
    const std::optional<long> rounded = RoundDecimalText(text);
    const long double v = std::strtold(text.c_str(), nullptr);
    const long double nearest = std::nearbyintl(v);
    if (std::fabs(v) < 1e8L && std::fabs(std::fabs(v - nearest) - 0.5L) > 1e-9L &&
        (!rounded || static_cast<long double>(*rounded) != nearest)) {
      __builtin_trap();
    }
    try {
      TextToInt16(text, "the ant count");
    } catch (const RunTimeError&) {
    }
  }
  // A small screen keeps even 32,767 ants quick; the program ends at its first title refresh.
  MemoryWindow window({64, 48}, {64, 40});
  window.record_captions = false;
  Form1 form(window, text);
  const int status = RunProgramFor(form, 44);
  if (status != 0 && status != 1) __builtin_trap();
  if (status == 1 && window.messages().empty()) __builtin_trap();  // an error must be shown
}

}  // namespace zorlan
