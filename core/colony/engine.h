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

class AntRule;

class GenerationEngine {
 public:
  GenerationEngine() = default;
  // Large tables and ants kept for the next block: nothing to copy.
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

  // The fast form (engine.cpp). An ant is its pixel's index and one word: its distances to
  // the four bounds in 14-bit lanes (north, east, south, west) at bits 6, 20, 34 and 48, and in
  // the low 6 bits the place of the lane ahead, which is also its heading. Tables by that place
  // give a move's index change and the word's change for a move and a turn.
  struct FastAnt {
    std::uint64_t s;
    std::uint32_t p;
  };
  static constexpr int kLaneBits = 14;
  static constexpr std::uint64_t kLaneMask = (1u << kLaneBits) - 1;
  // The place of the lane of heading `heading` (clockwise: N 0, E 1, S 2, W 3).
  static constexpr int Place(int heading) { return 6 + kLaneBits * heading; }
  // By the place of the lane ahead: a move's index change, the word's change for a move and a
  // turn left (on background) or right, and for a wrap the index change and the lanes kept and
  // set.
  struct Tables {
    std::int32_t index[64];
    std::uint64_t turn[64][2];  // [occupied]: left on background, right on anything else
    std::int32_t wrap_index[64];
    std::uint64_t wrap_keep[64], wrap_set[64];
    // For other rules: the word's change for a move alone, and for a turn of k quarters
    // clockwise alone.
    std::uint64_t move[64];
    std::uint64_t quarter[64][4];
  };

  // Another rule's step in place of the program's (the tools' rules of several colours and
  // turmites), on the same ants, bounds and marks; null for the program's own.
  // Set before the ants are placed: the ants the engine holds are forgotten.
  void SetRule(AntRule* rule) {
    rule_ = rule;
    Forget();
  }

 private:
  // What the fast form was built for, besides the ants: checked before every block, so that a
  // change of the bounds or the memory can never send a step outside the pixels.
  struct Shape {
    std::int16_t min_x, min_y, max_x, max_y, step, count;
    Color background;
    const Color* pixels;
    int stride, rows;
    bool operator==(const Shape&) const = default;
  };
  static Shape ShapeOf(const ColonyRecord& r, const Surface& s);
  void Build(const ColonyRecord& r, const Surface& s);
  // One block of the fast form on the ants as they stand.
  void RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations);
  void MarkReach(Surface& s, std::int64_t g);

  Tables tables_{};
  AntRule* rule_ = nullptr;
  std::vector<FastAnt> ants_;  // in the record's order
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

// A step other than the program's for the engine's ants: it takes the steps, the engine keeps
// the places and headings, the marks of what the ants reach and the record. Whatever else an
// ant has (a turmite's state) the rule keeps, by the ant's place in the record's order.
class AntRule {
 public:
  virtual ~AntRule() = default;
  // Ants 1 to `count` were placed anew.
  virtual void Reset(int count) = 0;
  // `generations` generations of the engine's ants in its fast form, all inside the bounds,
  // on the memory `pixels`.
  virtual void RunFast(GenerationEngine::FastAnt* ants, int count,
                       const GenerationEngine::Tables& tables, Color* pixels,
                       std::int64_t generations) = 0;
  // The same through the record and the plain step: anywhere.
  virtual void RunChecked(ColonyRecord& r, Surface& s, std::int64_t generations) = 0;
};

}  // namespace zorlan
