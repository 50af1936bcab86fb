// The SDL2 host. One thread: the timer is a deadline kept by this event loop, and the colony
// hands the thread back through PumpEvents. The picture lives in the framebuffer of the
// Surface; the window gets a copy of what changed, at most once a display frame.
#include "sdl_host/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/shell/box_text.h"
#include "core/shell/dirty_rects.h"
#include "sdl_host/message_box.h"
#include "sdl_host/surroundings.h"
#include "sdl_host/window_icon.h"
#include "sdl_host/x11_window.h"

namespace zorlan {

namespace {

using namespace std::chrono_literals;

// Pumping for real costs over a microsecond, and the colony asks up to a million times a
// second; a millisecond between real pumps keeps the window responsive at almost no cost.
constexpr auto kPumpInterval = 1ms;
// Every title change goes to the window manager; thousands a second make it fall minutes
// behind and swell. Twenty a second still looks live.
constexpr auto kCaptionInterval = 50ms;
// The longest wait between two copies of the picture to the window.
constexpr auto kSlowestFrame = 100ms;
// How long start-up waits for the window manager to map and maximize the window.
constexpr auto kSettleLimit = 500ms;
constexpr int kLargestWindow = 16384;

constexpr const char* kNoDisplay =
    "cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)";

bool HasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// Waits between looks at the event queue. Not SDL_WaitEventTimeout: that leaves SDL ready to
// wake the window with an X event of its own, which can reach the window after it is
// destroyed and end the program with an X error on the way out.
void Idle(int ms) {
  SDL_Delay(static_cast<Uint32>(ms));
}

bool DriverIsRealDisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string d = driver;
  return d == "x11" || d == "wayland";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string* error) {
  // Without this SDL draws through a renderer, about ten times slower here, and re-creates
  // the X window on the first draw.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // With no X or Wayland connection SDL quietly falls back to an off-screen driver; a window
  // nobody can see is an error unless the user asked for a driver through SDL's variable.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool driver_asked = asked != nullptr && *asked != '\0';
  const bool has_display = HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
  if (!driver_asked && !has_display) {
    *error = kNoDisplay;
    return nullptr;
  }
  // Only X: do not let SDL go on to try Wayland, whose library complains on standard error.
  if (!driver_asked && !HasEnv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // The program's own handlers (surroundings.h) take SIGINT and SIGTERM, and SIGHUP too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  RefuseSessionBusAutolaunch();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!driver_asked && !DriverIsRealDisplay(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    *error = kNoDisplay;
    return nullptr;
  }
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") WatchXErrors();
  // X's own events, for what SDL's leave out: the rectangle an expose uncovered, and a new
  // frame from a window manager that has (re)started.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    *error = std::string("cannot read the screen size: ") + SDL_GetError();
    return nullptr;
  }
  w->screen_ = {mode.w, mode.h};
  if (mode.refresh_rate > 0)
    w->frame_period_ = std::chrono::microseconds(1'000'000 / mode.refresh_rate);
  SDL_Rect usable{0, 0, mode.w, mode.h};
  SDL_GetDisplayUsableBounds(0, &usable);
  // SDL refuses windows over 16,384 pixels a side: on a larger screen the window is the
  // largest it allows, and the bounds, which come from the screen, reach past it.
  usable.w = std::min(usable.w, kLargestWindow);
  usable.h = std::min(usable.h, kLargestWindow);
  w->window_ = SDL_CreateWindow("Zorlan", usable.x, usable.y, usable.w, usable.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (w->window_ == nullptr) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  SetWindowIcon(w->window_);
  w->usable_ = {usable.x, usable.y, usable.w, usable.h};
  w->area_.surface().Resize(usable.w, usable.h, 0);
  return w;
}

SdlWindow::~SdlWindow() {
  // A window destroyed from outside cannot be destroyed again: SDL would wait for its unmap
  // for ever. The process is ending; leave it to the X server.
  if (WindowLost()) return;
  if (window_ != nullptr) {
    UnmapAtOnce(window_);
    SDL_DestroyWindow(window_);
  }
  SDL_Quit();
}

WallClock SdlWindow::WallClockStamp() const {
  return static_cast<WallClock>(std::time(nullptr));
}

std::int64_t SdlWindow::SteadyStamp() const {
  return std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
}

void SdlWindow::ArmTimer(int interval_ms, bool enabled) {
  timer_enabled_ = enabled && interval_ms > 0;
  timer_deadline_ = Clock::now() + std::chrono::milliseconds(interval_ms);
}

void SdlWindow::UnloadWindow() {
  if (window_ != nullptr && !UnmapAtOnce(window_)) SDL_HideWindow(window_);
}

void SdlWindow::WaitForGeometry(Clock::duration limit, bool want_maximized) {
  const auto deadline = Clock::now() + limit;
  auto last_change = Clock::now();
  SDL_Rect seen{};
  while (Clock::now() < deadline) {
    HandlePendingEvents();
    SDL_Rect now{};
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    if (!SDL_RectEquals(&now, &seen)) {
      seen = now;
      last_change = Clock::now();
    }
    const bool maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (shown_ && (maximized || !want_maximized) && Clock::now() - last_change > 60ms) return;
    Idle(5);
  }
}

void SdlWindow::ShowAtFinalSize() {
  // On 8 bits a pixel (a DirectColor visual there) the picture's colours would all come out
  // black, or SDL finds no pixel format at all: say so, before the window is shown.
  const Uint32 format = SDL_GetWindowPixelFormat(window_);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BITSPERPIXEL(format) < 15) {
    throw RunTimeError("the display has " + std::to_string(WindowDepth(window_)) +
                       " bits a pixel; the picture needs 15 or more");
  }
  // The colony starts from the window's final size, so each step waits for the window
  // manager to carry it out, and for the size to stop changing.
  keep_maximized_ = PrepareFrame(window_);
  SDL_ShowWindow(window_);
  if (keep_maximized_) {
    SettleFrame();
  } else {
    SDL_MaximizeWindow(window_);
    WaitForGeometry(kSettleLimit, true);
    SDL_SetWindowResizable(window_, SDL_FALSE);
  }
  HandlePendingEvents();
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) {
    throw RunTimeError(std::string("the window has no picture to draw on: ") + SDL_GetError());
  }
  area_.surface().Resize(target->w, target->h, area_.background());
  state_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) ? WindowState::kMinimized
                                                                : WindowState::kMaximized;
  Present();
}

void SdlWindow::RunEventLoop() {
  ShowAtFinalSize();
  for (;;) {
    HandlePendingEvents();
    if (timer_enabled_ && Clock::now() >= timer_deadline_) {
      if (handlers_ != nullptr) handlers_->Timer1_Timer();
      continue;
    }
    int wait_ms = 10;
    if (timer_enabled_) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(timer_deadline_ - Clock::now());
      wait_ms = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, wait_ms));
    }
    Idle(wait_ms);
  }
}

void SdlWindow::PumpEvents() {
  const auto now = Clock::now();
  if (now - last_pump_ < kPumpInterval) return;
  last_pump_ = now;
  PumpNow();
}

void SdlWindow::HandleX11Event(const SDL_Event& e) {
  const X11Happening h = ReadX11Event(e.syswm.msg, window_);
  if (h.kind == X11Happening::kExposed) {
    // Only what was covered is lost (nothing, with retained drawing).
    area_.Lose(h.x, h.y, h.w, h.h);
    area_.surface().MarkDirty(h.x, h.y, h.x + h.w - 1, h.y + h.h - 1);
    last_present_ = {};
  }
}

void SdlWindow::SettleFrame() {
  // The window was mapped maximized, and window managers size it to the work area. One that
  // does not, or that does not maximize at all, leaves the frame to push the picture's last
  // rows off the screen: fit the frame to the work area until it stands still there, or the
  // time runs out.
  const auto deadline = Clock::now() + 3 * kSettleLimit;
  FrameLook seen;
  auto last_change = Clock::now();
  Clock::time_point last_fit{};
  while (Clock::now() < deadline) {
    HandlePendingEvents();
    FrameLook now;
    if (!LookAtFrame(window_, &now)) break;
    if (!(now == seen)) {
      seen = now;
      last_change = Clock::now();
    }
    if (shown_ && Clock::now() - last_change > 60ms) {
      if (FillsWorkArea(now)) break;
      if (Clock::now() - last_fit > 150ms) {
        FitFrameToWorkArea();
        last_fit = Clock::now();
      }
    }
    Idle(5);
  }
  keep_check_due_ = {};
}

bool SdlWindow::FillsWorkArea(const FrameLook& f) const {
  // The picture lies on the work area and the frame fills it: by the frame's extents, or
  // because the window manager keeps it maximized (icewm pushes a maximized frame's borders
  // off the screen, and its extents still count them).
  const bool inside = f.x >= usable_.x && f.y >= usable_.y && f.x + f.w <= usable_.x + usable_.w &&
                      f.y + f.h <= usable_.y + usable_.h;
  const bool filled = f.x - f.left == usable_.x && f.y - f.top == usable_.y &&
                      f.w + f.left + f.right == usable_.w && f.h + f.top + f.bottom == usable_.h;
  return inside && (filled || f.maximized);
}

void SdlWindow::KeepMaximized() {
  keep_check_due_ = {};
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) return;
  FrameLook f;
  if (!LookAtFrame(window_, &f)) return;
  const bool fills = FillsWorkArea(f);
  const auto now = Clock::now();
  // A window manager started later (or anew) is asked again.
  if (f.maximized || now - asked_maximized_ > 10s) unanswered_asks_ = 0;
  if (f.maximized && fills) return;
  if (!f.maximized && unanswered_asks_ < kMostUnansweredAsks) {
    if (now - asked_maximized_ > 1s) {
      AskMaximized(window_);
      asked_maximized_ = now;
      ++unanswered_asks_;
      keep_check_due_ = now + 300ms;  // and if it is not, fit the frame
      return;
    }
    // Restored again right after the last ask (a double click just after a keyboard resize):
    // look again once asking is due, or the fitted frame would stay unmaximized for good.
    keep_check_due_ = asked_maximized_ + 1s + 10ms;
  }
  if (!fills) FitFrameToWorkArea();
}

void SdlWindow::LookAgainSoon() {
  // Once the window manager is done with what it is changing.
  if (keep_maximized_ && shown_ && keep_check_due_ == Clock::time_point{})
    keep_check_due_ = Clock::now() + 100ms;
}

void SdlWindow::FitFrameToWorkArea() {
  FrameLook f;
  LookAtFrame(window_, &f);
  SDL_SetWindowSize(window_, usable_.w - f.left - f.right, usable_.h - f.top - f.bottom);
  SDL_SetWindowPosition(window_, usable_.x + f.left, usable_.y + f.top);
}

void SdlWindow::PumpNow() {
  HandlePendingEvents();
  const auto now = Clock::now();
  FlushCaption(now);
  if (now - last_present_ >= present_gap_) Present();
}

void SdlWindow::HandlePendingEvents() {
  if (WindowLost()) {
    std::fprintf(stderr, "zorlan: the window was destroyed from outside\n");
    throw ProgramEnd{1};
  }
  if (EndRequested()) {  // SIGTERM, SIGINT or SIGHUP: as a close
    std::int16_t cancel = 0;
    if (handlers_ != nullptr) handlers_->Form_Unload(cancel);
  }
  if (keep_check_due_ != Clock::time_point{} && Clock::now() >= keep_check_due_) KeepMaximized();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_SYSWMEVENT) {
      HandleX11Event(e);
      continue;
    }
    if (e.type == SDL_QUIT) {
      std::int16_t cancel = 0;
      if (handlers_ != nullptr) handlers_->Form_Unload(cancel);
      continue;
    }
    if (e.type != SDL_WINDOWEVENT) continue;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: {
        std::int16_t cancel = 0;
        if (handlers_ != nullptr) handlers_->Form_Unload(cancel);
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL makes a new framebuffer on the next look at it: copy everything again.
        area_.surface().MarkAllDirty();
        LookAgainSoon();
        break;
      case SDL_WINDOWEVENT_SHOWN:
        shown_ = true;
        break;
      case SDL_WINDOWEVENT_MOVED:
        // Nobody can move a maximized window, but it can stop being maximized (a double click
        // on the title, a window manager that restarts and frames it anew): look again once
        // the window manager is done.
        LookAgainSoon();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        state_ = WindowState::kMinimized;
        area_.LoseAll();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        // SDL also says "maximized" when a window manager (icewm) minimizes a maximized window
        // and keeps its maximized state: a window still hidden is still minimized.
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0) break;
        LookAgainSoon();
        // Back from minimized the picture is gone; a window restored from maximized is
        // maximized again (KeepMaximized), so either way it counts as maximized.
        if (state_ == WindowState::kMinimized) area_.LoseAll();
        state_ = WindowState::kMaximized;
        area_.surface().MarkAllDirty();
        last_present_ = {};
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // What was lost is known from X's own expose events (HandleX11Event); copy it all anew.
        area_.surface().MarkAllDirty();
        last_present_ = {};
        break;
      default:
        break;
    }
  }
}

void SdlWindow::SetCaption(std::string_view text) {
  if (text == caption_wanted_) return;
  caption_wanted_.assign(text);
  FlushCaption(Clock::now());
}

void SdlWindow::FlushCaption(Clock::time_point now) {
  if (caption_wanted_ == caption_sent_ || now - last_caption_ < kCaptionInterval) return;
  SDL_SetWindowTitle(window_, caption_wanted_.c_str());
  caption_sent_ = caption_wanted_;
  last_caption_ = now;
}

void SdlWindow::Present() {
  const auto start = Clock::now();
  last_present_ = start;
  Copy();
  // A copy to the window costs the colony its time; when it is dear, show fewer frames so
  // that showing the picture takes at most about a tenth of the time, but never fewer than ten
  // a second: one whole copy (the first, after an expose) must not leave the window black for
  // a second while the title counts.
  const Clock::duration dear = (Clock::now() - start) * 10;
  present_gap_ = std::max(frame_period_, std::min<Clock::duration>(dear, kSlowestFrame));
}

void SdlWindow::Copy() {
  if (state_ == WindowState::kMinimized || !shown_) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) {
    throw RunTimeError(std::string("the window's picture is gone: ") + SDL_GetError());
  }
  Surface& s = area_.surface();
  const std::vector<PixelRect> merged =
      MergeDirtyTiles(s, std::min(target->w, s.width()), std::min(target->h, s.height()));
  s.ClearDirty();
  if (merged.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(merged.size());
  for (const PixelRect& r : merged)
    rects.push_back({r.x, r.y, r.w, r.h});
  // The colony draws into its own memory and the window gets a copy of what changed: drawing
  // straight into the window's shared framebuffer would cost the colony two fifths of its
  // speed, as the window system reads the same memory from the other processor.
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
    throw RunTimeError(std::string("the window's picture cannot be drawn: ") + SDL_GetError());
  }
  const int bpp = target->format->BytesPerPixel;
  bool converted = true;
  for (const SDL_Rect& r : rects) {
    auto* dst = static_cast<Uint8*>(target->pixels) +
                static_cast<std::size_t>(r.y) * target->pitch + static_cast<std::size_t>(r.x) * bpp;
    converted = converted &&
                SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, s.row(r.y) + r.x, s.width() * 4,
                                  target->format->format, dst, target->pitch) == 0;
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (!converted) {
    throw RunTimeError(std::string("the picture cannot be converted for this display: ") +
                       SDL_GetError());
  }
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
    throw RunTimeError(std::string("the picture cannot be shown: ") + SDL_GetError());
  }
}

std::int16_t SdlWindow::ShowMessage(std::string_view text, std::string_view title,
                                    MessageStyle style) {
  // The box shows over the picture and the title as they are now, not as they were a frame
  // or a few title changes ago.
  if (shown_) {
    area_.surface().MarkAllDirty();
    Present();
    last_caption_ = {};
    FlushCaption(Clock::now());
  }
  // Lines as long as a box on this screen can show, about 7 pixels a character with margins
  // (GTK's box wraps by itself; SDL's and standard error do not).
  const int columns = std::max(20, (screen_.width - 80) / 7);
  const std::string plain = WrapForBox(text, std::string::npos);
  const std::string title_text(title);
  // The box is a process of its own, so that this one keeps answering its window while the
  // box is up: a close request then ends the program at once (the box goes with it).
  BoxProcess box;
  bool answered = false;
  if (box.Start(style, columns, shown_ ? X11WindowId(window_) : 0, title_text, plain)) {
    while (!box.Finished(&answered)) {
      HandlePendingEvents();
      if (shown_ && Clock::now() - last_present_ >= present_gap_) Present();
      Idle(10);
    }
  }
  if (!answered) {
    const std::string wrapped = WrapForBox(text, static_cast<std::size_t>(columns));
    std::fprintf(stderr, "%s\n%s\n", title_text.c_str(), wrapped.c_str());
  }
  return kButtonOk;
}

}  // namespace zorlan
