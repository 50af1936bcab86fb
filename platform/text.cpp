// Paths from UTF-8 text, on every system.
#include "platform/text.h"

namespace zorlan {

std::filesystem::path Utf8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace zorlan
