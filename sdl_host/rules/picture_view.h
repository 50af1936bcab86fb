// What part of a picture a window shows: a whole-number zoom (each picture pixel a zoom x zoom
// square) and the picture point at the window's top-left corner. Zooming keeps the picture
// point under the pointer where it is; a drag moves the picture with the pointer.
#pragma once

namespace zorlan {

struct PictureView {
  static constexpr int kMostZoom = 32;
  // The farthest a pan reaches from the picture's corner, in picture pixels: far past any
  // picture (16,384 a side), and near enough that window coordinates fit an int at any zoom.
  static constexpr double kFarthestPan = 1 << 24;

  int zoom = 1;
  double x0 = 0, y0 = 0;

  bool identity() const { return zoom == 1 && x0 == 0 && y0 == 0; }
  // The picture pixel under window pixel (wx, wy) (possibly outside the picture).
  int PictureX(int wx) const;
  int PictureY(int wy) const;
  // The window pixel of the top-left corner of picture pixel (px, py)'s square.
  long long WindowX(int px) const;
  long long WindowY(int py) const;

  // `steps` whole zoom steps in (positive) or out, between 1 and kMostZoom, around window pixel
  // (wx, wy).
  void ZoomAround(int steps, int wx, int wy);
  // The pointer moved (dx, dy) window pixels with the button down.
  void Drag(int dx, int dy);
  void Reset() { *this = PictureView{}; }
};

}  // namespace zorlan
