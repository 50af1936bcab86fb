// A rule of the family on the generation engine: the rule is its table, by state and colour
// number; the engine takes the steps and keeps each turmite's state.
#pragma once

#include "core/colony/engine.h"
#include "core/family/rule.h"

namespace zorlan {

// The engine's table of a rule: a pixel holds its colour's number in its low four bits, so a
// step reads the number and paints from the table. A number past the rule's colours is never
// painted; it reads as colour 0 would.
StepTable StepTableOf(const Rule& rule);

class FamilyRule final : public AntRule {
 public:
  explicit FamilyRule(Rule rule) : AntRule(StepTableOf(rule)), rule_(std::move(rule)) {}
  const Rule& rule() const { return rule_; }

 private:
  Rule rule_;
};

}  // namespace zorlan
