// zorlan-watch's window: the colony of `zorlan`, paced for a person, with keys to pause, step,
// change the rate, jump, zoom, pan, follow an ant, save the picture and start again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdl_host/view_window.h"

namespace zorlan {

struct WatchOptions {
  std::string ants;                   // the count text, as zorlan takes it
  std::optional<std::uint64_t> seed;  // none: a new one, printed
  std::optional<double> rate;         // generations a second; none: the kept one
  std::optional<double> go_to;        // run unpaced to this generation, then wait
  ViewPlace place;                    // its own window, the root window, or one given
};

// Runs until the person ends it; the exit status.
int RunViewer(const WatchOptions& options);

}  // namespace zorlan
