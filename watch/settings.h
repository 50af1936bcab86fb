// What the viewer keeps between runs (the rate, the zoom, the outlines, the info line, the rule),
// as a text of name=value lines, and where its files go: the settings under the user's
// configuration folder, pictures in the user's pictures folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.h"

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

// Where the viewer's settings are kept: the user's file, or in tests a text of their own.
struct SettingsPlace {
  std::string name;  // as a message names it
  std::function<SmallFile(std::string* text, std::string* why)> read;
  std::function<bool(const WatchSettings& settings, std::string* error)> write;
};
// The settings file at `path`; nowhere (no read, no write) where `path` is empty.
SettingsPlace SettingsFile(const std::string& path);

// What the screensaver's settings box offers for its rule: the program's own ants, a random rule
// of the gallery, each of the gallery's, and a rule kept that none of these names (a turn
// string, a table), as an entry of its own so that looking and pressing OK keeps it.
struct RuleChoices {
  std::vector<std::string> labels;  // as the list shows them
  std::vector<std::string> words;   // as saver_rule= keeps them
  int current = 0;                  // the entry of the rule kept
};
RuleChoices SaverRuleChoices(const std::string& saver_rule);

}  // namespace zorlan
