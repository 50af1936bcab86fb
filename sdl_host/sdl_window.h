// The real window: an SDL2 window on X11 (or Wayland) showing the canvas.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/shell/canvas.h"
#include "core/shell/dirty_rects.h"
#include "core/shell/window_services.h"
#include "sdl_host/x11_window.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace zorlan {

class SdlWindow final : public WindowServices {
 public:
  // Opens the display and creates the (hidden) window. On failure returns null and says why.
  static std::unique_ptr<SdlWindow> Open(std::string* error);
  ~SdlWindow() override;

  void SetHandlers(FormEvents* handlers) override { handlers_ = handlers; }
  void SetRetainedDrawing(bool on) override { area_.SetRetained(on); }
  void SetPixelUnits() override {}
  // The window is created filling the work area and shown maximized by RunEventLoop.
  void SetMaximized() override {}
  void SetBackgroundColor(Color c) override { area_.SetBackground(c); }
  void SetFillColor(Color c) override { area_.SetFill(c); }
  void SetFillStyleSolid() override {}
  Color ReadPixel(int x, int y) const override { return area_.ReadPixel(x, y); }
  void SetPixel(int x, int y, Color c) override { area_.SetPixel(x, y, c); }
  void DrawCircle(float cx, float cy, float r, Color c) override { area_.DrawCircle(cx, cy, r, c); }
  Canvas& DrawingArea() override { return area_; }
  void SetCaption(std::string_view text) override;
  WindowState GetWindowState() const override { return state_; }
  void PumpEvents() override;
  void UnloadWindow() override;
  [[noreturn]] void EndProgram() override { throw ProgramEnd{}; }
  void ArmTimer(int interval_ms, bool enabled) override;
  std::int16_t ShowMessage(std::string_view text, std::string_view title,
                           MessageStyle style) override;
  ScreenSize ScreenSizePixels() const override { return screen_; }
  WallClock WallClockStamp() const override;
  std::int64_t SteadyStamp() const override;
  void RunEventLoop() override;

 private:
  using Clock = std::chrono::steady_clock;
  SdlWindow() = default;

  void ShowAtFinalSize();
  void WaitForGeometry(Clock::duration limit, bool want_maximized);
  void SettleFrame();
  bool FillsWorkArea(const FrameLook& f) const;
  void KeepMaximized();
  void LookAgainSoon();  // KeepMaximized after a change of frame or state
  void FitFrameToWorkArea();
  void PumpNow();
  void HandlePendingEvents();
  void HandleX11Event(const SDL_Event& e);
  void FlushCaption(Clock::time_point now);
  void Present();
  void Copy();

  FormEvents* handlers_ = nullptr;
  Canvas area_;
  SDL_Window* window_ = nullptr;
  ScreenSize screen_;
  PixelRect usable_{};  // the screen less panels and docks
  WindowState state_ = WindowState::kNormal;
  bool shown_ = false;
  // The window is to stay maximized: whenever it is not (a double click on its title, a
  // window manager that restarts), it asks to be again, or fits its frame to the work area.
  bool keep_maximized_ = false;
  Clock::time_point keep_check_due_{};
  Clock::time_point asked_maximized_{};
  // A window manager that does not maximize is asked a few times in a row, not once a second
  // for ever.
  static constexpr int kMostUnansweredAsks = 3;
  int unanswered_asks_ = 0;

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
