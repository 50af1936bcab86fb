// The icon is the 48-pixel PNG made from the project's SVG at build time, built into the
// program; without it the window manager shows a stock one.
#include "sdl_host/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>
#include <vector>

namespace zorlan {

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

void SetWindowIcon(SDL_Window* window) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPng_size)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // a window without its own icon still works
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace zorlan
