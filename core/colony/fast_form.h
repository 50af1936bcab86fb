// The generation engine's fast form, shared by its block loops (block_loops.h, compiled once for
// each set of processor features the engine can choose from at run time) and nothing else.
//
// An ant is a word of its distances to the four bounds in 14-bit lanes (north, east, south,
// west) at bits 6, 20, 34 and 48 with, in the low 6 bits, the place of the lane ahead, which is
// also its heading; its pixel's index; and what else its step needs. The bound test is a shift
// and a mask; tables by that place give a move's index change, and the word's change for a move
// and a turn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/colony/engine.h"
#include "core/picture/color.h"

namespace zorlan::fast_form {

constexpr int kLaneBits = 14;
constexpr std::uint64_t kLaneMask = (1u << kLaneBits) - 1;
// The place of the lane of heading `heading` (clockwise: N 0, E 1, S 2, W 3). The four places'
// low four bits (6, 4, 2, 0) differ, so a vector of places picks from a table in one register.
constexpr int Place(int heading) {
  return 6 + kLaneBits * heading;
}

// Which step the ants take.
enum class Policy : std::uint8_t {
  kTwoColour,    // the program's: flip between background and the ant's colour
  kColourTable,  // a rule without states: the colour number picks paint and turn
  kStateTable,   // a turmite: the state and the colour number pick them
};
// How many turn indices a step of each can give: the program's rule 0 (left, on background)
// and 1 (right); a rule without states, the colour number; a turmite, its turn in quarters.
constexpr int TurnIndices(Policy policy) {
  return policy == Policy::kTwoColour ? 2 : policy == Policy::kColourTable ? 16 : 4;
}

// Where the word's change for the lane ahead at `place` and turn index `turn` lies in the tables:
// by place, then turn (for the program's rule one address computation, place times 2 plus the
// turn); a turmite's by turn, then place, so that its entry can hold its turn already times 64
// and the place is one add away.
constexpr std::size_t ChangeAt(Policy policy, std::size_t place, unsigned turn) {
  return policy == Policy::kStateTable ? turn * 64 + place
                                       : place * static_cast<unsigned>(TurnIndices(policy)) + turn;
}

// By the place of the lane ahead.
struct Tables {
  std::int64_t index[64];                     // a move's index change
  std::int32_t wrap_index[64];                // the jump to the opposite bound's
  std::uint64_t wrap_keep[64], wrap_set[64];  // the lanes the jump keeps, and sets
  // The word's change for a move and a turn, and for a turn alone after a jump, at ChangeAt.
  std::uint64_t change[64 * 16];
  std::uint64_t turn_only[64 * 16];
  // The program's rule's changes again, by turn, then place: two rows, of which one comparison
  // picks one while it picks the paint.
  std::uint64_t left[64], right[64];
  // A table rule's entries, by state times 16 plus colour number.
  StepTable::Entry entries[StepTable::kMostStates * 16];
  // A turmite's, by state times 256 plus the pixel's low byte (whose low four bits are the
  // colour number): the step reads that byte alone, with nothing to mask.
  struct TurmiteEntry {
    Color paint;
    std::uint16_t next;  // the next state times 256
    std::uint8_t turn;   // times 64, where its changes start (ChangeAt)
  };
  TurmiteEntry turmite[StepTable::kMostStates * 256];
};
constexpr unsigned kTurmiteRow = 256;

// 16 bytes, so that one base register reaches every field of every ant, and four ants fill a
// 512-bit vector.
struct FastAnt {
  std::uint64_t s;
  std::uint32_t p;
  // The program's ant: its colour. A turmite: its state times 256, its row of the table.
  std::uint32_t extra;
};
static_assert(sizeof(FastAnt) == 16);

// The ants in the record's order.
struct Ants {
  FastAnt* at;
  int count;
};

// One block: what every step needs, held in locals while it runs.
struct Block {
  Color* px;
  std::uint32_t* log;  // with a circle kept: the writes in its rows (the program's rule only)
  std::size_t log_n;
  std::uint32_t log_lo, log_len;
  Color background;
  const Tables* tables;
  Policy policy;
  Color probe;  // the colour the last step that looked at a pixel saw (the program's rule)
  // Many ants of the program's rule over a long block: room for the picture as one byte a
  // pixel, where the block is long enough to repay the two copies (else null), and the number
  // of pixels in the memory.
  std::uint8_t* bytes;
  std::size_t pixel_count;
};

// A block of generations of every ant, by each set of features. The vector lanes take the
// program's rule only; they return false for anything else, which the caller then runs itself.
void RunBlockBaseline(Ants& ants, Block& b, std::int64_t generations);
void RunBlockBmi2(Ants& ants, Block& b, std::int64_t generations);
bool RunBlockLanes(Ants& ants, Block& b, std::int64_t generations);

}  // namespace zorlan::fast_form
