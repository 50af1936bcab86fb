// Boxes on standard error.
#include "sdl_host/terminal_services.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/runtime/box_text.h"

namespace zorlan {

namespace {
constexpr std::size_t kTerminalColumns = 79;
}

std::int16_t TerminalServices::ShowMessage(std::string_view text, std::string_view title,
                                           MessageStyle) {
  const std::string wrapped = WrapForBox(text, kTerminalColumns);
  std::fprintf(stderr, "%.*s\n%s\n", static_cast<int>(title.size()), title.data(), wrapped.c_str());
  return kButtonOk;
}

WallClock TerminalServices::WallClockStamp() const {
  return fixed_clock_ ? *fixed_clock_ : static_cast<WallClock>(std::time(nullptr));
}

std::int64_t TerminalServices::SteadyStamp() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zorlan
