// The family's step: plainly, and in the engine's fast form. A pixel holds its colour's number
// in its low four bits, so a step reads the number, paints from a table and turns by a table:
// the two-colour step's work and one table more.
#include "core/family/family_engine.h"

namespace zorlan {

namespace {

using FastAnt = GenerationEngine::FastAnt;
using Tables = GenerationEngine::Tables;

// The record's headings (none, N, S, E, W) as quarter turns clockwise from north, and back.
constexpr int kQuarters[5] = {0, 0, 2, 1, 3};
constexpr Heading kFromQuarters[4] = {Heading::N, Heading::E, Heading::S, Heading::W};
constexpr std::uint64_t kLaneMask = GenerationEngine::kLaneMask;

// What a block reads, in locals: per place of the lane ahead, the word's change for a move and
// a turn (by the turn's quarters, or for a rule without states straight by the colour), and
// the same for a turn alone, after a wrap.
struct BlockView {
  Color* px;
  const Tables* t;
  const FamilyRule::Entry* entries;
  std::uint64_t step[64][16];
  std::uint64_t turn_only[64][16];
};

// A rule without states: the colour number picks the paint and the word's change.
[[gnu::always_inline]] inline void PlainStep(FastAnt& a, const BlockView& b) {
  const unsigned place = static_cast<unsigned>(a.s) & 63;
  if (((a.s >> place) & kLaneMask) == 0) [[unlikely]] {
    a.p += static_cast<std::uint32_t>(b.t->wrap_index[place]);
    a.s = (a.s & b.t->wrap_keep[place]) | b.t->wrap_set[place];
    const unsigned k = static_cast<unsigned>(b.px[a.p]) & 15;
    b.px[a.p] = b.entries[k].paint;
    a.s += b.turn_only[place][k];
    return;
  }
  const std::uint32_t next = a.p + static_cast<std::uint32_t>(b.t->index[place]);
  const unsigned k = static_cast<unsigned>(b.px[next]) & 15;
  b.px[next] = b.entries[k].paint;
  a.p = next;
  a.s += b.step[place][k];
}

// A turmite: the state and the colour number pick the entry; its turn picks the change.
[[gnu::always_inline]] inline void StateStep(FastAnt& a, std::uint8_t& state, const BlockView& b) {
  const unsigned place = static_cast<unsigned>(a.s) & 63;
  std::uint32_t at;
  const std::uint64_t(*change)[16];
  if (((a.s >> place) & kLaneMask) == 0) [[unlikely]] {
    a.p += static_cast<std::uint32_t>(b.t->wrap_index[place]);
    a.s = (a.s & b.t->wrap_keep[place]) | b.t->wrap_set[place];
    at = a.p;
    change = b.turn_only;
  } else {
    at = a.p + static_cast<std::uint32_t>(b.t->index[place]);
    a.p = at;
    change = b.step;
  }
  const FamilyRule::Entry& e = b.entries[state * 16u + (static_cast<unsigned>(b.px[at]) & 15)];
  b.px[at] = e.paint;
  a.s += change[place][e.turn];
  state = e.next;
}

}  // namespace

void StepRuleOne(AntState& a, std::uint8_t& state, const Rule& rule, const StepBounds& b,
                 Surface& px) {
  const int d = static_cast<int>(a.dir);
  if (!WrapAhead(a, b)) MoveOn(a, b);
  const int k = px.Contains(a.x, a.y) ? RuleColorNumber(px.Read(a.x, a.y)) : 0;
  const RuleEntry& e = rule.table[state][k < rule.colors ? k : 0];
  px.Write(a.x, a.y, RuleColor(e.write));
  a.dir = kFromQuarters[(kQuarters[d] + static_cast<int>(e.turn)) & 3];
  state = e.next;
}

FamilyRule::FamilyRule(Rule rule) : rule_(std::move(rule)) {
  for (int s = 0; s < kMostRuleStates; ++s) {
    for (int k = 0; k < 16; ++k) {
      // A number past the rule's colours is never painted; it reads as colour 0 would.
      const RuleEntry& e = rule_.table[s < rule_.states ? s : 0][k < rule_.colors ? k : 0];
      entries_[s * 16 + k] = {RuleColor(e.write), static_cast<std::uint8_t>(e.turn), e.next};
    }
  }
}

void FamilyRule::Reset(int count) {
  states_.assign(static_cast<std::size_t>(count), 0);
}

void FamilyRule::RunFast(FastAnt* ants, int count, const Tables& tables, Color* pixels,
                         std::int64_t generations) {
  if (states_.size() < static_cast<std::size_t>(count)) states_.resize(count, 0);
  BlockView b{pixels, &tables, entries_, {}, {}};
  const bool plain = rule_.states == 1;
  for (int heading = 0; heading < 4; ++heading) {
    const int place = GenerationEngine::Place(heading);
    for (int k = 0; k < 16; ++k) {
      // Without states, by colour number; with states, by the turn's quarters.
      const int quarters = plain ? entries_[k].turn : k & 3;
      b.turn_only[place][k] = tables.quarter[place][quarters];
      b.step[place][k] = tables.move[place] + tables.quarter[place][quarters];
    }
  }
  std::uint8_t* const states = states_.data();
  for (std::int64_t g = 0; g < generations; ++g) {
    if (plain) {
      for (int i = 0; i < count; ++i)
        PlainStep(ants[i], b);
    } else {
      for (int i = 0; i < count; ++i)
        StateStep(ants[i], states[i], b);
    }
  }
}

void FamilyRule::RunChecked(ColonyRecord& r, Surface& s, std::int64_t generations) {
  if (states_.size() < static_cast<std::size_t>(r.NumAnts)) states_.resize(r.NumAnts, 0);
  const StepBounds bounds = BoundsOf(r);
  StepRecordAnts(r, generations, [&](AntState& a, int i) {
    StepRuleOne(a, states_[static_cast<std::size_t>(i - 1)], rule_, bounds, s);
  });
}

}  // namespace zorlan
