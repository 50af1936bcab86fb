// Listing the viewer in xscreensaver's programs: the user's ~/.xscreensaver, whose `programs:`
// resource names the screensavers xscreensaver runs (a package cannot add to it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorlan {

struct ProgramsList {
  std::string text;      // the user's file as it is to be
  bool changed = false;  // false: the viewer was listed already
};

// The user's file (none: there is none) with `command` listed as "Zorlan" at the top of its
// programs, every other line kept as it is; where the file names no programs, xscreensaver's
// own list from its app-defaults (`defaults`, none where it is not installed) goes in first,
// so that its stock screensavers stay. Listed once however often it is asked: a programs list
// that names `program` already is left alone. None, with why, where it cannot be done.
std::optional<ProgramsList> ListInXscreensaver(const std::optional<std::string>& file,
                                               const std::optional<std::string>& defaults,
                                               std::string_view program, const std::string& command,
                                               std::string* why);

}  // namespace zorlan
