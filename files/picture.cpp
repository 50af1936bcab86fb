// PPM and PNG files (through libpng) of a surface.
#include "files/picture.h"

#include "files/careful_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zorlan {

namespace {

// Splits each packed colour into three bytes: red from bits 16 to 23, green from 8 to 15, blue
// from 0 to 7. Anything above bit 23 is dropped. For 0x123456 the row gets 0x12, 0x34, 0x56.
std::vector<unsigned char> RgbRow(const Surface& s, int y) {
  std::vector<unsigned char> row(static_cast<std::size_t>(s.width()) * 3);
  const Color* p = s.row(y);
  for (int x = 0; x < s.width(); ++x) {
    row[3 * x] = static_cast<unsigned char>((p[x] >> 16) & 0xFF);
    row[3 * x + 1] = static_cast<unsigned char>((p[x] >> 8) & 0xFF);
    row[3 * x + 2] = static_cast<unsigned char>(p[x] & 0xFF);
  }
  return row;
}

}  // namespace

bool WritePpm(const Surface& s, std::FILE* out, std::string* why) {
  // The binary PPM header is the magic, then width and height, then the largest sample value. The
  // rows follow top to bottom with no padding between them.
  if (std::fprintf(out, "P6\n%d %d\n255\n", s.width(), s.height()) < 0) {
    *why = ErrnoReason(errno);
    return false;
  }
  for (int y = 0; y < s.height(); ++y) {
    const std::vector<unsigned char> row = RgbRow(s, y);
    // A short count means the stream failed, so errno then carries the cause.
    if (std::fwrite(row.data(), 1, row.size(), out) != row.size()) {
      *why = ErrnoReason(errno);
      return false;
    }
  }
  return true;
}

bool WritePng(const Surface& s, std::FILE* out, std::string* why) {
  // libpng's simplified writer takes the whole image at once, so the rows are gathered into one
  // buffer. The row stride of 0 below lets libpng work it out from the width and format.
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(s.width()) * s.height() * 3);
  for (int y = 0; y < s.height(); ++y) {
    const std::vector<unsigned char> row = RgbRow(s, y);
    rgb.insert(rgb.end(), row.begin(), row.end());
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width());
  image.height = static_cast<png_uint_32>(s.height());
  image.format = PNG_FORMAT_RGB;
  // Cleared so that any errno seen after a failed write came from this write.
  errno = 0;
  if (png_image_write_to_stdio(&image, out, 0, rgb.data(), 0, nullptr) != 0) return true;
  const int saved = errno;
  // A failed write says so in errno; libpng's own message tells anything else.
  *why = std::ferror(out) != 0 && saved != 0 ? std::strerror(saved)
         : image.message[0] != '\0'          ? std::string("libpng: ") + image.message
                                             : ErrnoReason(saved);
  png_image_free(&image);
  return false;
}

// The reason gathered in `error` stays here: callers learn only whether the file was written. An
// existing target is replaced.
bool WritePpm(const Surface& s, const std::string& path) {
  std::string error;
  return WriteWholeFile(
      path, [&](std::FILE* out, std::string* why) { return WritePpm(s, out, why); }, &error);
}

bool WritePng(const Surface& s, const std::string& path) {
  std::string error;
  return WriteWholeFile(
      path, [&](std::FILE* out, std::string* why) { return WritePng(s, out, why); }, &error);
}

bool ReadPng(const std::string& path, int* width, int* height, std::vector<Color>* pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  // The format is set after the header is read, so libpng converts to three bytes per pixel.
  // PNG_IMAGE_SIZE then gives width times height times 3.
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return true;
}

std::uint64_t PictureHash(const Surface& s) {
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  // The size is mixed in before the pixels, so the same pixels laid out as 2x3 and as 3x2 hash
  // differently. Each value goes in as four bytes, lowest first.
  mix(static_cast<std::uint32_t>(s.width()));
  mix(static_cast<std::uint32_t>(s.height()));
  for (Color c : s.pixels())
    mix(static_cast<std::uint32_t>(c));
  return h;
}

}  // namespace zorlan
