// The window without a display: boxes on standard error.
#include "sdl_host/no_display_window.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/runtime/box_text.h"

namespace zorlan {

namespace {
constexpr std::size_t kTerminalColumns = 79;
}

std::int16_t NoDisplayWindow::ShowMessage(std::string_view text, std::string_view title,
                                          MessageStyle) {
  const std::string wrapped = WrapForBox(text, kTerminalColumns);
  std::fprintf(stderr, "%.*s\n%s\n", static_cast<int>(title.size()), title.data(), wrapped.c_str());
  return kButtonOk;
}

WallClock NoDisplayWindow::WallClockStamp() const {
  return static_cast<WallClock>(std::time(nullptr));
}

std::int64_t NoDisplayWindow::SteadyStamp() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zorlan
