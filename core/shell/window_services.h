// The window services seam: everything the program asks of its window and runtime, and
// nothing else. Two windows implement it: an SDL2 window on the real screen and an in-memory
// window for tests, the headless runner and the benchmarks. No toolkit type crosses it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/shell/canvas.h"
#include "core/shell/runtime_services.h"

namespace zorlan {

// The handlers a window calls back into the program.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Form_Unload(std::int16_t& cancel) = 0;
  virtual void Timer1_Timer() = 0;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The numbers are those the program shows and compares.
enum class WindowState { kNormal = 0, kMinimized = 1, kMaximized = 2 };
// Message box styles: an icon and one OK button.
enum class MessageStyle { kCritical = 16, kInformation = 64 };
inline constexpr std::int16_t kButtonOk = 1;

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Who gets Form_Unload and Timer1_Timer; null for nobody.
  virtual void SetHandlers(FormEvents* handlers) = 0;

  // Settings. Coordinates are always pixels of the drawing area, origin top-left, y down.
  virtual void SetRetainedDrawing(bool on) = 0;
  virtual void SetPixelUnits() = 0;
  virtual void SetMaximized() = 0;
  // Sets the background colour and clears the drawing area to it.
  virtual void SetBackgroundColor(Color c) = 0;
  // Solid fill: DrawCircle fills the inside with this colour.
  virtual void SetFillColor(Color c) = 0;
  virtual void SetFillStyleSolid() = 0;

  // The colour at (x, y); outside the drawing area kOutsideColor, which is no palette colour.
  virtual Color ReadPixel(int x, int y) const = 0;
  // Outside the drawing area nothing happens: the window clips, not the caller.
  virtual void SetPixel(int x, int y, Color c) = 0;
  // One-pixel outline in `c`, inside in the fill colour; clipped to the drawing area.
  virtual void DrawCircle(float cx, float cy, float r, Color c) = 0;
  // The pixels themselves, for the ant step, which must not pay a virtual call per pixel.
  // Without retained drawing, what the window system loses becomes background here.
  virtual Canvas& DrawingArea() = 0;

  // Title of the window and its taskbar entry; the window may delay it, the newest text wins.
  virtual void SetCaption(std::string_view text) = 0;
  virtual WindowState GetWindowState() const = 0;
  // Handles all pending window events. A close request runs Form_Unload, which ends the
  // program from inside this call.
  virtual void PumpEvents() = 0;
  virtual void UnloadWindow() = 0;
  // Stops all program code at once: unwinds to the host with ProgramEnd; the process ends
  // with status 0.
  [[noreturn]] virtual void EndProgram() = 0;
  // Timer1: the first tick after `interval_ms` calls Timer1_Timer; interval 0 or disabled disarms.
  virtual void ArmTimer(int interval_ms, bool enabled) = 0;
  // Modal box with the style's icon and one OK button; CR LF are line breaks. Returns the
  // button code.
  virtual std::int16_t ShowMessage(std::string_view text, std::string_view title,
                                   MessageStyle style) = 0;
  virtual ScreenSize ScreenSizePixels() const = 0;
  // Seconds since the Unix epoch, whole seconds.
  virtual WallClock WallClockStamp() const = 0;
  // Whole seconds of a clock that only goes forward, whatever is done to the wall clock: for
  // durations.
  virtual std::int64_t SteadyStamp() const = 0;

  // The host's event loop after start-up: shows the window and fires Timer1. Returns only
  // by an exception (ProgramEnd or a run-time error).
  virtual void RunEventLoop() = 0;
};

}  // namespace zorlan
