// What the window manager is told about the window beyond what SDL says for us.
#pragma once

struct SDL_Window;

namespace zorlan {

// Takes the move, resize and maximize functions away (Motif hints), leaving minimize and
// close. False where the window is not an X11 window.
bool LockWindowFrame(SDL_Window* window);

}  // namespace zorlan
