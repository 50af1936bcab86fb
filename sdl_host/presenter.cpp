// Copying the canvas's changed tiles to the SDL window, and the title throttle.
#include "sdl_host/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "core/picture/canvas.h"
#include "core/picture/dirty_rects.h"
#include "core/runtime/runtime_services.h"
#include "sdl_host/native_window.h"
#include "sdl_host/sdl_start.h"

namespace zorlan {

namespace {

using namespace std::chrono_literals;

// Every title change goes to the window manager; thousands a second make it fall minutes
// behind and swell. Twenty a second still looks live.
constexpr auto kCaptionInterval = 50ms;
// The longest wait between two copies of the picture to the window.
constexpr auto kSlowestFrame = 100ms;
constexpr std::uint32_t kBeside = 0x181818;

}  // namespace

Presenter::Presenter(SDL_Window* window, int refresh_rate)
    : window_(window),
      frame_period_(refresh_rate > 0
                        ? Clock::duration(std::chrono::microseconds(1'000'000 / refresh_rate))
                        : Clock::duration(std::chrono::microseconds(16'667))),
      copy_gap_(frame_period_) {}

Presenter::~Presenter() = default;

void Presenter::DrawingSize(int* width, int* height) {
  const Target target = Acquire("the window has no picture to draw on: ");
  *width = target.w;
  *height = target.h;
}

void Presenter::Tick(Clock::time_point now) {
  FlushCaption(now);
  if (now - last_copy_ >= copy_gap_) Present(now);
}

void Presenter::ShowAllNow() {
  const auto now = Clock::now();
  if (visible_ && picture_ != nullptr) {
    picture_->surface().MarkAllDirty();
    Present(now);
    // Shown before what comes next shows over it: the server has finished the copy.
    if (native_ != nullptr) native_->Pixels();
  }
  last_caption_ = {};
  FlushCaption(now);
}

void Presenter::SetCaption(std::string_view text) {
  if (text == caption_wanted_) return;
  caption_wanted_.assign(text);
  FlushCaption(Clock::now());
}

bool Presenter::CaptionDue(Clock::time_point now) const {
  return now - last_caption_ >= kCaptionInterval;
}

void Presenter::FlushCaption(Clock::time_point now) {
  if (caption_wanted_ == caption_sent_ || now - last_caption_ < kCaptionInterval) return;
  SDL_SetWindowTitle(window_, caption_wanted_.c_str());
  caption_sent_ = caption_wanted_;
  last_caption_ = now;
}

void Presenter::Present(Clock::time_point now) {
  last_copy_ = now;
  Copy();
  // A copy to the window costs the colony about twice the time it takes here: afterwards the
  // colony's own pixels have left the processor's cache. (Through SDL's surface the time
  // taken includes waiting for the server's copy, about as long again.) When it is dear, show
  // fewer frames so that showing the picture costs at most about a tenth of the time, but
  // never fewer than ten a second: one whole copy (the first, after an expose) must not leave
  // the window black for a second while the title counts.
  const Clock::duration dear =
      (Clock::now() - now) * (native_ != nullptr && native_->read_later() ? 20 : 10);
  copy_gap_ = std::max(frame_period_, std::min<Clock::duration>(dear, kSlowestFrame));
}

void Presenter::RedrawSoon() {
  if (picture_ != nullptr) picture_->surface().MarkAllDirty();
  beside_kept_ = false;
  CopySoon();
}

void Presenter::SetView(const PictureView& view) {
  view_ = view;
  if (picture_ != nullptr) picture_->surface().MarkAllDirty();
  beside_kept_ = false;
}

void Presenter::DrawWhole(const Target& target) {
  Surface& s = picture_->surface();
  const int w = target.w, h = target.h;
  // The picture's column under each of the window's (-1 beside the picture), and the rectangle
  // of the window the picture covers: worked out again only where the view, the window or the
  // area changed.
  const Layout layout{view_, w, h, s.width(), s.height()};
  if (layout != layout_) {
    layout_ = layout;
    columns_.resize(static_cast<std::size_t>(w));
    int left = w, right = 0, top = h, bottom = 0;
    for (int wx = 0; wx < w; ++wx) {
      const int px = view_.PictureX(wx);
      const bool in = px >= 0 && px < s.width();
      columns_[static_cast<std::size_t>(wx)] = in ? px : -1;
      if (in) {
        left = std::min(left, wx);
        right = wx + 1;
      }
    }
    rows_.resize(static_cast<std::size_t>(h));
    for (int wy = 0; wy < h; ++wy) {
      const int py = view_.PictureY(wy);
      rows_[static_cast<std::size_t>(wy)] = py;
      if (py >= 0 && py < s.height()) {
        top = std::min(top, wy);
        bottom = wy + 1;
      }
    }
    layout_shown_ = left < right && top < bottom ? PixelRect{left, top, right - left, bottom - top}
                                                 : PixelRect{};
  }
  const PixelRect shown = layout_shown_;
  // Beside the picture a grey darker than any ant's colour and lighter than the background, so
  // that the picture's edge shows. It is drawn and sent only when it changes: a small picture
  // in a large window (a large area shrunk) costs what the picture costs.
  std::vector<SDL_Rect> rects;
  const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  const bool whole = !beside_kept_ || frame_.size() != size || frame_width_ != w || shown != shown_;
  beside_kept_ = true;
  shown_ = shown;
  const int shrink = view_.shrink;
  int level = 0;
  while ((1 << level) < shrink)
    ++level;
  // What changed since the last frame, in the picture; the shrunk levels follow it.
  const std::vector<PixelRect> changed =
      whole ? std::vector<PixelRect>{} : MergeDirtyTiles(s, s.width(), s.height());
  if (level > 0) {
    if (whole || !shrunk_.Holds(s, level)) {
      shrunk_.Build(s, level);
    } else {
      shrunk_.Update(s, level, changed);
    }
  } else {
    shrunk_.Forget();
  }
  // Window pixels [x0, x1) x [y0, y1) of the picture drawn into the frame. Shrunk, a window pixel
  // shows its block's largest colour value, so that any painted pixel in it shows.
  const auto draw = [&](int x0, int y0, int x1, int y1) {
    for (int wy = y0; wy < y1; ++wy) {
      const int py = rows_[static_cast<std::size_t>(wy)];
      std::uint32_t* out = frame_.data() + static_cast<std::size_t>(wy) * w;
      if (level == 0) {
        const Color* row = s.row(py);
        for (int wx = x0; wx < x1; ++wx)
          out[wx] = static_cast<std::uint32_t>(row[columns_[static_cast<std::size_t>(wx)]]);
        continue;
      }
      // The window's columns follow the level's one to one, from the block under x0: a copy.
      const Color* from =
          shrunk_.Row(level, py >> level) + (columns_[static_cast<std::size_t>(x0)] >> level);
      std::copy(from, from + (x1 - x0), reinterpret_cast<Color*>(out + x0));
    }
  };
  // The part of window rectangle r that shows the picture, drawn and sent.
  const auto redraw = [&](PixelRect r) {
    const int x0 = std::max(r.x, shown.x), y0 = std::max(r.y, shown.y);
    const int x1 = std::min(r.x + r.w, shown.x + shown.w);
    const int y1 = std::min(r.y + r.h, shown.y + shown.h);
    if (x0 >= x1 || y0 >= y1) return;
    draw(x0, y0, x1, y1);
    rects.push_back({x0, y0, x1 - x0, y1 - y0});
  };
  if (whole) {
    frame_.assign(size, kBeside);
    frame_width_ = w;
    rects.push_back({0, 0, w, h});
    if (shown.w > 0) draw(shown.x, shown.y, shown.x + shown.w, shown.y + shown.h);
  } else {
    // What the overlay drew on last time is drawn again (beside the picture, grey).
    for (const PixelRect& r : overlaid_) {
      for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(frame_.data() + static_cast<std::size_t>(y) * w + r.x, r.w, kBeside);
      rects.push_back({r.x, r.y, r.w, r.h});
      redraw(r);
    }
    // Only the window pixels whose blocks meet a tile that changed: a shrunk or enlarged frame
    // costs about what the picture's changes cost, as one pixel a pixel does.
    const int zoom = view_.zoom;
    for (const PixelRect& r : changed) {
      const long long x0 = view_.WindowX(r.x), y0 = view_.WindowY(r.y);
      const long long x1 = view_.WindowX(r.x + r.w - 1) + zoom;
      const long long y1 = view_.WindowY(r.y + r.h - 1) + zoom;
      if (x1 <= shown.x || y1 <= shown.y || x0 >= shown.x + shown.w || y0 >= shown.y + shown.h)
        continue;
      const auto clamp = [](long long v, int lo, int hi) {
        return static_cast<int>(std::clamp<long long>(v, lo, hi));
      };
      const int cx0 = clamp(x0, shown.x, shown.x + shown.w);
      const int cy0 = clamp(y0, shown.y, shown.y + shown.h);
      redraw({cx0, cy0, clamp(x1, shown.x, shown.x + shown.w) - cx0,
              clamp(y1, shown.y, shown.y + shown.h) - cy0});
    }
  }
  s.ClearDirty();
  overlaid_.clear();
  if (overlay_) {
    for (PixelRect r : overlay_(frame_.data(), w, h, view_)) {
      const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
      const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
      if (x1 <= x0 || y1 <= y0) continue;
      overlaid_.push_back({x0, y0, x1 - x0, y1 - y0});
      if (!whole) rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  if (!rects.empty()) Show(target, frame_.data(), w * 4, rects);
}

Presenter::Target Presenter::Acquire(const char* failure) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  const bool stale = native_ != nullptr && (native_->width() != w || native_->height() != h);
  if (w > 0 && h > 0 && (stale || (native_ == nullptr && !native_refused_))) {
    // The first copy, or the window was resized: a surface of its size, or SDL's from now on.
    native_.reset();
    native_ = OpenNativeSurface(window_, w, h);
    native_refused_ = native_ == nullptr;
    // A new surface is black: all of the picture goes to it.
    if (native_ != nullptr && picture_ != nullptr) picture_->surface().MarkAllDirty();
    beside_kept_ = false;
  }
  if (native_ != nullptr) {
    return {native_->Pixels(), native_->pitch(),  native_->width(),
            native_->height(), native_->format(), nullptr};
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw RunTimeError(std::string(failure) + SdlReason());
  return {nullptr, surface->pitch, surface->w, surface->h, surface->format->format, surface};
}

void Presenter::Copy() {
  if (!visible_ || picture_ == nullptr) return;
  const Target target = Acquire("the window's picture is gone: ");
  Surface& s = picture_->surface();
  // One pixel a pixel, the frame is drawn once where the window reaches past the picture, so
  // that what it showed there before (a zoomed picture) gives way to the grey.
  const bool beside = target.w > s.width() || target.h > s.height();
  const PixelRect shown{0, 0, std::min(target.w, s.width()), std::min(target.h, s.height())};
  if (!view_.identity() || (beside && (!beside_kept_ || shown != shown_))) {
    DrawWhole(target);
    return;
  }
  if (overlay_) {
    // What is drawn over the picture needs a frame of its own; where memory is short for it,
    // the picture alone is shown, as at one pixel a pixel without an overlay.
    try {
      DrawWhole(target);
      return;
    } catch (const std::bad_alloc&) {
      std::vector<std::uint32_t>().swap(frame_);
      s.MarkAllDirty();
    }
  }
  // Only what changes is copied from here on: the frame is not needed, nor the shrunk levels.
  std::vector<std::uint32_t>().swap(frame_);
  shrunk_.Forget();
  const std::vector<PixelRect> merged =
      MergeDirtyTiles(s, std::min(target.w, s.width()), std::min(target.h, s.height()));
  s.ClearDirty();
  if (merged.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(merged.size());
  for (const PixelRect& r : merged)
    rects.push_back({r.x, r.y, r.w, r.h});
  // The colony draws into its own memory and the window gets a copy of what changed: drawing
  // straight into the window's shared framebuffer would cost the colony two fifths of its
  // speed, as the window system reads the same memory from the other processor.
  Show(target, s.row(0), s.stride() * 4, rects);
}

void Presenter::Show(const Target& target, const void* source, int source_pitch,
                     const std::vector<SDL_Rect>& rects) {
  SDL_Surface* const surface = target.surface;
  if (surface != nullptr && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    throw RunTimeError(std::string("the window's picture cannot be drawn: ") + SdlReason());
  }
  void* const pixels = surface != nullptr ? surface->pixels : target.pixels;
  const int bpp = SDL_BYTESPERPIXEL(target.format);
  bool converted = true;
  for (const SDL_Rect& r : rects) {
    const auto* src = static_cast<const Uint8*>(source) +
                      static_cast<std::size_t>(r.y) * source_pitch +
                      static_cast<std::size_t>(r.x) * 4;
    auto* dst = static_cast<Uint8*>(pixels) + static_cast<std::size_t>(r.y) * target.pitch +
                static_cast<std::size_t>(r.x) * bpp;
    converted = converted && SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, source_pitch,
                                               target.format, dst, target.pitch) == 0;
  }
  if (surface != nullptr && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!converted) {
    throw RunTimeError(std::string("the picture cannot be converted for this display: ") +
                       SdlReason());
  }
  if (surface == nullptr) {
    native_->Show(rects.data(), static_cast<int>(rects.size()));
  } else if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) !=
             0) {
    throw RunTimeError(std::string("the picture cannot be shown: ") + SdlReason());
  }
}

}  // namespace zorlan
