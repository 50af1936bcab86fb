// The user's folders as Windows names them: the roaming application data, the profile's
// Pictures.
#include "platform/folders.h"

#include "platform/text.h"

namespace zorlan {

char FolderSeparator() {
  return '\\';
}

bool IsFolderSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string ConfigFolder() {
  return Utf8Environment("APPDATA");
}

std::string PicturesFolder(std::string*) {
  const std::string profile = Utf8Environment("USERPROFILE");
  const std::string folder = profile.empty() ? "" : profile + "\\Pictures";
  return IsFolder(folder) ? folder : "";
}

}  // namespace zorlan
