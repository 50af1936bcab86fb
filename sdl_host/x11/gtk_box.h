// The message box as the desktop draws its own: GTK 3's message dialog, with the information or
// error icon from the icon theme and the desktop's fonts; it wraps its text to fit the screen.
#pragma once

#include <string>

namespace zorlan {

// Shows the box and returns once it is answered (OK, Return, Escape or its close button);
// false, showing nothing, where GTK cannot open the display.
// `owner_window`, an X window id or 0, is the window the box stays above.
bool ShowGtkBox(bool error, const std::string& title, const std::string& text,
                unsigned long owner_window);

}  // namespace zorlan
