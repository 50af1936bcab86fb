// The words a viewer's window and its tool share, apart from SDL, so that the tool's rules can
// use them without it: where the window is, and the keys that type nothing which the window
// passes on (typed characters come as they are).
#pragma once

namespace zorlan {

struct ViewPlace {
  enum Kind { kOwnWindow, kRoot, kGiven } kind = kOwnWindow;
  unsigned long id = 0;  // the given window's
  // A screensaver's own window: full screen, no pointer, and the first key, click or move of
  // the pointer closes it.
  bool saver = false;
};

enum class ViewKey { kSpace, kRight, kEscape, kEnter, kBackspace, kF1, kF11 };

}  // namespace zorlan
