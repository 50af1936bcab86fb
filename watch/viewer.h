// zorlan-watch's window: the colony of `zorlan`, paced for a person, with keys to pause, step,
// change the rate, zoom, pan, save the picture and start again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zorlan {

struct WatchOptions {
  std::string ants;                   // the count text, as zorlan takes it
  std::optional<std::uint64_t> seed;  // none: a new one, printed
  double rate = 1000;                 // generations a second
};

// Runs until the person ends it; the exit status.
int RunViewer(const WatchOptions& options);

}  // namespace zorlan
