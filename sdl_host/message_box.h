// Message boxes in a process of their own: the program starts itself again to show the box,
// so that it keeps handling its window while the box is up.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/seam/window_services.h"

namespace zorlan {

// The desktop's own box (GTK), or SDL's simpler one.
enum class BoxKind { kDesktop = 0, kSimple = 1 };

class BoxProcess {
 public:
  // main() asks first whether this process is a box, and if so runs it and returns its status.
  static bool IsBoxProcess(int argc, char** argv);
  static int RunBoxProcess();

  BoxProcess() = default;
  BoxProcess(const BoxProcess&) = delete;
  BoxProcess& operator=(const BoxProcess&) = delete;
  // A box still up when its owner goes (an error, the end of the program) goes with it.
  ~BoxProcess() { Stop(); }

  // Starts the box; false if no process could be started. The text has plain line breaks;
  // `columns` is how wide a line may be where the box does not wrap by itself;
  // `owner_window` the X window the box belongs to and stays above (0 for none).
  bool Start(BoxKind kind, MessageStyle style, int columns, unsigned long owner_window,
             const std::string& title, const std::string& text);
  // True once the box is gone; `answered` tells whether a person answered it, `died` whether
  // its process was ended by a signal (its own crash, or anyone's kill).
  bool Finished(bool* answered, bool* died);
  void Stop();

 private:
  pid_t pid_ = -1;
};

// Shows a box and waits for it, calling `while_waiting` every few milliseconds (to keep the
// program's window answering). `text` has the program's CR LF breaks; `screen_width` tells how
// wide a line may be where the box does not wrap by itself. Where no box can be shown, the
// title and the text go to standard error.
void ShowMessageBox(MessageStyle style, std::string_view title, std::string_view text,
                    int screen_width, unsigned long owner_window,
                    const std::function<void()>& while_waiting);

// A box where none can be shown: its title, then its text wrapped to `columns`, on standard
// error.
void PrintBox(std::string_view title, std::string_view text, std::size_t columns);

}  // namespace zorlan
