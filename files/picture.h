// Pictures of a surface: binary PPM and PNG files, and a hash for the golden tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/picture/surface.h"

namespace zorlan {

// Writes the picture to a stream; false on failure, with a reason in `why` (the system's, or
// libpng's where the stream itself had no error).
bool WritePpm(const Surface& s, std::FILE* out, std::string* why);
// 8-bit RGB, the same pixels as the PPM.
bool WritePng(const Surface& s, std::FILE* out, std::string* why);
// The same, to `path`, written carefully (CarefulFile).
bool WritePpm(const Surface& s, const std::string& path);
bool WritePng(const Surface& s, const std::string& path);
// Reads an 8-bit RGB or RGBA PNG back as 0xRRGGBB colours; false if it cannot.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<Color>* pixels);

// FNV-1a over the pixels and the size: a stable fingerprint of a picture.
std::uint64_t PictureHash(const Surface& s);

}  // namespace zorlan
