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
  // lanes' change, the lane of the bound ahead, the moves after a turn on background and on
  // anything else, and the jump to the opposite bound.
  struct Move {
    std::int64_t index;
    std::uint64_t lanes;
    std::uint64_t lane_ahead;  // the mask of its lane
    const Move* turn[2];
    std::int64_t wrap_index;
    std::uint64_t wrap_keep;
    std::uint64_t wrap_set;
  };
  struct FastAnt {
    std::uint64_t lanes;
    const Move* move;
    std::int64_t index;  // the pixel's, less index_base_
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

  Move moves_[4];
  std::vector<FastAnt> ants_;
  std::int64_t index_base_ = 0;
  std::vector<Color> colors_;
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
