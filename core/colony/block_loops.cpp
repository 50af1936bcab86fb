// The block loops as any processor of the build's kind runs them.
#include "core/colony/block_loops.h"

namespace zorlan::fast_form {

void RunBlockBaseline(Ants& ants, Block& b, std::int64_t generations) {
  RunBlockWith(ants, b, generations);
}

}  // namespace zorlan::fast_form
