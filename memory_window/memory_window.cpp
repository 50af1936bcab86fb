// The in-memory window: a clock and a script of events and answers.
#include "memory_window/memory_window.h"

namespace zorlan {

MemoryWindow::MemoryWindow(ScreenSize screen, ScreenSize area) : screen_(screen), area_(area) {}

void MemoryWindow::SetCaption(std::string_view text) {
  caption_.assign(text);
  if (record_captions) captions_.push_back(caption_);
}

void MemoryWindow::ArmTimer(int interval_ms, bool enabled) {
  timer_interval_ = interval_ms;
  // A zero or negative interval leaves the timer off, whatever `enabled` says.
  timer_enabled_ = enabled && interval_ms > 0;
}

void MemoryWindow::RunEventLoop() {
  // One tick per call, not a loop: the timer handler runs once, and only when the timer is armed
  // and handlers are set.
  if (timer_enabled_ && handlers_ != nullptr) handlers_->Timer1_Timer();
}

void MemoryWindow::PumpEvents() {
  // Counted first, so on_pump and the due check see 1 on the first pump. An event scheduled for
  // pump 3 is handled during the third call.
  ++pumps_;
  if (on_pump) on_pump(pumps_);
  while (!scheduled_.empty() && scheduled_.begin()->first <= pumps_) {
    const WindowEvent e = scheduled_.begin()->second;
    // Taken off before it is handled, so a handler that pumps again does not handle it a second
    // time.
    scheduled_.erase(scheduled_.begin());
    Handle(e);
  }
}

void MemoryWindow::Handle(WindowEvent e) {
  switch (e) {
    case WindowEvent::kClose: {
      std::int16_t cancel = 0;
      if (handlers_ != nullptr) handlers_->Form_Unload(cancel);
      break;
    }
    case WindowEvent::kMinimize:
      state_ = WindowState::kMinimized;
      LoseAll();
      break;
    case WindowEvent::kRestore:
      // What was drawn while the window was away was never on the screen.
      state_ = WindowState::kMaximized;
      LoseAll();
      break;
    case WindowEvent::kExpose:
      LoseAll();
      break;
  }
}

std::int16_t MemoryWindow::ShowMessage(std::string_view text, std::string_view title,
                                       MessageStyle style) {
  messages_.push_back({std::string(text), std::string(title), style});
  if (on_message) on_message(messages_.back());
  // Answers are given in the order scripted. Once they run out, every message is answered with
  // kButtonOk.
  if (answers_.empty()) return kButtonOk;
  const std::int16_t answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace zorlan
