// The engine's block loops, one template over the step a rule takes: the rule supplies what an
// ant does with the pixel it enters (paint and turn index); the loops own the lanes, the jump
// at a bound and the log. Included once by each file that builds them for a set of processor
// features, so everything here has internal linkage: no copy built for one processor may stand
// in for another's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#if defined(__BMI2__)
#include <immintrin.h>
#endif

#include "core/colony/fast_form.h"

namespace zorlan::fast_form {
namespace {

// The program's step: background becomes the ant's colour and the ant turns left; anything
// else becomes background and it turns right. At a bound it paints without looking.
struct TwoColour {
  static constexpr bool kKeepsProbe = true, kLooksAfterJump = false, kLogs = true,
                        kChangesExtra = false;
  static std::size_t ChangeAt(std::size_t place, unsigned turn) {
    return fast_form::ChangeAt(Policy::kTwoColour, place, turn);
  }
  Color background;
  [[gnu::always_inline]] Color Enter(Color seen, std::uint32_t& color, unsigned& turn) const {
    const bool occupied = seen != background;
    // An index, not a choice: a branch here would fail half the time.
    turn = occupied;
    return occupied ? background : static_cast<Color>(color);
  }
};

// The program's rule on the picture as one byte a pixel (ByteCodes): background is 0, and the
// ant's colour is its code while the block runs.
struct TwoColourBytes {
  static constexpr bool kKeepsProbe = false, kLooksAfterJump = false, kLogs = false,
                        kChangesExtra = false;
  static std::size_t ChangeAt(std::size_t place, unsigned turn) {
    return TwoColour::ChangeAt(place, turn);
  }
  [[gnu::always_inline]] Color Enter(std::uint8_t seen, std::uint32_t& code, unsigned& turn) const {
    const bool occupied = seen != 0;
    turn = occupied;
    return occupied ? 0 : code;
  }
};

// A rule without states: the colour number is the turn index.
struct ColourTable {
  static constexpr bool kKeepsProbe = false, kLooksAfterJump = true, kLogs = false,
                        kChangesExtra = false;
  static std::size_t ChangeAt(std::size_t place, unsigned turn) {
    return fast_form::ChangeAt(Policy::kColourTable, place, turn);
  }
  const StepTable::Entry* entries;
  [[gnu::always_inline]] Color Enter(Color seen, std::uint32_t&, unsigned& turn) const {
    turn = seen & 15;
    return entries[turn].paint;
  }
};

// A turmite: the state and the pixel's low byte pick the entry; the turn in quarters is the
// index. Its state is kept times 256, so the pick is one add.
struct StateTable {
  static constexpr bool kKeepsProbe = false, kLooksAfterJump = true, kLogs = false,
                        kChangesExtra = true;
  // Its entries hold the turn times 64 already.
  static std::size_t ChangeAt(std::size_t place, unsigned turn) { return turn + place; }
  const Tables::TurmiteEntry* entries;
  [[gnu::always_inline]] Color Enter(Color seen, std::uint32_t& row, unsigned& turn) const {
    // In 64 bits, so that the index needs no widening.
    const Tables::TurmiteEntry& e =
        entries[std::size_t{row} + (static_cast<std::uint32_t>(seen) & 0xFFu)];
    row = e.next;
    turn = e.turn;
    return e.paint;
  }
};

// The place of the lane ahead, the word's low 6 bits: where the processor has BMI2, one
// instruction that leaves the word as it is (a copy and a mask take two).
[[gnu::always_inline]] inline std::size_t PlaceOf(std::uint64_t s) {
#if defined(__BMI2__)
  return _bzhi_u64(s, 6);
#else
  return s & 63;
#endif
}

// The pixels a rule's steps read and paint.
template <class Rule>
[[gnu::always_inline]] inline auto* PixelsOf(const Block& b) {
  if constexpr (std::is_same_v<Rule, TwoColourBytes>) {
    return b.bytes;
  } else {
    return b.px;
  }
}

template <bool kLog, class Pixel>
[[gnu::always_inline]] inline void Paint(Block& b, Pixel* px, std::int64_t index, Color c) {
  px[index] = static_cast<Pixel>(c);
  if constexpr (kLog) {
    // With a circle kept: an unconditional store and a counted one keep the writes in its rows.
    const std::uint32_t in_rows = static_cast<std::uint32_t>(index) - b.log_lo;
    b.log[b.log_n] = in_rows;
    b.log_n += in_rows < b.log_len;
  }
}

// A pixel's index in 64 bits, read as signed: an index is below 2^30 (a memory's sides are
// 16-bit coordinates), and a logged loop counts them from the circle's first row, so that some
// are negative there.
[[gnu::always_inline]] inline std::int64_t IndexOf(std::uint32_t p) {
  return static_cast<std::int32_t>(p);
}

// Always inlined: in the generations that keep the probe the compiler would otherwise call it.
template <class Rule, bool kLog, bool kProbe>
[[gnu::always_inline]] inline void FastStep(FastAnt& a, const Rule rule, Block& b, Color& probe) {
  const Tables& t = *b.tables;
  std::uint64_t& s = a.s;
  std::uint32_t& p = a.p;
  // Read whatever the step takes: read only where it is used, the colour is read on one side
  // of a branch on the pixel, which fails half the time.
  std::uint32_t extra = a.extra;
  auto* const px = PixelsOf<Rule>(b);
  const std::size_t place = PlaceOf(s);
  if (((s >> place) & kLaneMask) == 0) [[unlikely]] {
    // The jump to the opposite bound.
    p += static_cast<std::uint32_t>(t.wrap_index[place]);
    s = (s & t.wrap_keep[place]) | t.wrap_set[place];
    if constexpr (Rule::kLooksAfterJump) {
      unsigned turn;
      Paint<kLog>(b, px, IndexOf(p), rule.Enter(px[IndexOf(p)], extra, turn));
      a.extra = extra;
      s += t.turn_only[Rule::ChangeAt(place, turn)];
    } else {
      Paint<kLog>(b, px, IndexOf(p), extra);  // the program's rule: its colour
    }
    return;
  }
  // In 64 bits, so that the pixel's address needs no copy widened from 32.
  const std::int64_t next = IndexOf(p) + t.index[place];
#if defined(__x86_64__) && defined(__GNUC__)
  // The program's rule: one comparison picks both the paint and the row of the word's change,
  // by two conditional moves. Left to itself the compiler makes the row a branch on the pixel
  // (wrong half the time) or an index made from the comparison, three instructions more on the
  // path from one step of an ant to its next: this way 13 ants run 1.18 times as fast
  // (alternating medians). Not with a circle's log, where the two rows' registers would spill.
  // The same on the picture as bytes, whose background is 0.
  constexpr bool kFlips = std::is_same_v<Rule, TwoColour> || std::is_same_v<Rule, TwoColourBytes>;
  if constexpr (kFlips && !kProbe && !kLog) {
    Color paint = static_cast<Color>(extra);
    const std::uint64_t* row = t.left;
    if constexpr (std::is_same_v<Rule, TwoColour>) {
      asm("cmpl %[bg], %[seen]\n\t"
          "cmovne %[bg], %[paint]\n\t"
          "cmovne %[right], %[row]"
          : [paint] "+r"(paint), [row] "+r"(row)
          : [seen] "m"(px[next]), [bg] "r"(rule.background), [right] "r"(t.right)
          : "cc");
    } else {
      asm("cmpb $0, %[seen]\n\t"
          "cmovne %[zero], %[paint]\n\t"
          "cmovne %[right], %[row]"
          : [paint] "+r"(paint), [row] "+r"(row)
          : [seen] "m"(px[next]), [zero] "r"(0u), [right] "r"(t.right)
          : "cc");
    }
    Paint<kLog>(b, px, next, paint);
    p = static_cast<std::uint32_t>(next);
    s += row[place];
    return;
  }
#endif
  const auto seen = px[next];
  if constexpr (kProbe) {
    probe = seen;
    // Keeps the compiler from tracking, ant by ant, whether this step or a later one set the
    // probe last (it spends a flag store per step on that): one register move is cheaper.
    asm("" : "+r"(probe));
  }
  unsigned turn;
  Paint<kLog>(b, px, next, rule.Enter(seen, extra, turn));
  if constexpr (Rule::kChangesExtra) a.extra = extra;
  p = static_cast<std::uint32_t>(next);
  s += t.change[Rule::ChangeAt(place, turn)];
}

// How far ahead the pass asks the memory for an ant's next cell. With thousands of ants
// spread over a screen that does not fit in the cache, each step waits for its pixel; asking
// early lets many such waits overlap. With few ants everything is cached and asking costs.
constexpr int kPrefetchAhead = 64;
constexpr int kPrefetchFromAnts = 2048;

// The probe is the colour the last step that looked at a pixel saw. Where both bounds' spans
// are at least 1, every ant looks at least once in any two generations in a row (a step that
// jumps lands where the next one cannot), so only the last two generations need to keep it.
constexpr std::int64_t kProbedGenerations = 2;

template <class Rule, bool kLog, bool kProbe>
void RunManyGenerations(const Rule rule, Ants& a, Block& board, std::int64_t generations) {
  FastAnt* __restrict ants = a.at;
  const int count = a.count;
  const bool prefetch = count >= kPrefetchFromAnts;
  // A byte's store may alias anything in memory: on bytes the block is a local copy, or its
  // pointers would be read again after every step. (On pixels a copy holds more in registers
  // than the circle's loop has, and costs it.)
  constexpr bool kOnBytes = std::is_same_v<Rule, TwoColourBytes>;
  Block copy = board;
  Block& b = kOnBytes ? copy : board;
  Color probe = b.probe;
  for (std::int64_t g = 0; g < generations; ++g) {
    int i = 0;
    if (prefetch) {
      for (; i < count - kPrefetchAhead; ++i) {
        const FastAnt& later = ants[i + kPrefetchAhead];
        __builtin_prefetch(PixelsOf<Rule>(b) + (later.p + static_cast<std::uint32_t>(
                                                              b.tables->index[later.s & 63])),
                           1);
        FastStep<Rule, kLog, kProbe>(ants[i], rule, b, probe);
      }
    }
    for (; i < count; ++i)
      FastStep<Rule, kLog, kProbe>(ants[i], rule, b, probe);
  }
  b.probe = probe;
  if constexpr (kOnBytes) board = copy;
}

// Few ants: the count is known when compiling, so a generation unrolls. Most ants stay where
// they lie (a copy of all in locals would not fit the registers, and its spills cost more);
// the last three live in locals for the whole block, which saves each its loads and stores a
// step (measured: 13 ants about 6 % faster, 15 about 2.5 %; a fourth spills more than it saves).
constexpr int kAntsInLocals = 3;

template <class Rule, int kCount, bool kLog, int... kLocal>
void RunFixedGenerations(const Rule rule, Ants& a, Block& board, std::int64_t generations,
                         std::integer_sequence<int, kLocal...>) {
  constexpr int kInMemory = kCount - static_cast<int>(sizeof...(kLocal));
  FastAnt* __restrict ants = a.at;
  Block b = board;
  [[maybe_unused]] const std::uint32_t lo = b.log_lo;
  if constexpr (kLog) {
    // Indices counted from the circle's first row: a write's place in the rows is its index.
    b.px += lo;
    b.log_lo = 0;
    for (int i = 0; i < kCount; ++i)
      ants[i].p -= lo;
  }
  Color unused = 0;
  [[maybe_unused]] FastAnt local[sizeof...(kLocal) + 1];
  ((local[kLocal] = ants[kInMemory + kLocal]), ...);
  for (std::int64_t g = 0; g < generations; ++g) {
#pragma GCC unroll 16
    for (int i = 0; i < kInMemory; ++i)
      FastStep<Rule, kLog, false>(ants[i], rule, b, unused);
    (FastStep<Rule, kLog, false>(local[kLocal], rule, b, unused), ...);
  }
  ((ants[kInMemory + kLocal] = local[kLocal]), ...);
  if constexpr (kLog) {
    for (int i = 0; i < kCount; ++i)
      ants[i].p += lo;
    board.log_n = b.log_n;
  } else {
    board = b;
  }
}

// The generations that need not keep the probe, then those that must, through `unprobed`.
template <class Rule, bool kLog, class Unprobed>
void RunProbedLast(const Rule& rule, Ants& a, Block& b, std::int64_t generations,
                   Unprobed unprobed) {
  if constexpr (!Rule::kKeepsProbe) {
    unprobed(generations);
  } else {
    const std::int64_t first = std::max<std::int64_t>(generations - kProbedGenerations, 0);
    unprobed(first);
    // The last two generations take the general loop: a probed copy of each fixed loop would
    // double its code for a few per cent of a block.
    RunManyGenerations<Rule, kLog, true>(rule, a, b, generations - first);
  }
}

template <class Rule, int kCount, bool kLog>
void RunFixed(const Rule& rule, Ants& a, Block& b, std::int64_t generations) {
  constexpr auto kLocal = std::make_integer_sequence<int, std::min(kAntsInLocals, kCount - 1)>{};
  RunProbedLast<Rule, kLog>(rule, a, b, generations, [&](std::int64_t g) {
    RunFixedGenerations<Rule, kCount, kLog>(rule, a, b, g, kLocal);
  });
}

// The program's colours as byte codes, for many ants: with thousands of ants every step waits
// for its pixel, and a picture of one byte a pixel is a quarter of the memory to wait for (on
// 1920x1080 it nearly fits a core's second-level cache). Background is 0; every colour an ant
// paints has a code of its own, so a step on bytes paints and turns exactly as on the pixels;
// any other colour is kOther, which no step paints, so those pixels keep their colour.
struct ByteCodes {
  static constexpr unsigned kSlotBits = 12, kSlots = 1u << kSlotBits;
  static constexpr std::uint8_t kOther = 255;
  Color colour[256];  // by code
  Color key[kSlots];
  std::uint8_t code[kSlots];
  std::uint32_t multiplier;

  unsigned Slot(Color v) const { return (v * multiplier) >> (32 - kSlotBits); }
  // No branch: a pixel's colour is either in its slot or has no code.
  std::uint8_t CodeOf(Color v) const {
    const unsigned s = Slot(v);
    return key[s] == v ? code[s] : kOther;
  }
  // A code for the background and for each ant's colour, each alone in its slot; false where
  // no multiplier tried parts them, or there are more colours than codes.
  bool Build(const Ants& a, Color background) {
    constexpr std::uint32_t kMultipliers[] = {0x9E3779B1u, 0x85EBCA6Bu, 0xC2B2AE35u,
                                              0x27D4EB2Fu, 0x165667B1u, 0xD3A2646Du};
    for (const std::uint32_t m : kMultipliers) {
      multiplier = m;
      std::fill(std::begin(code), std::end(code), kOther);
      unsigned codes = 0;
      const auto add = [&](Color v) {
        const unsigned s = Slot(v);
        if (code[s] != kOther) return key[s] == v;
        if (codes == kOther) return false;
        key[s] = v;
        code[s] = static_cast<std::uint8_t>(codes);
        colour[codes++] = v;
        return true;
      };
      bool parted = add(background);
      for (int i = 0; parted && i < a.count; ++i)
        parted = add(static_cast<Color>(a.at[i].extra));
      if (parted) return true;
    }
    return false;
  }
};

// Generations of many ants of the program's rule on the picture as bytes: the picture and the
// ants' colours go to codes, and back. False, with nothing done, where the colours have no codes.
inline bool RunManyAsBytes(Ants& a, Block& b, std::int64_t generations) {
  ByteCodes codes;
  if (!codes.Build(a, b.background)) return false;
  const std::size_t n = b.pixel_count;
  const Color* const from = b.px;
  std::uint8_t* const to = b.bytes;
  for (std::size_t i = 0; i < n; ++i)
    to[i] = codes.CodeOf(from[i]);
  for (int i = 0; i < a.count; ++i)
    a.at[i].extra = codes.CodeOf(static_cast<Color>(a.at[i].extra));
  RunManyGenerations<TwoColourBytes, false, false>(TwoColourBytes{}, a, b, generations);
  for (int i = 0; i < a.count; ++i)
    a.at[i].extra = static_cast<std::uint32_t>(codes.colour[a.at[i].extra]);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t c = to[i];
    if (c != ByteCodes::kOther) b.px[i] = codes.colour[c];
  }
  return true;
}

template <class Rule, bool kLog>
void RunMany(const Rule& rule, Ants& a, Block& b, std::int64_t generations) {
  RunProbedLast<Rule, kLog>(rule, a, b, generations, [&](std::int64_t g) {
    if constexpr (std::is_same_v<Rule, TwoColour> && !kLog) {
      if (b.bytes != nullptr && g > 0 && RunManyAsBytes(a, b, g)) return;
    }
    RunManyGenerations<Rule, kLog, false>(rule, a, b, g);
  });
}

// A loop of its own for each count up to 16 (measured: 5 to 12 ants run about 1.6 times as
// fast as in the general loop), and with a circle kept for the counts that draw one (15 and 16
// ants, the circle modes); everything else takes the general loop.
constexpr int kMaxFixed = 16, kMinLogged = 15;

template <class Rule>
using BlockRun = void (*)(const Rule&, Ants&, Block&, std::int64_t);
template <class Rule, int... kCounts>
constexpr auto MakeFixedRuns(std::integer_sequence<int, kCounts...>) {
  return std::array<BlockRun<Rule>, sizeof...(kCounts)>{RunFixed<Rule, kCounts + 1, false>...};
}

template <class Rule>
void RunRule(const Rule& rule, Ants& a, Block& b, std::int64_t generations) {
  static constexpr auto kFixedRuns =
      MakeFixedRuns<Rule>(std::make_integer_sequence<int, kMaxFixed>{});
  const int count = a.count;
  BlockRun<Rule> run = nullptr;
  if (b.log == nullptr) {
    run =
        count > kMaxFixed ? RunMany<Rule, false> : kFixedRuns[static_cast<std::size_t>(count - 1)];
  } else if constexpr (Rule::kLogs) {
    run = count == kMinLogged       ? RunFixed<Rule, kMinLogged, true>
          : count == kMinLogged + 1 ? RunFixed<Rule, kMinLogged + 1, true>
                                    : RunMany<Rule, true>;
  }
  if (run != nullptr) run(rule, a, b, generations);
}

// A block of the ants by the block's rule.
inline void RunBlockWith(Ants& a, Block& b, std::int64_t generations) {
  if (a.count <= 0 || generations <= 0) return;
  switch (b.policy) {
    case Policy::kTwoColour:
      RunRule(TwoColour{b.background}, a, b, generations);
      break;
    case Policy::kColourTable:
      RunRule(ColourTable{b.tables->entries}, a, b, generations);
      break;
    case Policy::kStateTable:
      RunRule(StateTable{b.tables->turmite}, a, b, generations);
      break;
  }
}

}  // namespace
}  // namespace zorlan::fast_form
