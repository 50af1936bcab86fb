// The real window: an SDL2 window on X11 (or Wayland) showing the in-memory framebuffer.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "shell/window_services.h"

struct SDL_Window;
struct SDL_Surface;

namespace zorlan {

class SdlWindow final : public WindowServices {
 public:
  // Opens the display and creates the (hidden) window. On failure returns null and says why.
  static std::unique_ptr<SdlWindow> Open(std::string argument_text, std::string* error);
  ~SdlWindow() override;

  // The program runs again as a child process to show a message box, so that the parent
  // keeps handling its window meanwhile. main() asks whether it is that child first.
  static bool IsMessageBoxChild();
  static int RunMessageBoxChild();

  void SetMaximized() override {}
  void SetCaption(std::string_view text) override;
  int GetWindowState() const override { return state_; }
  void PumpEvents() override;
  void UnloadWindow() override;
  void ArmTimer(int interval_ms, bool enabled) override;
  std::int16_t ShowMessage(std::string_view text, std::string_view title, int style) override;
  ScreenSize ScreenSizePixels() const override { return screen_; }
  WallClock WallClockStamp() const override;
  void RunEventLoop() override;

 private:
  using Clock = std::chrono::steady_clock;
  explicit SdlWindow(std::string argument_text);

  void ShowAtFinalSize();
  void WaitForGeometry(Clock::duration limit, bool want_maximized);
  bool LockWindowFrame();
  void PumpNow();
  void HandlePendingEvents();
  void FlushCaption(Clock::time_point now);
  void WipeIfNotRetained();
  void Present();
  void Copy();
  void AdoptWindowSurface(SDL_Surface* target);

  SDL_Window* window_ = nullptr;
  ScreenSize screen_;
  struct Rect {
    int x, y, w, h;
  };
  Rect usable_{};  // the screen less panels and docks
  int state_ = kWindowNormal;
  bool shown_ = false;

  Clock::time_point last_pump_{};
  Clock::time_point last_present_{};
  Clock::duration frame_period_ = std::chrono::microseconds(16'667);
  Clock::duration present_gap_ = frame_period_;

  std::string caption_sent_ = "Zorlan";
  std::string caption_wanted_ = "Zorlan";
  Clock::time_point last_caption_{};

  bool timer_enabled_ = false;
  Clock::time_point timer_deadline_{};
};

}  // namespace zorlan
