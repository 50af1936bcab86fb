// Writes a surface as a binary PPM, and hashes pictures for the golden tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/shell/surface.h"

namespace zorlan {

inline bool WritePpm(const Surface& s, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", s.width(), s.height());
  std::string row(static_cast<std::size_t>(s.width()) * 3, '\0');
  for (int y = 0; y < s.height(); ++y) {
    const Color* p = s.row(y);
    for (int x = 0; x < s.width(); ++x) {
      row[3 * x] = static_cast<char>((p[x] >> 16) & 0xFF);
      row[3 * x + 1] = static_cast<char>((p[x] >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<char>(p[x] & 0xFF);
    }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  return std::fclose(f) == 0;
}

// FNV-1a over the pixels and the size: a stable fingerprint of a picture.
inline std::uint64_t PictureHash(const Surface& s) {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  mix(static_cast<std::uint32_t>(s.width()));
  mix(static_cast<std::uint32_t>(s.height()));
  for (Color c : s.pixels())
    mix(static_cast<std::uint32_t>(c));
  return h;
}

}  // namespace zorlan
