// Starting SDL's video on a real display, and what the display tells of itself.
#pragma once

#include <string>

#include "sdl_host/decisions/keep_maximized.h"

struct SDL_Window;

namespace zorlan {

// Starts SDL's video on X11 (or Wayland, or the driver the user named in SDL_VIDEODRIVER), with
// the program's own signal handlers and no D-Bus session of SDL's making. On failure returns
// false and says why; a display nobody can see counts as a failure.
bool StartVideo(std::string* error);

struct DisplayFacts {
  int width = 0, height = 0;
  int refresh_rate = 0;  // 0 where the display does not say
  WorkArea usable;       // the screen less panels and docks
};
bool ReadDisplay(DisplayFacts* facts, std::string* error);

// Why SDL's last call failed: its own words, or that it gave none (so that no message ends in
// a bare colon).
std::string SdlReason();

// On 8 bits a pixel (a DirectColor visual there) the picture's colours would all come out black,
// or no pixel format is found at all: a run-time error that says so, before the window is
// shown. On X the window's own visual counts (SDL tells the screen's, and a 30-bit screen gets a
// 24- or 32-bit window of the program's own: PrepareDisplay).
void RefuseShallowWindow(SDL_Window* window);

}  // namespace zorlan
