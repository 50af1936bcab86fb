// The command line and the environment from Windows' UTF-16, and the conversions both ways.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>

#include "platform/text.h"
#include "platform/win32/wide_text.h"

namespace zorlan {

std::wstring WideText(std::string_view text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8Text(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string text(static_cast<std::size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  return text;
}

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i)
      words_.push_back(Utf8Text(wide[i]));
    LocalFree(wide);
  }
  // The program's own name as the runtime gave it: a screensaver is told apart by it.
  if (!words_.empty() && argc > 0) words_[0] = argv[0];
  if (words_.empty()) words_.assign(argv, argv + argc);
  for (std::string& w : words_)
    pointers_.push_back(w.data());
  pointers_.push_back(nullptr);
}

std::string Utf8Environment(const char* name) {
  const wchar_t* value = _wgetenv(WideText(name).c_str());
  return value != nullptr ? Utf8Text(value) : "";
}

}  // namespace zorlan
