// UTF-8 to the UTF-16 that Windows' wide calls take, and back: the one place they are written.
#pragma once

#include <string>
#include <string_view>

namespace zorlan {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(const wchar_t* wide);

}  // namespace zorlan
