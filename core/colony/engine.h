// The generation engine: a block of generations of ant steps with nothing else in between.
// Nothing can look at the ants inside a block, so it keeps them in a compact form of its own
// from block to block, and writes the record back when asked, with exactly the values that
// StepAnt for ants 1 to NumAnts, generation after generation, would have left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/colony/colony_record.h"
#include "core/picture/surface.h"

namespace zorlan {

namespace fast_form {
struct Tables;
struct FastAnt;
}  // namespace fast_form

// A rule other than the program's for the engine's ants (the tools' rules of several colours
// and turmites), as a table by state and colour number (a pixel's low four bits, so that all
// sixteen are defined): the colour painted, the turn and the next state. A rule supplies this
// table and nothing else; the engine owns the steps.
struct StepTable {
  static constexpr int kMostStates = 16;
  struct Entry {
    Color paint;
    std::uint8_t turn;  // quarter turns clockwise, 0 to 3
    std::uint8_t next;
  };
  int states = 1;
  Entry entries[kMostStates * 16] = {};  // by state times 16 plus colour number
};

// A table rule with what it keeps of each ant beyond its place and heading: a turmite's state.
class AntRule {
 public:
  explicit AntRule(const StepTable& table) : table_(table) {}
  virtual ~AntRule() = default;
  const StepTable& table() const { return table_; }
  // Ants 1 to `count` were placed anew: each starts in state 0.
  void Reset(int count) { states_.assign(static_cast<std::size_t>(count), 0); }
  // Each ant's state, in the record's order, for at least `count` ants.
  std::uint8_t* States(int count) {
    if (states_.size() < static_cast<std::size_t>(count)) {
      states_.resize(static_cast<std::size_t>(count), 0);
    }
    return states_.data();
  }
  const std::vector<std::uint8_t>& states() const { return states_; }

 private:
  StepTable table_;
  std::vector<std::uint8_t> states_;
};

// The ways the engine can take its steps, slowest first: the table-driven step alone (the
// definition the others are held to), the fast form as any x86-64 (or other) processor runs
// it, the same built for processors with BMI2, and up to 16 ants in the lanes of 512-bit
// vectors. Every way leaves the same picture.
enum class StepPath : std::uint8_t { kChecked, kBaseline, kBmi2, kLanes };
// The fastest way this processor has, found once.
StepPath BestStepPath();
// As the runner's report names it: "checked", "baseline", "bmi2", "lanes".
const char* StepPathName(StepPath path);

class GenerationEngine {
 public:
  GenerationEngine();
  ~GenerationEngine();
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

  // Another rule's step in place of the program's, on the same ants, bounds and marks; null for
  // the program's own. Set before the ants are placed: the ants the engine holds are forgotten.
  void SetRule(AntRule* rule) {
    rule_ = rule;
    Forget();
  }
  // The way steps are taken, the best this processor has unless a slower one is asked for (to
  // hold one against another); a faster one than the processor has is not taken.
  void SetPath(StepPath path);
  StepPath path() const { return path_; }
  // The way the last block was taken: the lanes take only the program's rule with at most 16
  // ants, and ants outside the bounds take the checked step.
  StepPath taken() const { return taken_; }

 private:
  // What the fast form was built for, besides the ants: checked before every block, so that a
  // change of the bounds or the memory can never send a step outside the pixels.
  struct Shape {
    std::int16_t min_x, min_y, max_x, max_y, step, count;
    Color background;
    const Color* pixels;
    int stride, rows;
    const AntRule* rule;
    bool operator==(const Shape&) const = default;
  };
  Shape ShapeOf(const ColonyRecord& r, const Surface& s) const;
  void Build(const ColonyRecord& r, const Surface& s);
  // One block of the fast form on the ants as they stand.
  void RunBlock(ColonyRecord& r, Surface& s, std::int64_t generations);
  void MarkReach(Surface& s, std::int64_t g);
  // Whether an ant can reach a pixel of the box in g generations.
  bool CanReach(const Disc::Box& box, std::int64_t g) const;

  std::unique_ptr<fast_form::Tables> tables_;
  AntRule* rule_ = nullptr;
  StepPath path_;
  StepPath taken_ = StepPath::kChecked;
  std::vector<fast_form::FastAnt> ants_;  // in the record's order
  std::vector<std::uint8_t> bytes_;       // the picture as bytes, for many ants' long blocks
  Shape shape_{};
  bool fast_ = false;    // the fast form holds the colony
  bool behind_ = false;  // and the record lags behind it
  // Per ant, what it marked last: every pixel within `radius` of (x, y), across the wrap.
  // Valid while the surface's marks stand.
  struct Marked {
    int x, y, radius;
  };
  std::vector<Marked> marked_;
  std::uint64_t marked_clears_ = 0;
};

// The same through the table-driven step alone: the definition the fast form is held to. With
// a rule, its step: the program's move (at a bound, to the opposite one), then the colour
// number of the pixel entered read (outside the memory, 0), the pixel repainted, the turn and
// the state changed.
void StepGenerationsChecked(ColonyRecord& r, Surface& s, std::int64_t generations,
                            AntRule* rule = nullptr);

}  // namespace zorlan
