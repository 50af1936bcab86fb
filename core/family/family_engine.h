// A rule of the family on the generation engine: the engine keeps the ants' places, headings and
// marks; the rule takes the steps, and keeps each turmite's state. Its plain step is the
// definition its fast form is held to.
#pragma once

#include <cstdint>
#include <vector>

#include "core/colony/ant_step.h"
#include "core/colony/engine.h"
#include "core/family/rule.h"

namespace zorlan {

// One ant by the rule, plainly: the program's move (at a bound, to the opposite one), then the
// colour of the pixel entered read, the turn, the pixel repainted and the state changed. A
// pixel outside the memory reads as the background and keeps nothing.
void StepRuleOne(AntState& a, std::uint8_t& state, const Rule& rule, const StepBounds& b,
                 Surface& px);

class FamilyRule final : public AntRule {
 public:
  explicit FamilyRule(Rule rule);
  const Rule& rule() const { return rule_; }
  // Each ant's state, in the record's order.
  const std::vector<std::uint8_t>& states() const { return states_; }

  void Reset(int count) override;
  void RunFast(GenerationEngine::FastAnt* ants, int count, const GenerationEngine::Tables& tables,
               Color* pixels, std::int64_t generations) override;
  void RunChecked(ColonyRecord& r, Surface& s, std::int64_t generations) override;

  // What a step of the fast form reads, by state and colour number (the low four bits of a
  // pixel, so all sixteen are defined): the colour painted, the turn and the next state.
  struct Entry {
    Color paint;
    std::uint8_t turn;
    std::uint8_t next;
  };

 private:
  Rule rule_;
  Entry entries_[kMostRuleStates * 16];
  std::vector<std::uint8_t> states_;
};

}  // namespace zorlan
