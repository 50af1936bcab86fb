// Message boxes: the platform's own (on X a GTK dialog in a process of its own, on Windows the
// system's box), waited for while the program's window goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seam/window_services.h"

namespace zorlan {

// On X a box is a process of its own (the program started again), so that the program keeps
// handling its window while the box is up: main() asks first whether this process is a box,
// and if so runs it and returns its status. Elsewhere no process is ever a box.
bool IsBoxProcess(int argc, char** argv);
int RunBoxProcess();

// Shows a box and waits for it, calling `while_waiting` every few milliseconds (to keep the
// program's window answering). `text` has the program's CR LF breaks; `screen_width` tells how
// wide a line may be where the box does not wrap by itself; `owner_window` the window the box
// belongs to (NativeWindowId), 0 for none. Where no box can be shown, the title and the text
// go to standard error.
void ShowMessageBox(MessageStyle style, std::string_view title, std::string_view text,
                    int screen_width, unsigned long owner_window,
                    const std::function<void()>& while_waiting);

// A box that offers `choices` in a list (the one at `current` picked) with OK and Cancel: the
// index chosen, or none where it was cancelled or could not be shown.
using ChoiceBox = std::optional<int> (*)(std::string_view title, std::string_view text,
                                         const std::vector<std::string>& choices, int current);
// The system's box for a screensaver's settings, where the system asks its screensavers for
// settings in a box of their own (Windows); null elsewhere.
ChoiceBox ScreensaverSettingsBox();

// A line the program says on standard error, shown in a box as well where the system starts a
// screensaver with no console to show it (Windows); nothing more elsewhere.
void ShowWhereNoConsole(std::string_view title, std::string_view line);

}  // namespace zorlan
