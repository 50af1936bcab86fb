// The user's folders as the XDG conventions name them.
#include "platform/folders.h"

#include "platform/text.h"

namespace zorlan {

char FolderSeparator() {
  return '/';
}

bool IsFolderSeparator(char c) {
  return c == '/';
}

std::string ConfigFolder() {
  const std::string xdg = Utf8Environment("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  const std::string home = Utf8Environment("HOME");
  return !home.empty() && home[0] == '/' ? home + "/.config" : "";
}

std::string PicturesFolder(std::string* note) {
  const std::string config = ConfigFolder();
  if (config.empty()) return "";
  std::string text, why;
  if (ReadSmallFile(config + "/user-dirs.dirs", &text, &why) == SmallFile::kRefused) *note = why;
  const std::string folder = PicturesFolderIn(text, Utf8Environment("HOME"));
  // A folder that is named but not there (the name only, or a removed folder): the working
  // folder, as where nothing is named; no folder of the user's is made.
  return IsFolder(folder) ? folder : "";
}

}  // namespace zorlan
