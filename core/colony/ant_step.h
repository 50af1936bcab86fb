// The ant step: look at the pixel ahead, step onto it, flip it between background and the
// ant's colour, turn left on background and right on anything else; wrap at the bounds.
// This is the rule as a table, checked at every step; the generation engine (engine.h) runs
// a faster form of it wherever it cannot leave the drawing area, and is held against this one.
#pragma once

#include <algorithm>
#include <climits>

#include "core/colony/colony_record.h"
#include "core/picture/surface.h"
#include "core/runtime/runtime_services.h"

namespace zorlan {

// Per heading, in the heading's numeric order (none, N, S, E, W): the unit step, and the new
// heading on a background cell (turn left) and on any other cell (turn right). An indexed
// table, so that the compiler cannot turn the choice into a branch that fails half the time.
inline constexpr int kStepDx[5] = {0, 0, 0, 1, -1};
inline constexpr int kStepDy[5] = {0, -1, 1, 0, 0};
inline constexpr Heading kTurn[5][2] = {{Heading::kNone, Heading::kNone},
                                        {Heading::W, Heading::E},
                                        {Heading::E, Heading::W},
                                        {Heading::N, Heading::S},
                                        {Heading::S, Heading::N}};

struct AntState {
  std::int16_t x, y;
  Heading dir;
};

struct StepBounds {
  std::int16_t min_x, min_y, max_x, max_y;
  Color background;
  // Per heading, the move of one step (the unit step times StepSize), so the step needs no
  // multiplication.
  int move_x[5];
  int move_y[5];
  // Per heading, the bound ahead as a distance along the heading (x * dx + y * dy): the ant
  // wraps when it stands on or past it. The tests are one-sided, so an ant beyond the bound
  // behind it just walks on.
  int ahead[5];
};

// At the bound ahead (an ant on it or past it, facing it): the jump to the opposite bound.
inline bool WrapAhead(AntState& a, const StepBounds& b) {
  const int d = static_cast<int>(a.dir);
  if (a.x * kStepDx[d] + a.y * kStepDy[d] < b.ahead[d]) [[likely]]
    return false;
  switch (a.dir) {
    case Heading::N:
      a.y = b.max_y;
      break;
    case Heading::S:
      a.y = b.min_y;
      break;
    case Heading::E:
      a.x = b.min_x;
      break;
    default:
      a.x = b.max_x;
      break;
  }
  return true;
}

// One step on, in 16-bit coordinates.
inline void MoveOn(AntState& a, const StepBounds& b) {
  const int d = static_cast<int>(a.dir);
  const int nx = a.x + b.move_x[d];
  const int ny = a.y + b.move_y[d];
  if ((static_cast<unsigned>(nx + 32768) | static_cast<unsigned>(ny + 32768)) > 0xFFFFu)
      [[unlikely]] {
    ThrowOverflow("16-bit coordinate arithmetic");
  }
  a.x = static_cast<std::int16_t>(nx);
  a.y = static_cast<std::int16_t>(ny);
}

// Moves one ant (not kNone) by the rule, leaving what it read in `probe`; a wrap reads
// nothing and paints the ant's colour on the opposite bound.
inline void StepOne(AntState& a, Color color, const StepBounds& b, Surface& px, Color& probe) {
  const int d = static_cast<int>(a.dir);
  if (WrapAhead(a, b)) [[unlikely]] {
    px.Write(a.x, a.y, color);
    return;
  }
  MoveOn(a, b);
  const int nx = a.x, ny = a.y;
  bool background;
  if (px.Contains(nx, ny)) [[likely]] {
    const std::size_t index = px.Index(nx, ny);
    probe = px.Read(nx, ny);
    background = probe == b.background;
    px.StoreAt(index, nx, ny, background ? color : b.background);
  } else {
    probe = kOutsideColor;  // and the write there does nothing
    background = probe == b.background;
  }
  a.dir = kTurn[d][background ? 0 : 1];
}

// Ants 1 to NumAnts (those placed) through `step(state, i)`, generation after generation; the
// record's working fields as the last step left them.
template <class Step>
void StepRecordAnts(ColonyRecord& r, std::int64_t generations, Step step) {
  const int count = r.NumAnts;
  if (count <= 0 || generations <= 0) return;
  AntState a{};
  for (std::int64_t g = 0; g < generations; ++g) {
    for (int i = 1; i <= count; ++i) {
      a = {r.AntX[i], r.AntY[i], r.AntDir[i]};
      if (a.dir == Heading::kNone) continue;
      step(a, i);
      r.AntX[i] = a.x;
      r.AntY[i] = a.y;
      r.AntDir[i] = a.dir;
    }
  }
  r.CurX = a.x;
  r.CurY = a.y;
  r.CurColor = r.AntColor[count];
  r.CurDir = a.dir;
}

inline StepBounds BoundsOf(const ColonyRecord& r) {
  StepBounds b{r.MinX, r.MinY, r.MaxX, r.MaxY, r.BackgroundColor, {}, {}, {}};
  for (int d = 0; d < 5; ++d) {
    b.move_x[d] = kStepDx[d] * r.StepSize;
    b.move_y[d] = kStepDy[d] * r.StepSize;
  }
  const int ahead[5] = {INT_MAX, -r.MinY, r.MaxY, r.MaxX, -r.MinX};
  std::copy(ahead, ahead + 5, b.ahead);
  return b;
}

// Moves ant i (1..NumAnts) once, through the record's working fields as the rule is written.
inline void StepAnt(ColonyRecord& r, Surface& px, int i) {
  r.CurX = r.AntX[i];
  r.CurY = r.AntY[i];
  r.CurColor = r.AntColor[i];
  r.CurDir = r.AntDir[i];
  if (r.CurDir == Heading::kNone) return;  // no such ant: slot 0, or before placement
  AntState a{r.CurX, r.CurY, r.CurDir};
  StepOne(a, r.CurColor, BoundsOf(r), px, r.ProbeColor);
  r.CurX = r.AntX[i] = a.x;
  r.CurY = r.AntY[i] = a.y;
  r.CurDir = r.AntDir[i] = a.dir;
}

}  // namespace zorlan
