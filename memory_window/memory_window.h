// A window that lives in memory: a scripted screen and drawing-area size, clock, events and
// message-box answers. Tests, the headless runner and the benchmarks drive the real program
// on it. It shows nothing: the picture stays the program's, and this window only tells it what
// a window system would have lost.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/seam/window_services.h"

namespace zorlan {

// What the window system does to the window; each loses what it would on a screen (an expose
// here the whole area, as where its rectangle is not known).
enum class WindowEvent { kClose, kMinimize, kRestore, kExpose };

struct RecordedMessage {
  std::string text;
  std::string title;
  MessageStyle style = MessageStyle::kInformation;
};

class MemoryWindow final : public WindowServices {
 public:
  MemoryWindow(ScreenSize screen, ScreenSize area);

  void SetHandlers(FormEvents* handlers) override { handlers_ = handlers; }
  void ShowPicture(Canvas* picture) override { picture_ = picture; }
  ScreenSize DrawingAreaSize() const override { return area_; }
  void SetPixelUnits() override {}
  void SetMaximized() override { state_ = WindowState::kMaximized; }
  void SetCaption(std::string_view text) override;
  bool WantsCaption() const override { return record_captions; }
  // Refreshes matter where captions are kept or something is scripted for a pump.
  int RefreshesPerPump() const override {
    return record_captions || on_pump != nullptr || !scheduled_.empty() ? 1 : 0;
  }
  WindowState GetWindowState() const override { return state_; }
  void PumpEvents() override;
  void UnloadWindow() override { unloaded_ = true; }
  void ArmTimer(int interval_ms, bool enabled) override;
  std::int16_t ShowMessage(std::string_view text, std::string_view title,
                           MessageStyle style) override;
  ScreenSize ScreenSizePixels() const override { return screen_; }
  WallClock WallClockStamp() const override { return clock_; }
  std::int64_t SteadyStamp() const override { return steady_; }
  // Fires Timer1 if it is armed; without a timer there is nothing to run and it returns.
  void RunEventLoop() override;

  // Scripting.
  void SetClock(WallClock t) { clock_ = t; }
  void SetSteadyClock(std::int64_t t) { steady_ = t; }
  // The event is handled in pump number `pump` (the first pump is 1).
  void ScheduleEvent(std::uint64_t pump, WindowEvent e) { scheduled_.emplace(pump, e); }
  // Called at the start of every pump with the pump's number, before scheduled events.
  std::function<void(std::uint64_t)> on_pump;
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
  // Keeps every caption in captions() and caption(); off for long runs, where the window then
  // asks for none.
  bool record_captions = true;

 private:
  void Handle(WindowEvent e);
  void LoseAll() {
    if (picture_ != nullptr) picture_->LoseAll();
  }

  FormEvents* handlers_ = nullptr;
  Canvas* picture_ = nullptr;
  ScreenSize screen_;
  ScreenSize area_;
  WallClock clock_ = kHeadlessClock;
  std::int64_t steady_ = 1000;
  WindowState state_ = WindowState::kNormal;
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
