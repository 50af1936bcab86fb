// Animations of a run: an animated GIF in the program's 16 colours (so that every frame is the
// picture exactly), written carefully (CarefulFile): only a whole GIF is ever put in place.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/picture/surface.h"
#include "files/careful_file.h"

struct GifFileType;

namespace zorlan {

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  // A file not finished is removed.
  ~GifWriter();

  // Where the GIF will go; what is there now is remembered (CarefulFile).
  void Plan(const std::string& path);
  // The 16 colours its frames hold (before Start): the program's palette unless set.
  void SetPalette(const std::array<Color, 16>& palette) { palette_ = palette; }
  // Begins the planned path (or `path`, planned now) for frames of `width` x `height`, each
  // shown `delay_ms` (rounded to the hundredths of a second a GIF counts in), looping for ever.
  // False, and why, on failure.
  bool Start(int width, int height, int delay_ms, std::string* error);
  bool Start(const std::string& path, int width, int height, int delay_ms, std::string* error);
  // The surface as the next frame; it must be the size given to Start and hold only palette
  // colours.
  bool AddFrame(const Surface& s, std::string* error);
  // Completes the file and puts it in place. A GIF without a frame is not one any reader opens:
  // that is a failure.
  bool Finish(std::string* error);
  // Drops the file.
  void Abandon();
  // Puts the file, once finished, at `path` in the same folder instead (a new name, known only
  // at the end); false where it cannot.
  bool Rename(const std::string& path) { return file_ && file_->Retarget(path); }
  int frames() const { return frames_; }
  bool to_standard_output() const { return file_ && file_->is_standard_output(); }

 private:
  std::string Failure(int code) const;

  std::array<Color, 16> palette_ = std::to_array(kPalette);
  GifFileType* gif_ = nullptr;
  std::unique_ptr<CarefulFile> file_;
  int width_ = 0, height_ = 0, delay_cs_ = 0, frames_ = 0;
};

}  // namespace zorlan
