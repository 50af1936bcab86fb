// The viewer's texts: its title, its help and info line, and a command line it prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdl_host/decisions/view_terms.h"

namespace zorlan {

// A whole number with thousands separators: 1,048,576.
std::string Thousands(double v);

// "1 ant", "0 ants", "1,000 ants".
std::string AntCount(int n);

// The title: count, ants, the rate reached (and the rate asked, where paced) and the state
// ("running", "paused", ...), numbers with thousands separators.
std::string WatchTitle(double gens, int ants, double reached, double asked, bool unpaced,
                       const std::string& state);

// What a key does in the viewer.
enum class ViewAction {
  kNone,
  kHelp,
  kPause,
  kStep,
  kFaster,
  kSlower,
  kGoTo,
  kFit,
  kOneToOne,
  kFollowNext,
  kOutlines,
  kInfo,
  kSave,
  kCopy,
  kRecord,
  kRestart,
  kNextRule,
  kFullScreen,
  kEnd,
};

// One line of the viewer's keys: what the help calls them and says they do, and what they do.
// The one table the dispatch, the help over the picture and --help read.
struct KeyBinding {
  std::string_view keys;   // "h, F1, ?"
  std::string_view what;   // "this help; again to hide it"
  ViewAction action;       // kNone for the mouse's lines, which the window handles
  std::string_view typed;  // the characters that do it ("hH?")
  std::optional<ViewKey> key;
};
const std::vector<KeyBinding>& KeyBindings();
// What a typed character or a key that types nothing does (kNone: nothing).
ViewAction ActionFor(char typed);
ViewAction ActionFor(ViewKey key);

// The keys, a line each, as the help over the picture shows them.
const std::vector<std::string>& HelpLines();
// The keys as --help lists them, a line each after "Keys:".
std::string KeysHelp();

}  // namespace zorlan
