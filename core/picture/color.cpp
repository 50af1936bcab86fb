// The palette by index.
#include "core/picture/color.h"

#include <string>

#include "core/runtime/runtime_services.h"

namespace zorlan {

Color PaletteColor(int n) {
  if (n < 0 || n > 15) throw RunTimeError("invalid palette index " + std::to_string(n));
  return kPalette[n];
}

}  // namespace zorlan
