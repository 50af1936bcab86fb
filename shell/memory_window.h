// A window that lives in memory: the drawing area, a scripted screen size, clock, events and
// message-box answers. Tests and the headless runner drive the real program on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/window_services.h"

namespace zorlan {

enum class WindowEvent { kClose, kMinimize, kRestore, kExpose };

struct RecordedMessage {
  std::string text;
  std::string title;
  int style = 0;
};

class MemoryWindow final : public WindowServices {
 public:
  MemoryWindow(std::string argument_text, ScreenSize screen, ScreenSize area);

  void SetMaximized() override;
  void DrawCircle(float cx, float cy, float r, Color c) override;
  void SetCaption(std::string_view text) override;
  int GetWindowState() const override { return state_; }
  void PumpEvents() override;
  void UnloadWindow() override { unloaded_ = true; }
  void ArmTimer(int interval_ms, bool enabled) override;
  std::int16_t ShowMessage(std::string_view text, std::string_view title, int style) override;
  ScreenSize ScreenSizePixels() const override { return screen_; }
  WallClock WallClockStamp() const override { return clock_; }
  // Fires Timer1 if it is armed; without a timer there is nothing to run and it returns.
  void RunEventLoop() override;

  // Scripting.
  void SetClock(WallClock t) { clock_ = t; }
  // The event is handled in pump number `pump` (the first pump is 1).
  void ScheduleEvent(std::uint64_t pump, WindowEvent e) { scheduled_.emplace(pump, e); }
  // Called at the start of every pump with the pump's number, before scheduled events.
  std::function<void(std::uint64_t)> on_pump;
  // Called after every circle is drawn.
  std::function<void()> on_circle;
  // Called when a message box is shown, before it is answered.
  std::function<void(const RecordedMessage&)> on_message;
  void QueueAnswer(std::int16_t button) { answers_.push_back(button); }

  // Inspection.
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  const std::vector<std::string>& captions() const { return captions_; }
  const std::string& caption() const { return caption_; }
  std::uint64_t pumps() const { return pumps_; }
  bool timer_enabled() const { return timer_enabled_; }
  int timer_interval() const { return timer_interval_; }
  bool unloaded() const { return unloaded_; }
  // Keeps every caption in captions(); off for long runs.
  bool record_captions = true;

 private:
  void Handle(WindowEvent e);

  ScreenSize screen_;
  WallClock clock_ = 1'700'000'000;
  int state_ = kWindowNormal;
  int timer_interval_ = 0;
  bool timer_enabled_ = false;
  bool unloaded_ = false;
  std::uint64_t pumps_ = 0;
  std::multimap<std::uint64_t, WindowEvent> scheduled_;
  std::deque<std::int16_t> answers_;
  std::vector<RecordedMessage> messages_;
  std::string caption_ = "Zorlan";
  std::vector<std::string> captions_;
};

}  // namespace zorlan
