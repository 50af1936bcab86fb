// Which exposes lose the picture.
#include "sdl_host/decisions/expose_filter.h"

namespace zorlan {

void ExposeFilter::Sized(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  looks_left_ = 2;
}

bool ExposeFilter::Lost(int more) {
  // Before the window system has told the window's size (under a compositing window manager
  // the exposes of its first showing can come first), it has shown nothing to lose.
  const bool loss = looks_left_ == 0 && width_ > 0;
  if (more == 0) looks_left_ = 0;  // the resize's exposes are over
  return loss;
}

void ExposeFilter::LookDone() {
  if (looks_left_ > 0) --looks_left_;
}

}  // namespace zorlan
