// Boxes on standard error.
#include "sdl_host/terminal_services.h"

#include <cstdio>
#include <string>

#include "core/runtime/box_text.h"
#include "sdl_host/message_box.h"

namespace zorlan {

void PrintBox(std::string_view title, std::string_view text, std::size_t columns) {
  const std::string wrapped = WrapForBox(text, columns);
  std::fprintf(stderr, "%.*s\n%s\n", static_cast<int>(title.size()), title.data(), wrapped.c_str());
}

std::int16_t TerminalServices::ShowMessage(std::string_view text, std::string_view title,
                                           MessageStyle) {
  PrintBox(title, text, 79);
  return kButtonOk;
}

}  // namespace zorlan
