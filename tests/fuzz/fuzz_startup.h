// One fuzz input: the argument text through the number rules and the whole start-up and
// the first generations on the in-memory window. Any crash, sanitizer report or hang is a fault;
// a clean end or a reported run-time error is not.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorlan {
void FuzzStartup(const std::uint8_t* data, std::size_t size);
}
