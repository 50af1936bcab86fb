// The SDL2 host. One thread: the timer is a deadline kept by this event loop, and the colony
// hands the thread back through PumpEvents. The picture lives in the framebuffer of the
// Surface; the window gets a copy of what changed, at most once a display frame.
#include "shell/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <vector>

namespace zorlan {

namespace {

using namespace std::chrono_literals;

// Pumping for real costs over a microsecond, and the colony asks up to a million times a
// second; a millisecond between real pumps keeps the window responsive at almost no cost.
constexpr auto kPumpInterval = 1ms;
// Every title change goes to the window manager; thousands a second make it fall minutes
// behind and swell. Twenty a second still looks live.
constexpr auto kCaptionInterval = 50ms;
// How long start-up waits for the window manager to map and maximize the window.
constexpr auto kSettleLimit = 500ms;
// Lines of a message box are wrapped to this many characters, so a box fits a small screen.
constexpr std::size_t kWrapColumn = 90;

std::string WrapForBox(std::string_view text) {
  std::string out;
  std::string line;
  auto flush_line = [&] {
    // Break the line at blanks into pieces no longer than the wrap column.
    std::size_t start = 0;
    while (line.size() - start > kWrapColumn) {
      std::size_t cut = line.rfind(' ', start + kWrapColumn);
      if (cut == std::string::npos || cut <= start) cut = start + kWrapColumn;
      out.append(line, start, cut - start);
      out += '\n';
      start = cut;
      while (start < line.size() && line[start] == ' ')
        ++start;
    }
    out.append(line, start, std::string::npos);
    line.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      flush_line();
      out += '\n';
    } else {
      line += c;
    }
  }
  flush_line();
  return out;
}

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

SdlWindow::SdlWindow(std::string argument_text) : WindowServices(std::move(argument_text)) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string argument_text, std::string* error) {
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!driver_asked && !DriverIsRealDisplay(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    *error = kNoDisplay;
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow(std::move(argument_text)));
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
  w->window_ = SDL_CreateWindow("Zorlan", usable.x, usable.y, usable.w, usable.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (w->window_ == nullptr) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  w->usable_ = {usable.x, usable.y, usable.w, usable.h};
  w->surface_.Resize(usable.w, usable.h, 0);
  return w;
}

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

WallClock SdlWindow::WallClockStamp() const {
  return static_cast<WallClock>(std::time(nullptr));
}

void SdlWindow::ArmTimer(int interval_ms, bool enabled) {
  timer_enabled_ = enabled && interval_ms > 0;
  timer_deadline_ = Clock::now() + std::chrono::milliseconds(interval_ms);
}

void SdlWindow::UnloadWindow() {
  if (window_ != nullptr) SDL_HideWindow(window_);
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
  // The colony starts from the window's final size, so each step waits for the window
  // manager to carry it out, and for the size to stop changing.
  SDL_ShowWindow(window_);
  SDL_MaximizeWindow(window_);
  WaitForGeometry(kSettleLimit, true);
  if (LockWindowFrame()) {
    // Without move and resize functions openbox will not keep the window maximized, and the frame
    // it then adds would push the picture's last row and column off the screen: size the frame to
    // fill the work area exactly instead.
    WaitForGeometry(kSettleLimit / 2, false);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    SDL_SetWindowSize(window_, usable_.w - left - right, usable_.h - top - bottom);
    SDL_SetWindowPosition(window_, usable_.x + left, usable_.y + top);
    WaitForGeometry(kSettleLimit / 2, false);
  }
  SDL_SetWindowResizable(window_, SDL_FALSE);
  HandlePendingEvents();
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target != nullptr) {
    surface_.Resize(target->w, target->h, background_);
    AdoptWindowSurface(target);
  }
  state_ =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) ? kWindowMinimized : kWindowMaximized;
  Present();
}

void SdlWindow::AdoptWindowSurface(SDL_Surface* target) {
  // Drawing straight into the window's framebuffer saves copying the picture at every frame;
  // it takes the framebuffer in the program's own colour layout, 0x00RRGGBB.
  if (target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target) &&
      target->w == surface_.width() && target->h == surface_.height()) {
    surface_.Adopt(target->pixels, target->pitch);
  }
}

bool SdlWindow::LockWindowFrame() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // Motif hints: the functions are minimize and close; no move, resize or maximize.
  constexpr unsigned long kFunctions = 1UL << 0;
  constexpr unsigned long kFuncMinimize = 1UL << 3, kFuncClose = 1UL << 5;
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } hints{kFunctions, kFuncMinimize | kFuncClose, 0, 0, 0};
  Display* display = info.info.x11.display;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, info.info.x11.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
  XFlush(display);
  return true;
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

void SdlWindow::PumpNow() {
  HandlePendingEvents();
  const auto now = Clock::now();
  FlushCaption(now);
  if (now - last_present_ >= present_gap_) Present();
}

void SdlWindow::HandlePendingEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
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
        // SDL frees the framebuffer on the next look at it: take the picture back first.
        surface_.Disown();
        surface_.MarkAllDirty();
        break;
      case SDL_WINDOWEVENT_SHOWN:
        shown_ = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        state_ = kWindowMinimized;
        WipeIfNotRetained();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        // Once its frame is locked the window is either minimized or filling the work area;
        // some window managers (openbox) clear the maximized flag when the maximize
        // function is removed, but the window keeps its maximized size and place.
        if (state_ == kWindowMinimized) WipeIfNotRetained();
        state_ = kWindowMaximized;
        surface_.MarkAllDirty();
        last_present_ = {};
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // X tells SDL which rectangle was exposed, SDL does not tell us: without retained
        // drawing the whole area is lost, as the window system would clear it.
        WipeIfNotRetained();
        surface_.MarkAllDirty();
        last_present_ = {};
        break;
      default:
        break;
    }
  }
}

void SdlWindow::WipeIfNotRetained() {
  if (!retained_) surface_.Fill(background_);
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
  // that showing the picture takes at most about a tenth of the time.
  present_gap_ = std::max(frame_period_, (Clock::now() - start) * 10);
}

void SdlWindow::Copy() {
  if (state_ == kWindowMinimized || !shown_) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  if (!surface_.adopted()) AdoptWindowSurface(target);
  const int w = std::min(target->w, surface_.width());
  const int h = std::min(target->h, surface_.height());
  // Runs of dirty tiles along each tile row; a run that repeats one of the row above exactly
  // grows that rectangle instead, so the window system gets fewer, larger copies.
  std::vector<SDL_Rect> rects;
  std::vector<std::size_t> open, next_open;  // rectangles that reach the row above, by x
  const int tile = 1 << Surface::kTileShift;
  for (int ty = 0; ty < surface_.tiles_y(); ++ty) {
    next_open.clear();
    std::size_t k = 0;
    int tx = 0;
    while (tx < surface_.tiles_x()) {
      if (!surface_.tile_dirty(tx, ty)) {
        ++tx;
        continue;
      }
      const int first = tx;
      while (tx < surface_.tiles_x() && surface_.tile_dirty(tx, ty))
        ++tx;
      const SDL_Rect r{first * tile, ty * tile, std::min((tx - first) * tile, w - first * tile),
                       std::min(tile, h - ty * tile)};
      if (r.w <= 0 || r.h <= 0) continue;
      while (k < open.size() && rects[open[k]].x < r.x)
        ++k;
      if (k < open.size() && rects[open[k]].x == r.x && rects[open[k]].w == r.w) {
        rects[open[k]].h += r.h;
        next_open.push_back(open[k++]);
      } else {
        next_open.push_back(rects.size());
        rects.push_back(r);
      }
    }
    open.swap(next_open);
  }
  surface_.ClearDirty();
  if (rects.empty()) return;
  if (surface_.adopted()) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const int bpp = target->format->BytesPerPixel;
  for (const SDL_Rect& r : rects) {
    const Color* src = surface_.row(r.y) + r.x;
    auto* dst = static_cast<Uint8*>(target->pixels) +
                static_cast<std::size_t>(r.y) * target->pitch + static_cast<std::size_t>(r.x) * bpp;
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, surface_.width() * 4,
                      target->format->format, dst, target->pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

namespace {

constexpr const char* kBoxChildVariable = "ZORLAN_MESSAGE_BOX_CHILD";
constexpr int kBoxShown = 10;  // the child's exit status when the box was shown and answered

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Starts this program again as a message box: style, title and text go through a pipe to
// its standard input. Returns the child's process id, or -1.
pid_t StartBoxChild(int style, const std::string& title, const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // A group of its own: SDL shows the box from a child of this child, and a close must end both.
    setpgid(0, 0);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    close(fds[1]);
    setenv(kBoxChildVariable, "1", 1);
    execl("/proc/self/exe", "zorlan", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  if (pid > 0) {
    setpgid(pid, pid);
    // The child reads all of it before it shows anything, so this cannot block for long.
    signal(SIGPIPE, SIG_IGN);
    WriteAll(fds[1], std::to_string(style) + "\n" + title + "\n" + text);
  }
  close(fds[1]);
  return pid;
}

}  // namespace

bool SdlWindow::IsMessageBoxChild() {
  const char* v = std::getenv(kBoxChildVariable);
  return v != nullptr && std::string(v) == "1";
}

int SdlWindow::RunMessageBoxChild() {
  std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const std::size_t first = input.find('\n');
  const std::size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
  if (second == std::string::npos) return 2;
  const int style = std::atoi(input.substr(0, first).c_str());
  const std::string title = input.substr(first + 1, second - first - 1);
  const std::string text = input.substr(second + 1);
  SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonOk,
      "OK"};
  SDL_MessageBoxData data{};
  data.flags = style == kCriticalStyle ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  data.title = title.c_str();
  data.message = text.c_str();
  data.numbuttons = 1;
  data.buttons = &ok;
  int button = kButtonOk;
  return SDL_ShowMessageBox(&data, &button) == 0 ? kBoxShown : 2;
}

std::int16_t SdlWindow::ShowMessage(std::string_view text, std::string_view title, int style) {
  // The box shows over the picture and the title as they are now, not as they were a frame
  // or a few title changes ago.
  if (shown_) {
    surface_.MarkAllDirty();
    Present();
    last_caption_ = {};
    FlushCaption(Clock::now());
  }
  const std::string wrapped = WrapForBox(text);
  const std::string title_text(title);
  // The box is a process of its own, so that this one keeps answering its window while the
  // box is up: a close request then ends the program at once, as it does at any other time.
  const pid_t child = StartBoxChild(style, title_text, wrapped);
  int status = 0;
  bool answered = false;
  if (child > 0) {
    for (;;) {
      const pid_t done = waitpid(child, &status, WNOHANG);
      if (done == child || (done < 0 && errno != EINTR)) break;
      try {
        HandlePendingEvents();
      } catch (...) {
        kill(-child, SIGTERM);
        waitpid(child, nullptr, 0);
        throw;
      }
      if (shown_ && Clock::now() - last_present_ >= present_gap_) Present();
      Idle(10);
    }
    answered = WIFEXITED(status) && WEXITSTATUS(status) == kBoxShown;
  }
  if (!answered) std::fprintf(stderr, "%s\n%s\n", title_text.c_str(), wrapped.c_str());
  return kButtonOk;
}

}  // namespace zorlan
