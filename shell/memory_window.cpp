// The in-memory window: a surface, a clock and a script of events and answers.
#include "shell/memory_window.h"

namespace zorlan {

// The screen size is only what ScreenSizePixels reports. The drawing surface takes the separate
// area size, filled with 0.
MemoryWindow::MemoryWindow(std::string argument_text, ScreenSize screen, ScreenSize area)
    : WindowServices(std::move(argument_text)), screen_(screen) {
  surface_.Resize(area.width, area.height, 0);
}

void MemoryWindow::SetMaximized() {
  state_ = kWindowMaximized;
}

void MemoryWindow::DrawCircle(float cx, float cy, float r, Color c) {
  WindowServices::DrawCircle(cx, cy, r, c);
  // The hook runs after the base class has drawn, so it sees the circle already in the surface.
  if (on_circle) on_circle();
}

void MemoryWindow::SetCaption(std::string_view text) {
  caption_.assign(text);
  // Each call adds an entry to captions(), even when the text repeats the last one.
  if (record_captions) captions_.push_back(caption_);
}

void MemoryWindow::ArmTimer(int interval_ms, bool enabled) {
  timer_interval_ = interval_ms;
  // An interval of 0 or less leaves the timer disarmed even when enabled is true.
  timer_enabled_ = enabled && interval_ms > 0;
}

void MemoryWindow::RunEventLoop() {
  // Fires at most one tick per call; a test that wants more ticks calls it again.
  if (timer_enabled_ && handlers_ != nullptr) handlers_->Timer1_Timer();
}

void MemoryWindow::PumpEvents() {
  ++pumps_;
  if (on_pump) on_pump(pumps_);
  while (!scheduled_.empty() && scheduled_.begin()->first <= pumps_) {
    const WindowEvent e = scheduled_.begin()->second;
    // Erased before it is handled, so a handler that pumps again cannot handle the same event
    // twice. An event scheduled for a pump already past runs at the next pump.
    scheduled_.erase(scheduled_.begin());
    Handle(e);
  }
}

void MemoryWindow::Handle(WindowEvent e) {
  switch (e) {
    case WindowEvent::kClose: {
      // The handler's cancel answer is ignored, and closing alone never unloads the window.
      std::int16_t cancel = 0;
      if (handlers_ != nullptr) handlers_->Form_Unload(cancel);
      break;
    }
    case WindowEvent::kMinimize:
      state_ = kWindowMinimized;
      // Without retained drawing the picture is lost, as it would be on a real window.
      if (!retained_) surface_.Fill(background_);
      break;
    case WindowEvent::kRestore:
      state_ = kWindowMaximized;
      if (!retained_) surface_.Fill(background_);
      break;
    case WindowEvent::kExpose:
      if (!retained_) surface_.Fill(background_);
      break;
  }
}

std::int16_t MemoryWindow::ShowMessage(std::string_view text, std::string_view title, int style) {
  messages_.push_back({std::string(text), std::string(title), style});
  if (on_message) on_message(messages_.back());
  // With no queued answers every box returns OK; queued answers are used first in, first out.
  if (answers_.empty()) return kButtonOk;
  const std::int16_t answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace zorlan
