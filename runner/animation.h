// Animations of a run: an animated GIF in the program's 16 colours (so that every frame is the
// picture exactly), written under a temporary name and renamed into place once complete.
#pragma once

#include <string>

#include "core/picture/surface.h"

struct GifFileType;

namespace zorlan {

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  // A file not finished is removed.
  ~GifWriter();

  // Begins `path` for frames of `width` x `height`, each shown `delay_ms` (rounded to the
  // hundredths of a second a GIF counts in), looping for ever. False, and why, on failure.
  bool Start(const std::string& path, int width, int height, int delay_ms, std::string* error);
  // The surface as the next frame; it must be the size given to Start and hold only palette
  // colours.
  bool AddFrame(const Surface& s, std::string* error);
  // Completes the file and puts it in place.
  bool Finish(std::string* error);
  int frames() const { return frames_; }

 private:
  void Abandon();

  GifFileType* gif_ = nullptr;
  std::string path_, temp_path_;
  int width_ = 0, height_ = 0, delay_cs_ = 0, frames_ = 0;
};

}  // namespace zorlan
