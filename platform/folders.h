// Where the user's files go, as the system names the folders, and how paths are put together.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorlan {

// The separator a path is put together with ('/'; on Windows '\').
char FolderSeparator();
// Whether `c` separates folders in a path (on Windows a slash and a backslash both do).
bool IsFolderSeparator(char c);

// The user's configuration folder: $XDG_CONFIG_HOME where it is an absolute path (the only kind
// the convention allows), else ~/.config; on Windows the roaming application data. Empty where
// none is known.
std::string ConfigFolder();

// The user's pictures folder where one is named and there; else empty (the working folder),
// with why in `note` where the system's naming of it could not be read.
std::string PicturesFolder(std::string* note);
// The pictures folder that a user-dirs.dirs text names (XDG_PICTURES_DIR, "$HOME/..." or an
// absolute path); empty where it names none. The text is read, never run.
std::string PicturesFolderIn(std::string_view user_dirs, std::string_view home);

// A small text file of the user's (settings, user-dirs.dirs) read whole, or why not. Only a
// regular file of at most `largest` bytes is read: a FIFO, a device or a huge file is refused
// without being opened, so that none can hold the program up or fill its memory.
enum class SmallFile { kRead, kAbsent, kRefused };
inline constexpr std::size_t kLargestSmallFile = 64 * 1024;
SmallFile ReadSmallFile(const std::string& path, std::string* text, std::string* why,
                        std::size_t largest = kLargestSmallFile);

// Whether something of any kind (a file, a folder, a FIFO, a device, a link, dangling or not)
// holds the name, or the name cannot be looked at.
bool NameTaken(const std::string& path);
// Whether the path names a folder that is there.
bool IsFolder(const std::string& path);

}  // namespace zorlan
