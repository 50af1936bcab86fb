// The window services seam: everything the program asks of its window and runtime, and
// nothing else. Two windows implement it: an SDL2 window on the real screen and an in-memory
// window for tests, the headless runner and the benchmarks. No toolkit type crosses it.
//
// The picture is not the window's: the program owns its canvas (the pixels are the ants'
// memory) and draws on it itself; the window shows it, copying what changed, and tells it
// what the window system lost.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/picture/canvas.h"
#include "core/runtime/clock.h"

namespace zorlan {

// Thrown by EndProgram (status 0), and by a window that cannot go on and has said why (status
// 1). Deliberately not a std::exception, so that no handler meant for errors can swallow the
// end of the program on its way to the host.
struct ProgramEnd {
  int status = 0;
};

// The handlers a window calls back into the program.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Form_Unload(std::int16_t& cancel) = 0;
  virtual void Timer1_Timer() = 0;
  // The drawing area changed size (DrawingAreaSize): when the window is first shown at its
  // final size, and when the window manager settles it at another (the screen changed size).
  virtual void Form_Resize() = 0;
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

  // Who gets the handlers' calls; null for nobody.
  virtual void SetHandlers(FormEvents* handlers) = 0;
  // The picture to show, or null. The window reads its pixels and dirty tiles to copy what
  // changed, clears the marks it copied, and calls Lose or LoseAll for what the window system
  // lost; it never draws on it.
  virtual void ShowPicture(Canvas* picture) = 0;
  // The drawing area in pixels: what the picture should measure.
  virtual ScreenSize DrawingAreaSize() const = 0;

  // Settings.
  virtual void SetPixelUnits() = 0;
  virtual void SetMaximized() = 0;

  // Title of the window and its taskbar entry; the window may delay it, the newest text wins.
  virtual void SetCaption(std::string_view text) = 0;
  // Whether a caption set now would be shown: a window shows only so many a second, and the
  // program need not form the others.
  virtual bool WantsCaption() const = 0;
  virtual WindowState GetWindowState() const = 0;
  // How many status refreshes may pass before the next pump: a window that looks at its events
  // by the clock would only count the others down (the loop refreshes, and pumps, at the last
  // of them, running the generations before it as one block); 0 for a window that neither
  // hands the program anything at a pump nor shows a title (an in-memory window with nothing
  // scripted), whose refreshes end no block.
  virtual int RefreshesPerPump() const { return 1; }
  // Handles all pending window events and shows the picture as it is now (the window may do
  // either less often than asked, and a pump with nothing to do costs a few instructions). A
  // close request runs Form_Unload, which ends the program from inside this call.
  virtual void PumpEvents() = 0;
  virtual void UnloadWindow() = 0;
  // Stops all program code at once: unwinds to the host with ProgramEnd; the process ends
  // with status 0. The same for every window, so not theirs to change.
  [[noreturn]] void EndProgram() { throw ProgramEnd{}; }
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
