// The window services seam: everything the program asks of its window and runtime. Two
// windows implement it: an SDL2 window on the real screen and an in-memory window for tests
// and the headless runner. No toolkit type crosses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/colony_record.h"
#include "shell/runtime_services.h"
#include "shell/surface.h"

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

inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimized = 1;
inline constexpr int kWindowMaximized = 2;
inline constexpr int kInformationStyle = 64;  // information icon, one OK button
inline constexpr int kCriticalStyle = 16;     // error icon, one OK button
inline constexpr std::int16_t kButtonOk = 1;

class WindowServices {
 public:
  explicit WindowServices(std::string argument_text) : argument_text_(std::move(argument_text)) {}
  virtual ~WindowServices() = default;
  WindowServices(const WindowServices&) = delete;
  WindowServices& operator=(const WindowServices&) = delete;

  void SetHandlers(FormEvents* handlers) { handlers_ = handlers; }

  // Retained drawing on: the picture survives being covered or minimized; off: it is lost
  // there (that part of the drawing area becomes background).
  void SetRetainedDrawing(bool on) { retained_ = on; }
  // Coordinates are always pixels of the drawing area, origin top-left, y downwards.
  void SetPixelUnits() {}
  virtual void SetMaximized() = 0;
  // Sets the background colour and clears the drawing area to it.
  void SetBackgroundColor(Color c) {
    background_ = c;
    surface_.Fill(c);
  }
  // Solid fill; DrawCircle fills the inside with this colour.
  void SetFillColor(Color c) { fill_color_ = c; }
  void SetFillStyleSolid() {}

  // The colour at (x, y); outside the drawing area kOutsideColor (-1), which is no palette colour.
  Color ReadPixel(int x, int y) const { return surface_.Read(x, y); }
  // Outside the drawing area nothing happens: the window clips, not the caller.
  void SetPixel(int x, int y, Color c) { surface_.Write(x, y, c); }
  // One-pixel outline in `c`, inside in the fill colour; clipped to the drawing area.
  virtual void DrawCircle(float cx, float cy, float r, Color c) {
    surface_.DrawDisc(cx, cy, r, c, fill_color_);
  }
  // The pixels themselves, for the ant step, which must not pay a virtual call per pixel.
  Surface& DrawingArea() { return surface_; }

  // Title of the window and its taskbar entry; the window may delay it, the newest text wins.
  virtual void SetCaption(std::string_view text) = 0;
  // kWindowNormal, kWindowMinimized or kWindowMaximized.
  virtual int GetWindowState() const = 0;
  // Handles all pending window events. A close request runs Form_Unload, which ends the
  // program from inside this call (EndProgram throws ProgramEnd through the caller).
  virtual void PumpEvents() = 0;
  virtual void UnloadWindow() = 0;
  // Stops all program code: unwinds to the host, which ends the process with status 0.
  [[noreturn]] void EndProgram() { throw ProgramEnd{}; }
  // Timer1: the first tick after `interval_ms` calls Timer1_Timer; interval 0 or disabled disarms.
  virtual void ArmTimer(int interval_ms, bool enabled) = 0;
  // Modal box, information icon, one OK button; CR LF are line breaks. Returns the button code.
  virtual std::int16_t ShowMessage(std::string_view text, std::string_view title, int style) = 0;
  virtual ScreenSize ScreenSizePixels() const = 0;

  virtual WallClock WallClockStamp() const = 0;
  int CurrentSecond() const {
    const WallClock t = WallClockStamp();
    return static_cast<int>(((t % 60) + 60) % 60);
  }
  const std::string& ArgumentText() const { return argument_text_; }

  // The host's event loop after start-up: shows the window and fires Timer1. Returns only
  // by an exception (ProgramEnd or a run-time error).
  virtual void RunEventLoop() = 0;

  Color background() const { return background_; }
  bool retained() const { return retained_; }

 protected:
  FormEvents* handlers_ = nullptr;
  Surface surface_;
  Color background_ = 0;
  Color fill_color_ = 0;
  bool retained_ = false;

 private:
  std::string argument_text_;
};

}  // namespace zorlan
