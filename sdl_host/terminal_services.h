// Window services that show nothing and put their boxes on standard error: for the help where
// no display can be opened at all, and for a colony whose picture and title a viewer shows
// itself (it drives the colony block by block and pumps its own events).
#pragma once

#include <optional>

#include "core/seam/window_services.h"
#include "sdl_host/host_clock.h"

namespace zorlan {

class TerminalServices final : public WindowServices {
 public:
  // A screen and drawing area of the sizes given (none, where there is no display); a clock
  // that stands still at `fixed_clock` where one is given, the real one otherwise.
  TerminalServices(ScreenSize screen = {}, ScreenSize area = {},
                   std::optional<WallClock> fixed_clock = std::nullopt)
      : screen_(screen), area_(area), fixed_clock_(fixed_clock) {}

  void SetHandlers(FormEvents*) override {}
  void ShowPicture(Canvas*) override {}
  ScreenSize DrawingAreaSize() const override { return area_; }
  void SetPixelUnits() override {}
  void SetMaximized() override {}
  void SetCaption(std::string_view) override {}
  bool WantsCaption() const override { return false; }
  WindowState GetWindowState() const override { return WindowState::kNormal; }
  void PumpEvents() override {}
  void UnloadWindow() override {}
  void ArmTimer(int, bool) override {}
  // The title, then the text wrapped for a terminal.
  std::int16_t ShowMessage(std::string_view text, std::string_view title,
                           MessageStyle style) override;
  ScreenSize ScreenSizePixels() const override { return screen_; }
  WallClock WallClockStamp() const override {
    return fixed_clock_ ? *fixed_clock_ : WallClockNow();
  }
  std::int64_t SteadyStamp() const override { return SteadySecondsNow(); }
  // Nothing runs by itself here: the program ends, as after an error it has reported.
  void RunEventLoop() override { throw ProgramEnd{1}; }

 private:
  ScreenSize screen_, area_;
  std::optional<WallClock> fixed_clock_;
};

}  // namespace zorlan
