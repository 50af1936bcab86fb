// The block loops again, built for processors with BMI2 (chosen at run time): the bound test's
// shift by the place of the lane ahead becomes one instruction.
#include "core/colony/block_loops.h"

namespace zorlan::fast_form {

void RunBlockBmi2(Ants& ants, Block& b, std::int64_t generations) {
  RunBlockWith(ants, b, generations);
}

}  // namespace zorlan::fast_form
