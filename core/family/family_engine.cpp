// The family's rules as the engine's tables.
#include "core/family/family_engine.h"

namespace zorlan {

// The loops below fill kMostRuleStates rows of 16 colour slots, so the engine's table must hold at
// least that many.
static_assert(kMostRuleStates <= StepTable::kMostStates && kMostRuleColors <= 16);

StepTable StepTableOf(const Rule& rule) {
  StepTable t;
  t.states = rule.states;
  for (int s = 0; s < kMostRuleStates; ++s) {
    for (int k = 0; k < 16; ++k) {
      // States past the rule's own take state 0's row.
      const RuleEntry& e = rule.table[s < rule.states ? s : 0][k < rule.colors ? k : 0];
      t.entries[s * 16 + k] = {RuleColor(e.write), static_cast<std::uint8_t>(e.turn), e.next};
    }
  }
  return t;
}

}  // namespace zorlan
