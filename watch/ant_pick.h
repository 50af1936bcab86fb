// Which ant the viewer follows: the one a click lands near, or the next one in the picture.
#pragma once

#include "core/colony/colony_record.h"
#include "sdl_host/decisions/picture_view.h"

namespace zorlan {

// A click reaches an ant this many window pixels beyond its square, or three of its squares
// where they are larger: at any zoom a click beside the ant takes it.
constexpr int kClickReach = 12;

// The ant whose square lies nearest window pixel (x, y) and within reach (on a tie the first);
// 0 where none does.
int AntNear(const ColonyRecord& r, const PictureView& view, int x, int y);

// The first ant after `current` (in number order, from 1 again after the last) that stands in
// the picture, `width` x `height` (ants may walk in the rows beyond it, which no window shows);
// 0 where none does.
int NextAntInPicture(const ColonyRecord& r, int current, int width, int height);

}  // namespace zorlan
