// Where no display can be opened at all, the help still reaches a person on a terminal: the
// program runs its start-up on this window, which has no screen and shows its boxes on standard
// error.
#pragma once

#include "core/seam/window_services.h"

namespace zorlan {

class NoDisplayWindow final : public WindowServices {
 public:
  void SetHandlers(FormEvents*) override {}
  void ShowPicture(Canvas*) override {}
  ScreenSize DrawingAreaSize() const override { return {}; }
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
  ScreenSize ScreenSizePixels() const override { return {}; }
  WallClock WallClockStamp() const override;
  std::int64_t SteadyStamp() const override;
  // Nothing can run without a window: the program ends, as after an error it has reported.
  void RunEventLoop() override { throw ProgramEnd{1}; }
};

}  // namespace zorlan
