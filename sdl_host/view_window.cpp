// A viewer's window on the program's host.
#include "sdl_host/view_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/picture/surface.h"
#include "core/program/bounds.h"
#include "sdl_host/native_window.h"
#include "sdl_host/sdl_start.h"
#include "sdl_host/surroundings.h"
#include "sdl_host/window_icon.h"

namespace zorlan {

namespace {

using namespace std::chrono_literals;

// How long showing waits for the window manager to maximize the window, and how long a size
// must stand to count as where the window manager leaves it.
constexpr auto kMaximizeLimit = 2s;
constexpr auto kStill = 150ms;

// SDL makes no window of its own over 16,384 a side; a window given to the viewer (the root, a
// screensaver's) can be as wide as the screen, and the colony fills it edge to edge.
ScreenSize Clamped(int w, int h, bool own) {
  const int most = own ? kLargestWindowSide : kLargestScreenSide;
  return {std::clamp(w, 1, most), std::clamp(h, 1, most)};
}

}  // namespace

std::unique_ptr<ViewWindow> ViewWindow::Open(std::string_view title, ViewPlace place,
                                             std::string* error) {
  if (place.kind == ViewPlace::kGiven && std::getenv("DISPLAY") != nullptr &&
      !WindowExists(place.id)) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", place.id);
    *error = std::string("cannot draw in window ") + id + ": there is no such window";
    return nullptr;
  }
  std::unique_ptr<ViewWindow> v(new ViewWindow());
  v->host_ = HostWindow::Start(error);
  if (!v->host_) return nullptr;
  v->place_ = place;
  const DisplayFacts& display = v->host_->display();
  if (place.kind == ViewPlace::kOwnWindow) {
    // SDL makes no window over 16,384 a side; on a wider screen the window manager maximizes
    // the window as far as it will.
    WorkArea at = display.usable;
    at.w = std::clamp(at.w, 320, kLargestWindowSide);
    at.h = std::clamp(at.h, 240, kLargestWindowSide);
    if (!v->host_->CreateOwn(title, at, error)) return nullptr;
    RefuseShallowWindow(v->host_->sdl());
  } else {
    const unsigned long id = place.kind == ViewPlace::kRoot ? RootWindowId() : place.id;
    std::string reason;
    if (!v->host_->TakeForeign(id, &reason)) {
      *error = place.kind == ViewPlace::kRoot ? "cannot draw on the root window: " + reason
                                              : "cannot draw in the window given: " + reason;
      return nullptr;
    }
  }
  return v;
}

ViewWindow::~ViewWindow() = default;

ScreenSize ViewWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl(), &w, &h);
  return Clamped(w, h, own());
}

bool ViewWindow::CopyText(const std::string& text, std::string* why) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  *why = SdlReason();
  return false;
}

ScreenSize ViewWindow::ShowMaximized(ViewEvents& events) {
  if (place_.saver && own()) return ShowFullScreen(events);
  if (!own()) {
    presenter().SetVisible(true);
    return size();
  }
  SDL_ShowWindow(sdl());
  SDL_MaximizeWindow(sdl());
  const auto deadline = Clock::now() + kMaximizeLimit;
  auto still_since = Clock::now();
  ScreenSize seen{};
  while (Clock::now() < deadline) {
    // Keys and clicks wait in the queue for the tool, which is not ready for them yet.
    HandleEvents(events, false);
    const ScreenSize now = size();
    if (now.width != seen.width || now.height != seen.height) {
      seen = now;
      still_since = Clock::now();
    }
    const bool maximized = (SDL_GetWindowFlags(sdl()) & SDL_WINDOW_MAXIMIZED) != 0;
    if (maximized && Clock::now() - still_since > kStill) {
      presenter().SetVisible(true);
      return now;
    }
    Idle(5ms);
  }
  // No window manager that maximizes: the program's window fills the work area.
  presenter().SetVisible(true);
  return Clamped(work_area().w, work_area().h, true);
}

ScreenSize ViewWindow::ShowFullScreen(ViewEvents& events) {
  SDL_ShowWindow(sdl());
  SDL_SetWindowFullscreen(sdl(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(SDL_DISABLE);
  const auto deadline = Clock::now() + kMaximizeLimit;
  while (Clock::now() < deadline) {
    HandleEvents(events, false);
    const ScreenSize now = size();
    if (now.width == screen().width && now.height == screen().height) break;
    Idle(5ms);
  }
  presenter().SetVisible(true);
  return size();
}

void ViewWindow::ToggleFullScreen() {
  if (!own()) return;
  const Uint32 flags = SDL_GetWindowFlags(sdl());
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    maximized_before_full_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_SetWindowFullscreen(sdl(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(sdl(), 0);
  // SDL gives the window back its size but not its state: a window manager takes it for a
  // plain window the size of the work area and frames it so that its bottom is off the screen.
  if (maximized_before_full_ && !AskMaximized(sdl())) SDL_MaximizeWindow(sdl());
}

void ViewWindow::Idle(Clock::duration how_long) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(how_long).count();
  // Not SDL_WaitEventTimeout: that leaves SDL ready to wake the window with an X event of its
  // own, which can reach the window after it is destroyed.
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void ViewWindow::HandleEvents(ViewEvents& events, bool input) {
  events_ = &events;
  host_->HandleEvents(*this, input);
  events_ = nullptr;
}

void ViewWindow::OnEvent(const SDL_Event& e) {
  ViewEvents& events = *events_;
  if (place_.saver && own() && SaverWakes(e)) {
    events.OnClose();
    return;
  }
  switch (e.type) {
    case SDL_TEXTINPUT:
      // One character, once: the keypad's + types a "+" as the main one does.
      if (e.text.text[0] > ' ' && e.text.text[1] == '\0') events.OnText(e.text.text[0]);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_SPACE:
          events.OnKey(ViewKey::kSpace);
          break;
        case SDLK_RIGHT:
          events.OnKey(ViewKey::kRight);
          break;
        case SDLK_ESCAPE:
          events.OnKey(ViewKey::kEscape);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          events.OnKey(ViewKey::kEnter);
          break;
        case SDLK_BACKSPACE:
          events.OnKey(ViewKey::kBackspace);
          break;
        case SDLK_F1:
          events.OnKey(ViewKey::kF1);
          break;
        case SDLK_F11:
          events.OnKey(ViewKey::kF11);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      if (e.wheel.y != 0) events.OnWheel(e.wheel.y > 0 ? 1 : -1, x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        pressed_ = true;
        dragged_ = false;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        if (!dragged_) events.OnClick(e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pressed_ && (e.motion.xrel != 0 || e.motion.yrel != 0)) {
        dragged_ = true;
        events.OnDrag(e.motion.xrel, e.motion.yrel);
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e);
      break;
    default:
      break;
  }
}

bool ViewWindow::SaverWakes(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      return true;
    case SDL_MOUSEMOTION: {
      // A pointer that moves by itself a pixel or two (a new window under it) is no person.
      constexpr int kWake = 4;
      if (pointer_x_ < 0) {
        pointer_x_ = e.motion.x;
        pointer_y_ = e.motion.y;
        return false;
      }
      return std::abs(e.motion.x - pointer_x_) > kWake || std::abs(e.motion.y - pointer_y_) > kWake;
    }
    default:
      return false;
  }
}

void ViewWindow::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      presenter().SetVisible(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      // SDL makes a new framebuffer on a new size: copy everything again.
      if ((SDL_GetWindowFlags(sdl()) & SDL_WINDOW_HIDDEN) == 0) presenter().SetVisible(true);
      presenter().RedrawSoon();
      break;
    default:
      break;
  }
}

}  // namespace zorlan
