// Boxes on standard error.
#include "sdl_host/terminal_services.h"

#include "sdl_host/message_box.h"

namespace zorlan {

std::int16_t TerminalServices::ShowMessage(std::string_view text, std::string_view title,
                                           MessageStyle) {
  PrintBox(title, text, 79);
  return kButtonOk;
}

}  // namespace zorlan
