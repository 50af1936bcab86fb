// Message boxes on Windows: the system's own (MessageBoxW), the information or the critical
// icon as the program's style says, owned by the program's window.
#include "sdl_host/message_box.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/runtime/box_text.h"

namespace zorlan {

namespace {

// UTF-8 to the UTF-16 the system takes.
std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

}  // namespace

bool IsBoxProcess(int, char**) {
  return false;
}

int RunBoxProcess() {
  return 1;
}

void ShowMessageBox(MessageStyle style, std::string_view title, std::string_view text, int,
                    unsigned long owner_window, const std::function<void()>&) {
  // The system's box wraps its lines by itself and keeps the owner's window painted (it runs
  // the window's messages while it is up); the owner cannot be closed meanwhile.
  const std::string plain = WrapForBox(text, std::string::npos);
  std::wstring body;
  for (const wchar_t c : Wide(plain)) {
    if (c == L'\n') body += L'\r';
    body += c;
  }
  const UINT icon = style == MessageStyle::kCritical ? MB_ICONERROR : MB_ICONINFORMATION;
  HWND owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner_window));
  if (MessageBoxW(owner, body.c_str(), Wide(title).c_str(), MB_OK | icon | MB_SETFOREGROUND) == 0) {
    PrintBox(title, text, 79);
  }
}

}  // namespace zorlan
