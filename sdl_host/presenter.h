// Presenting a canvas in an SDL window: the tiles that changed are copied to the window at most
// once a display frame and at least ten times a second, and the title is passed on at most
// twenty times a second. Any program that shows a canvas in an SDL window can use it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/dirty_rects.h"
#include "sdl_host/decisions/picture_view.h"
#include "sdl_host/decisions/shrunk_picture.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace zorlan {

class Canvas;
class NativeSurface;

class Presenter {
 public:
  using Clock = std::chrono::steady_clock;

  // `refresh_rate` in frames a second, 0 where the display does not say.
  Presenter(SDL_Window* window, int refresh_rate);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // The width and height of what the picture is shown on (the window's drawing area); throws
  // where the window has nothing to draw on.
  void DrawingSize(int* width, int* height);

  // What to show, or null; whether the window can be seen (shown and not minimized).
  void SetPicture(Canvas* picture) {
    picture_ = picture;
    beside_kept_ = false;
  }
  void SetVisible(bool visible) { visible_ = visible; }
  // The part of the picture to show. One pixel a pixel from the corner, only what changed is
  // copied; in any other view the part of the window the picture covers is drawn at every
  // copy, and what lies beside it only when it changes.
  void SetView(const PictureView& view);
  // Drawn over a drawing of the picture, before it goes to the window: the frame as 0xRRGGBB
  // values, its width and height, and the view. Returns the rectangles of the frame it drew on
  // (beyond them the frame must be as it was given).
  using Overlay = std::function<std::vector<PixelRect>(std::uint32_t* frame, int width, int height,
                                                       const PictureView&)>;
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  // Copies what changed once a frame is due; passes on a waiting title once it may.
  void Tick(Clock::time_point now);
  // The next Tick copies, whenever the last copy was (after an expose, a restore).
  void CopySoon() { last_copy_ = {}; }
  // The next Tick copies all of the picture (the window's own was lost or resized).
  void RedrawSoon();
  // Copies the whole picture and the newest title now: before a message box, which shows over
  // them as they are, not as they were a frame or a few titles ago.
  void ShowAllNow();

  // The newest text wins; it reaches the window at the next Tick that may pass it on.
  void SetCaption(std::string_view text);
  // Whether a title set at `now` would be passed on at once.
  bool CaptionDue(Clock::time_point now) const;

 private:
  // What the picture is copied to: the window system's own surface where it has one that
  // costs less (`surface` null), or SDL's window surface.
  struct Target {
    void* pixels;
    int pitch, w, h;
    std::uint32_t format;  // SDL's pixel format
    SDL_Surface* surface;
  };
  // The target at the window's size now, ready to be written; `failure` begins the error where
  // there is none.
  Target Acquire(const char* failure);
  void Present(Clock::time_point now);
  void Copy();
  void DrawWhole(const Target& target);
  // Converts the rectangles of `source` (0xRRGGBB values, `source_pitch` bytes a row, at the
  // same places as in the window) into the target, and shows them.
  void Show(const Target& target, const void* source, int source_pitch,
            const std::vector<SDL_Rect>& rects);
  void FlushCaption(Clock::time_point now);

  SDL_Window* window_;
  std::unique_ptr<NativeSurface> native_;
  bool native_refused_ = false;  // the window system has none for this window: SDL's surface
  Canvas* picture_ = nullptr;
  bool visible_ = false;
  PictureView view_;
  Overlay overlay_;
  std::vector<std::uint32_t> frame_;  // what the window shows, outside the identity view
  int frame_width_ = 0;
  // Whether the frame beside the picture is still what the window shows: the picture covers
  // `shown_` of it, and the overlay drew on `overlaid_` at the last copy.
  bool beside_kept_ = false;
  PixelRect shown_;
  std::vector<PixelRect> overlaid_;
  // What the window's columns and rows show of the picture, for this view, window and area.
  struct Layout {
    PictureView view;
    int width = 0, height = 0, area_width = 0, area_height = 0;
    bool operator==(const Layout&) const = default;
  };
  Layout layout_;
  PixelRect layout_shown_;
  std::vector<int> columns_, rows_;
  ShrunkPicture shrunk_;  // the picture by halves, while the view shrinks it
  Clock::duration frame_period_;
  Clock::duration copy_gap_;
  Clock::time_point last_copy_{};
  std::string caption_sent_ = "Zorlan";
  std::string caption_wanted_ = "Zorlan";
  Clock::time_point last_caption_{};
};

}  // namespace zorlan
