// What a window draws on: the pixels, the background and fill colours, and whether drawing is
// retained. Both windows own one, so the rule for a covered window is written once, here.
#pragma once

#include "core/shell/surface.h"

namespace zorlan {

class Canvas {
 public:
  // Retained: the picture survives being covered or minimized. Not retained: what the window
  // system loses becomes background.
  void SetRetained(bool on) { retained_ = on; }
  bool retained() const { return retained_; }
  // Sets the background colour and clears the whole area to it.
  void SetBackground(Color c) {
    background_ = c;
    surface_.Fill(c);
  }
  Color background() const { return background_; }
  // The colour DrawCircle fills the inside with (the fill style is always solid).
  void SetFill(Color c) { fill_ = c; }

  // Outside the area a read gives kOutsideColor and a write does nothing: the canvas clips.
  Color ReadPixel(int x, int y) const { return surface_.Read(x, y); }
  void SetPixel(int x, int y, Color c) { surface_.Write(x, y, c); }
  // One-pixel outline in `c`, inside in the fill colour; clipped to the area.
  void DrawCircle(float cx, float cy, float r, Color c) { surface_.DrawDisc(cx, cy, r, c, fill_); }

  // The window system lost that rectangle of the picture (covered and uncovered); LoseAll
  // the whole of it (minimized). Without retained drawing it becomes background.
  void Lose(int x, int y, int w, int h) {
    if (!retained_) surface_.FillRect(x, y, w, h, background_);
  }
  void LoseAll() {
    if (!retained_) surface_.Fill(background_);
  }

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }

 private:
  Surface surface_;
  Color background_ = 0;
  Color fill_ = 0;
  bool retained_ = false;
};

}  // namespace zorlan
