// The program's picture: the pixels, which are the ants' memory, with the drawing settings
// (background, fill, retained drawing) and the rule for what the window system loses. The
// program owns it; a window only shows its drawing area and reports what it lost.
#pragma once

#include "core/picture/surface.h"

namespace zorlan {

class Canvas {
 public:
  // The drawing area becomes `width` x `height`. The memory only grows: what it had stays,
  // seen again where the area grows back over it; new pixels are background.
  void ResizeArea(int width, int height) { surface_.ResizeArea(width, height, background_); }
  // The memory holds `width` x `height` pixels, seen or not: the ants' bounds.
  void Cover(int width, int height) { surface_.Cover(width, height, background_); }
  // Retained: the picture survives being covered or minimized. Not retained: what the window
  // system loses becomes background.
  void SetRetainedDrawing(bool on) { retained_ = on; }
  bool retained() const { return retained_; }
  // Sets the background colour and clears the whole memory to it.
  void SetBackgroundColor(Color c) {
    background_ = c;
    surface_.Fill(c);
  }
  Color background() const { return background_; }
  // The colour DrawCircle fills the inside with.
  void SetFillColor(Color c) { fill_ = c; }
  // The only fill style there is.
  void SetFillStyleSolid() {}

  // Coordinates are pixels of the drawing area, origin top-left, y down; the memory may reach
  // past the area's right and bottom, and is read and written there like anywhere else.
  // Outside the memory a read gives kOutsideColor and a write does nothing: the canvas clips,
  // not the caller.
  Color ReadPixel(int x, int y) const { return surface_.Read(x, y); }
  void SetPixel(int x, int y, Color c) { surface_.Write(x, y, c); }
  // One-pixel outline in `c`, inside in the fill colour; clipped to the area.
  void DrawCircle(float cx, float cy, float r, Color c) { surface_.DrawDisc(cx, cy, r, c, fill_); }

  // The window system lost that rectangle of the drawing area (covered and uncovered); LoseAll
  // the whole area (minimized). Without retained drawing it becomes background; what no window
  // shows is never lost. Either way the window must copy it again.
  void Lose(int x, int y, int w, int h) {
    if (!retained_) surface_.FillRect(x, y, w, h, background_);
    surface_.MarkDirty(x, y, x + w - 1, y + h - 1);
  }
  void LoseAll() {
    if (!retained_) surface_.FillRect(0, 0, surface_.width(), surface_.height(), background_);
    surface_.MarkAllDirty();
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
