// What the viewer keeps between runs (the rate, the zoom, the outlines, the info line, the rule),
// as a text of name=value lines, and where its files go: the settings under the user's
// configuration folder, pictures in the user's pictures folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorlan {

struct WatchSettings {
  double rate = 1000;  // generations a second, 1 to 2^26
  bool unpaced = false;
  int zoom = 1;  // from 1/64 (as -64) to 32; -1 is not used
  bool outlines = true;
  bool info = false;
  std::string rule;  // a rule of the ant family, "random", or empty for the program's ants
  // The screensaver's own: the rule it runs where its command line names none.
  std::string saver_rule;
};

std::string FormatSettings(const WatchSettings& settings);
// The settings a text gives; none, with why (the line at fault), where it is damaged. A name
// it does not know is damage too: the file is the viewer's own.
std::optional<WatchSettings> ParseSettings(std::string_view text, std::string* why);

// The settings file: $XDG_CONFIG_HOME/zorlan/watch.conf, or ~/.config/zorlan/watch.conf; empty
// where neither folder is known.
std::string SettingsPath();
// Writes the settings whole to `path`, making its folders (private to the user) on the way.
bool WriteSettings(const std::string& path, const WatchSettings& settings, std::string* error);

// A small text file of the user's (the settings, user-dirs.dirs) read whole, or why not. Only a
// regular file of at most `largest` bytes is read: a FIFO, a device or a huge file is refused
// without being opened, so that none can hold the viewer up or fill its memory.
enum class SmallFile { kRead, kAbsent, kRefused };
inline constexpr std::size_t kLargestSmallFile = 64 * 1024;
SmallFile ReadSmallFile(const std::string& path, std::string* text, std::string* why,
                        std::size_t largest = kLargestSmallFile);

// Whether something of any kind (a file, a folder, a FIFO, a device, a link, dangling or not)
// holds the name, or the name cannot be looked at.
bool NameTaken(const std::string& path);

// The pictures folder that a user-dirs.dirs text names (XDG_PICTURES_DIR, "$HOME/..." or an
// absolute path); empty where it names none. The text is read, never run.
std::string PicturesFolderIn(std::string_view user_dirs, std::string_view home);
// The user's pictures folder where one is named and there; else empty (the working folder),
// with why in `note` where user-dirs.dirs could not be read.
std::string PicturesFolder(std::string* note);

}  // namespace zorlan
