// The program's icon on its window and taskbar entry (the same picture as the menu's).
#pragma once

struct SDL_Window;

namespace zorlan {

void SetWindowIcon(SDL_Window* window);

}  // namespace zorlan
