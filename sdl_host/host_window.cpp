// The part every window on the host shares.
#include "sdl_host/host_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>

#include "sdl_host/native_window.h"
#include "sdl_host/surroundings.h"
#include "sdl_host/window_icon.h"

namespace zorlan {

std::unique_ptr<HostWindow> HostWindow::Start(std::string* error) {
  if (!StartVideo(error)) return nullptr;
  // From here on its destructor ends SDL again.
  std::unique_ptr<HostWindow> host(new HostWindow());
  if (!ReadDisplay(&host->display_, error)) return nullptr;
  return host;
}

HostWindow::~HostWindow() {
  presenter_.reset();
  // A window destroyed from outside cannot be destroyed again, by SDL_DestroyWindow or by
  // SDL_Quit (which destroys what is left): SDL would wait for its unmap for ever or fail on
  // it. The process is ending; leave it to the X server.
  if (WindowLost()) return;
  // Another program's window stays (SDL leaves a foreign window alone).
  if (window_ != nullptr) {
    if (own_) UnmapAtOnce(window_);
    SDL_DestroyWindow(window_);
  }
  SDL_Quit();
}

bool HostWindow::CreateOwn(std::string_view title, const WorkArea& at, std::string* error) {
  const std::string name(title);
  window_ = SDL_CreateWindow(name.c_str(), at.x, at.y, at.w, at.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    *error = "cannot create the window: " + SdlReason();
    return false;
  }
  own_ = true;
  SetWindowIcon(window_);
  Ready();
  return true;
}

bool HostWindow::TakeForeign(unsigned long id, std::string* reason) {
  const unsigned long drawable = id != 0 ? DrawableIn(id) : 0;
  if (drawable != 0) {
    window_ =
        SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(drawable)));
  }
  if (window_ == nullptr) {
    *reason = drawable == 0 ? std::string("there is no such window") : SdlReason();
    return false;
  }
  // A window destroyed while SDL took it (xscreensaver destroys its window when the user
  // comes back) leaves SDL a size read from nothing: the end, at once, before a picture of
  // that size is made.
  if (!WatchForeignWindow(window_)) MarkWindowLost();
  EndIfLost();
  RefuseShallowWindow(window_);
  Ready();
  return true;
}

void HostWindow::Ready() {
  presenter_.emplace(window_, display_.refresh_rate);
}

void HostWindow::EndIfLost() {
  if (WindowLost() && window_ != nullptr) ConfirmConnection(window_);
  EndIfWindowLost();
}

void HostWindow::HandleEvents(HostEvents& to, bool input) {
  EndIfLost();
  if (EndRequested()) to.OnCloseAsked();  // SIGTERM, SIGINT or SIGHUP: as a close
  SDL_PumpEvents();
  // The quit, the window's and the window system's own events come first in SDL's numbering,
  // input after.
  const Uint32 last = input ? SDL_LASTEVENT : SDL_SYSWMEVENT;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, last) > 0) {
    // Asked to end by a signal: what the person typed before is not carried out.
    if (EndRequested() && e.type >= SDL_KEYDOWN) continue;
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      to.OnCloseAsked();
    } else if (e.type == SDL_SYSWMEVENT) {
      const NativeHappening h = ReadNativeEvent(e.syswm.msg, window_);
      if (h.kind == NativeHappening::kDestroyed) MarkWindowLost();
      if (h.kind == NativeHappening::kEndAsked) to.OnCloseAsked();
      if (h.kind == NativeHappening::kResized) exposes_.Sized(h.w, h.h);
      if (h.kind == NativeHappening::kExposed && exposes_.Lost(h.more))
        to.OnUncovered(h.x, h.y, h.w, h.h);
    } else {
      to.OnEvent(e);
    }
  }
  exposes_.LookDone();
  EndIfLost();
}

}  // namespace zorlan
