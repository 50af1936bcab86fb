// Which of the window system's exposes lose the picture. An expose says part of the window must
// be drawn again: where it was covered and uncovered the window system lost what it showed, and
// without retained drawing so does the program; but a window resized (the screen changed size
// under it) is exposed whole, and nothing a person would call covered was lost then; nor
// when the window is first shown.
#pragma once

namespace zorlan {

class ExposeFilter {
 public:
  // The window system told the window's size.
  void Sized(int width, int height);
  // An expose, with `more` rectangles of the same one to follow: whether the picture is lost there.
  bool Lost(int more);
  // A look at the window's events is over. A resize's exposes come with it, in the same look or
  // the next; any later one is a loss again.
  void LookDone();

 private:
  int width_ = 0, height_ = 0;
  int looks_left_ = 0;  // looks in which exposes still belong to a resize
};

}  // namespace zorlan
