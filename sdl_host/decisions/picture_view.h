// What part of a picture a window shows: a whole-number zoom (each picture pixel a zoom x zoom
// square) or shrink (each window pixel a shrink x shrink block of picture pixels, a power of
// two), and where the window's top-left corner is. All of it in whole numbers, so that every
// picture pixel's square is exactly zoom pixels wide wherever the view was panned or zoomed.
// Zooming keeps the picture point under the pointer where it is; a drag moves the picture with
// the pointer.
#pragma once

namespace zorlan {

struct PictureView {
  static constexpr int kMostZoom = 32;
  static constexpr int kMostShrink = 64;
  // The farthest a pan reaches from the picture's corner, in picture pixels: far past any
  // picture (16,384 a side), and near enough that window coordinates fit an int at any zoom.
  static constexpr long long kFarthestPan = 1 << 24;

  int zoom = 1;    // window pixels a picture pixel
  int shrink = 1;  // picture pixels a window pixel; one of the two is 1
  // The window's top-left pixel on the zoomed picture's grid, whose pixel (0, 0) is the top-left
  // corner of picture pixel (0, 0): picture x times zoom / shrink.
  long long ox = 0, oy = 0;

  bool identity() const { return zoom == 1 && shrink == 1 && ox == 0 && oy == 0; }
  bool operator==(const PictureView&) const = default;
  // The picture pixel under window pixel (wx, wy) (possibly outside the picture); with a
  // shrink, the top-left one of its block.
  int PictureX(int wx) const;
  int PictureY(int wy) const;
  // The window pixel of the top-left corner of picture pixel (px, py)'s square (or of the
  // window pixel whose block holds it).
  long long WindowX(int px) const;
  long long WindowY(int py) const;

  // `steps` zoom steps in (positive) or out, around window pixel (wx, wy): in, the shrink
  // halves to 1, then the zoom grows by one to kMostZoom; out, the other way, to kMostShrink.
  void ZoomAround(int steps, int wx, int wy);
  // The pointer moved (dx, dy) window pixels with the button down.
  void Drag(int dx, int dy);
  // The whole picture (width x height) in a window of that size, as large as it fits, centred.
  void Fit(int width, int height, int window_width, int window_height);
  // Picture pixel (px, py) in the middle of a window of that size, at this zoom.
  void CenterOn(int px, int py, int window_width, int window_height);
  // The zoom as a number (1/4 as -4), and back.
  int Scale() const { return shrink > 1 ? -shrink : zoom; }
  void SetScale(int scale);
  void Reset() { *this = PictureView{}; }

 private:
  void ClampPan();
};

}  // namespace zorlan
