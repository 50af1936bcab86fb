// The generation engine: a block of generations of ant steps with nothing else in between.
// Nothing can look at the ants inside a block, so it keeps them in a compact form of its own
// from block to block, and writes the record back when asked, with exactly the values that
// StepAnt for ants 1 to NumAnts, generation after generation, would have left.
#pragma once

#include <cstdint>
#include <vector>

#include "core/colony/colony_record.h"
#include "core/picture/surface.h"

namespace zorlan {

class GenerationEngine {
 public:
  GenerationEngine() = default;
  // Its moves point at each other and its ants at the moves: a copy would point into the original.
  GenerationEngine(const GenerationEngine&) = delete;
  GenerationEngine& operator=(const GenerationEngine&) = delete;

  // Runs `generations` generations of steps for ants 1 to NumAnts on the surface. The
  // record's ants and working fields may lag behind until WriteBack (the probe colour does not).
  void StepGenerations(ColonyRecord& r, Surface& s, std::int64_t generations);
  // Brings the record's ants and working fields up to date with the steps run.
  void WriteBack(ColonyRecord& r);
  // The record's ants were written by someone else: the next block reads them anew. Call
  // WriteBack before writing them, or the engine's steps since are lost.
  void Forget() {
    fast_ = false;
    behind_ = false;
  }

  // The fast form (engine.cpp). A heading is the move it makes: the pixel index's change, the
  // lanes' change, the lane of the edge ahead, the moves after a turn on background and on
  // anything else, and the jump to the opposite bound; `edge` where an edge ahead is not
  // simply a bound to wrap at (the area ends before the bounds do).
  struct Move {
    std::int64_t index;
    std::uint64_t lanes;
    std::uint64_t lane_ahead;  // the mask of its lane
    const Move* turn[2];
    std::int64_t wrap_index;
    std::uint64_t wrap_keep;
    std::uint64_t wrap_set;
    bool edge;
  };
  struct FastAnt {
    std::uint64_t lanes;
    const Move* move;
    std::int64_t index;  // the pixel's, less index_base_
  };
  // Where the drawing area ends before the bounds: what a step at or past its edge needs, to
  // be taken by the rule itself. The lanes then count to the fences (the last column and row
  // inside both), and an ant past them has a move of its own that always takes that step.
  struct Edges {
    int min_x, min_y, max_x, max_y;
    int fence_x, fence_y;
    int width, height;  // the drawing area
    std::int64_t stride;
    std::int64_t index_base;
    const Move* moves;  // inside the fences [0, 4), past them [4, 8)
    bool trapped;       // an edge step left an ant turning for ever where nothing is painted
    bool edge;          // the area ends before the bounds
  };

 private:
  // What the fast form was built for, besides the ants: checked before every block, so that a
  // change of the bounds or the surface can never send a step outside the pixels.
  struct Shape {
    std::int16_t min_x, min_y, max_x, max_y, step, count;
    Color background;
    const Color* pixels;
    int width, height;
    bool operator==(const Shape&) const = default;
  };
  static Shape ShapeOf(const ColonyRecord& r, const Surface& s);
  void Build(const ColonyRecord& r, const Surface& s);
  // One block of the fast form on the ants as they stand.
  void RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations);
  void MarkReach(Surface& s, std::int64_t g);
  // Takes the ants that turn for ever past the area out of the blocks (Park).
  void ParkTrapped();

  // An ant past the area in a square of four pixels none of which it can paint, turning right
  // on each for ever: it changes nothing, and where it stands is known from the generations
  // run since. Only the colour it reads (kOutsideColor) can still be the probe's.
  struct Parked {
    int id;  // its number in the record
    int x, y, heading;
    std::int64_t since;  // the generations run when it was parked
  };

  Move moves_[8];
  Edges edges_{};
  std::vector<FastAnt> ants_;  // the ants not parked, in the record's order
  std::vector<int> ids_;       // their numbers in the record
  std::vector<Color> colors_;
  std::vector<Parked> parked_;  // in the record's order
  std::vector<int> headings_;   // scratch: headings before a block's last generation
  std::int64_t run_ = 0;        // generations run since Build
  std::int64_t index_base_ = 0;
  Shape shape_{};
  bool fast_ = false;    // ants_ hold the colony
  bool behind_ = false;  // and the record lags behind them
  // Per ant, what it marked last: every pixel within `radius` of (x, y), across the wrap.
  // Valid while the surface's marks stand.
  struct Marked {
    int x, y, radius;
  };
  std::vector<Marked> marked_;
  std::uint64_t marked_clears_ = 0;
};

// The same through the table-driven step alone: the definition the fast form is held to.
void StepGenerationsChecked(ColonyRecord& r, Surface& s, std::int64_t generations);

}  // namespace zorlan
