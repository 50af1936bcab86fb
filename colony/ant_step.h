// The ant step: look at the pixel ahead, step onto it, flip it between background and the
// ant's colour, turn left on background and right on anything else; wrap at the bounds.
// It runs for every ant in every generation, so it reaches the pixels directly and is inline.
#pragma once

#include "shell/form1.h"

namespace zorlan {

// One row per heading, in the heading's numeric order (none, N, S, E, W).
struct StepRule {
  bool vertical;          // moves along y
  bool forward;           // moves towards the larger coordinate
  Heading on_background;  // turn left
  Heading on_occupied;    // turn right
};

inline constexpr StepRule kStepRules[5] = {
    {false, false, Heading::kNone, Heading::kNone}, {true, false, Heading::W, Heading::E},  // N
    {true, true, Heading::E, Heading::W},                                                   // S
    {false, true, Heading::N, Heading::S},                                                  // E
    {false, false, Heading::S, Heading::N},                                                 // W
};

inline void Form1::StepAnt(int i) {
  ColonyRecord& r = rec;
  r.CurX = r.AntX[i];
  r.CurY = r.AntY[i];
  r.CurColor = r.AntColor[i];
  r.CurDir = r.AntDir[i];
  if (r.CurDir == Heading::kNone) return;  // no such ant: slot 0, or before placement
  const StepRule& rule = kStepRules[static_cast<int>(r.CurDir)];
  std::int16_t& along = rule.vertical ? r.CurY : r.CurX;
  const std::int16_t low = rule.vertical ? r.MinY : r.MinX;
  const std::int16_t high = rule.vertical ? r.MaxY : r.MaxX;
  Color paint;
  // The edge tests are one-sided: an ant beyond the bound behind it just walks on.
  if (rule.forward ? along >= high : along <= low) {
    along = rule.forward ? low : high;
    paint = r.CurColor;
  } else {
    const std::int16_t next = CheckedAdd16(along, rule.forward ? r.StepSize : -r.StepSize);
    r.ProbeColor = rule.vertical ? win.ReadPixel(r.CurX, next) : win.ReadPixel(next, r.CurY);
    const bool background = r.ProbeColor == r.BackgroundColor;
    paint = background ? r.CurColor : r.BackgroundColor;
    r.CurDir = background ? rule.on_background : rule.on_occupied;
    along = next;
  }
  win.SetPixel(r.CurX, r.CurY, paint);
  r.AntX[i] = r.CurX;
  r.AntY[i] = r.CurY;
  r.AntDir[i] = r.CurDir;
}

}  // namespace zorlan
