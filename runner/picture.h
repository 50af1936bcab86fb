// Pictures of a surface: binary PPM and PNG files, and a hash for the golden tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/picture/surface.h"

namespace zorlan {

bool WritePpm(const Surface& s, const std::string& path);
// 8-bit RGB, the same pixels as the PPM.
bool WritePng(const Surface& s, const std::string& path);
// Reads an 8-bit RGB or RGBA PNG back as 0xRRGGBB colours; false if it cannot.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<Color>* pixels);

// Where to write `path` first: a regular file (or a new one) under a temporary name beside it,
// so that a failed write leaves no partial file; anything else (a device, a pipe) in place.
std::string FirstWritePath(const std::string& path);
// Puts what was written at `first` in place at `path` (nothing to do where they are the same);
// on failure removes it and says why.
bool PutInPlace(const std::string& first, const std::string& path, std::string* error);
// Removes what was written at `first`, unless that is `path` itself (a device is never removed).
void DropFirstWrite(const std::string& first, const std::string& path);
// Writes `path` through `write`, which writes the path it is given and says whether that
// worked; then renames the temporary file into place. False, and why, on failure.
bool WriteWholeFile(const std::string& path, const std::function<bool(const std::string&)>& write,
                    std::string* error);

// FNV-1a over the pixels and the size: a stable fingerprint of a picture.
std::uint64_t PictureHash(const Surface& s);

}  // namespace zorlan
