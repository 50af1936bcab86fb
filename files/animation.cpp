// The animated GIF, through giflib.
#include "files/animation.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zorlan {

namespace {

// Writes an animated GIF with giflib into a CarefulFile, so an unfinished GIF never replaces what
// is at the path. Plan creates the CarefulFile. Start opens it, hands giflib a duplicate
// descriptor, and writes the screen descriptor, the 16-colour map and the loop block. AddFrame
// then writes a delay block and an image for each surface, turning every pixel into its palette
// index. Finish closes giflib's handle and commits the file. Failures in Start and Finish call
// Abandon, and so does the destructor.
std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "error " + std::to_string(code);
}

// The palette index of a colour; -1 for none.
int PaletteIndex(const std::array<Color, 16>& palette, Color c, int& last) {
  // The previous match is checked first, so a run of one colour costs one comparison per pixel.
  if (palette[last] == c) return last;
  for (int i = 0; i < 16; ++i) {
    if (palette[i] == c) return last = i;
  }
  return -1;
}

}  // namespace

// After a successful Finish the CarefulFile holds no temporary name, so this removes nothing.
GifWriter::~GifWriter() {
  Abandon();
}

void GifWriter::Abandon() {
  if (gif_ != nullptr) {
    int code = 0;
    // The close result is ignored because the file is being dropped anyway.
    EGifCloseFile(gif_, &code);
    gif_ = nullptr;
  }
  if (file_) file_->Abandon();
}

std::string GifWriter::Failure(int code) const {
  // giflib says only that a write failed; the system says why.
  const bool io = code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_CLOSE_FAILED ||
                  code == E_GIF_ERR_OPEN_FAILED;
  return "cannot write " + file_->path() + ": " +
         (io && errno != 0 ? std::strerror(errno) : GifError(code));
}

void GifWriter::Plan(const std::string& path) {
  Abandon();
  file_ = std::make_unique<CarefulFile>(path, CarefulFile::Mode::kReplace);
}

bool GifWriter::Start(const std::string& path, int width, int height, int delay_ms,
                      std::string* error) {
  Plan(path);
  return Start(width, height, delay_ms, error);
}

bool GifWriter::Start(int width, int height, int delay_ms, std::string* error) {
  // Closes any GIF in progress; file_ itself is kept and is opened below.
  Abandon();
  if (!file_) {
    *error = "no GIF planned";
    return false;
  }
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
    *error = "a GIF frame must be 1 to 65,535 pixels a side, not " + std::to_string(width) + "x" +
             std::to_string(height);
    return false;
  }
  width_ = width;
  height_ = height;
  // Rounds to the nearest hundredth of a second: 100 ms gives 10, 34 ms gives 3, 35 ms gives 4.
  delay_cs_ = (delay_ms + 5) / 10;
  frames_ = 0;
  if (!file_->Open(error)) return false;
  // giflib closes the descriptor it is given; the careful file keeps its own to flush and
  // put in place.
  const int copy = DuplicateDescriptor(file_->fd());
  // Preset so that a failed duplicate is reported as an open failure.
  int code = E_GIF_ERR_OPEN_FAILED;
  errno = 0;
  if (copy < 0 || (gif_ = EGifOpenFileHandle(copy, &code)) == nullptr) {
    *error = Failure(code);
    if (copy >= 0) CloseDescriptor(copy);
    Abandon();
    return false;
  }
  GifColorType colors[16];
  for (int i = 0; i < 16; ++i) {
    // Bits 16-23, 8-15 and 0-7 of each colour become red, green and blue.
    colors[i] = {static_cast<GifByteType>(palette_[i] >> 16 & 0xFF),
                 static_cast<GifByteType>(palette_[i] >> 8 & 0xFF),
                 static_cast<GifByteType>(palette_[i] & 0xFF)};
  }
  ColorMapObject* map = GifMakeMapObject(16, colors);
  // true selects GIF89, which the extension blocks written below need.
  EGifSetGifVersion(gif_, true);
  // 4 bits of colour resolution for 16 colours, and background index 0.
  const bool ok = map != nullptr && EGifPutScreenDesc(gif_, width, height, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Loop for ever (the NETSCAPE2.0 application block).
  static const GifByteType kLoop[3] = {1, 0, 0};
  if (!ok || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK) {
    *error = Failure(gif_->Error);
    Abandon();
    return false;
  }
  return true;
}

bool GifWriter::AddFrame(const Surface& s, std::string* error) {
  if (gif_ == nullptr) {
    *error = "no GIF started";
    return false;
  }
  if (s.width() != width_ || s.height() != height_) {
    *error = "a frame of another size";
    return false;
  }
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
  gcb.DelayTime = delay_cs_;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  errno = 0;
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK ||
      EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) != GIF_OK) {
    *error = Failure(gif_->Error);
    return false;
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(width_));
  int last = 0;
  for (int y = 0; y < height_; ++y) {
    const Color* row = s.row(y);
    for (int x = 0; x < width_; ++x) {
      const int index = PaletteIndex(palette_, row[x], last);
      // A colour outside the palette stops the frame midway, and frames_ is not counted.
      if (index < 0) {
        *error = "a pixel outside the palette";
        return false;
      }
      line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(index);
    }
    if (EGifPutLine(gif_, line.data(), width_) != GIF_OK) {
      *error = Failure(gif_->Error);
      return false;
    }
  }
  ++frames_;
  return true;
}

bool GifWriter::Finish(std::string* error) {
  if (gif_ == nullptr) {
    *error = "no GIF started";
    return false;
  }
  if (frames_ == 0) {
    *error = "the run made no frame, so no GIF was written";
    Abandon();
    return false;
  }
  int code = 0;
  errno = 0;
  const int closed = EGifCloseFile(gif_, &code);
  // Cleared whatever the result, so the Abandon below does not close the handle a second time.
  gif_ = nullptr;
  if (closed != GIF_OK) {
    *error = Failure(code);
    Abandon();
    return false;
  }
  // Commit flushes, closes and puts the file in place, or removes it and says why.
  return file_->Commit(error);
}

}  // namespace zorlan
