// The viewer's texts: its title, and a command line it prints.
#pragma once

#include <string>

namespace zorlan {

// The title: count, ants, rate and state, numbers with thousands separators.
std::string WatchTitle(double gens, int ants, double rate, bool unpaced, bool paused);

// The text as one word for a POSIX shell.
std::string ShellQuote(const std::string& text);

}  // namespace zorlan
