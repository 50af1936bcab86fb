// The viewer's host: its window, the loop, and the window's events handed to the rules
// (watch_frame), which say what to show and how long to wait.
#include "watch/viewer.h"

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <string>

#include "core/runtime/runtime_services.h"
#include "sdl_host/view_window.h"
#include "watch/watch_frame.h"

namespace zorlan {

namespace {

using Clock = std::chrono::steady_clock;

// The rules' screen: the viewer's window and its presenter.
class WindowScreen final : public WatchScreen {
 public:
  std::unique_ptr<ViewWindow> window;

  ScreenSize size() const override { return window->size(); }
  void SetTitle(std::string_view title) override { window->SetTitle(title); }
  void ToggleFullScreen() override { window->ToggleFullScreen(); }
  void SetPicture(Canvas* picture) override {
    if (window) window->presenter().SetPicture(picture);
  }
  void SetView(const PictureView& view) override {
    window->presenter().SetView(view);
    window->presenter().CopySoon();
  }
  void SetOverlay(Overlay overlay) override {
    if (window) window->presenter().SetOverlay(std::move(overlay));
  }
  void RedrawSoon() override { window->presenter().RedrawSoon(); }
};

class Viewer final : public ViewEvents {
 public:
  explicit Viewer(const WatchOptions& o) : options_(o) {}
  int Run();

  void OnText(char c) override { frame_->OnText(c); }
  void OnKey(ViewKey key) override { frame_->OnKey(key); }
  void OnWheel(int steps, int x, int y) override { frame_->OnWheel(steps, x, y); }
  void OnClick(int x, int y) override { frame_->OnClick(x, y); }
  void OnDrag(int dx, int dy) override { frame_->OnDrag(dx, dy); }
  void OnClose() override { frame_->OnClose(); }

 private:
  int RunWindow();

  WatchOptions options_;
  WindowScreen screen_;
  std::unique_ptr<WatchFrame> frame_;
};

int Viewer::Run() {
  std::string failure;
  int status = 0;
  try {
    status = RunWindow();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const RunTimeError& e) {
    failure = e.what();
    status = 1;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
    status = 1;
  }
  // A screensaver changes no settings; a person's own window keeps them.
  if (status == 0 && frame_ && screen_.window && screen_.window->own() && !options_.place.saver)
    frame_->KeepSettings();
  frame_.reset();
  screen_.window.reset();
  if (!failure.empty()) Complain("Run-time error: %s", failure.c_str());
  return status;
}

int Viewer::RunWindow() {
  // The kept settings are read (and a damaged file said) before anything opens.
  WatchFrame::Setup setup;
  setup.owns_title = options_.place.kind == ViewPlace::kOwnWindow;
  setup.settings = SettingsFile(SettingsPath());
  setup.pictures_folder = [](std::string* note) { return PicturesFolder(note); };
  setup.copy = [](const std::string& text, std::string* why) {
    return ViewWindow::CopyText(text, why);
  };
  setup.print = [](const std::string& lines) {
    std::fputs(lines.c_str(), stdout);
    std::fflush(stdout);
  };
  frame_ = std::make_unique<WatchFrame>(options_, screen_, setup);
  std::string error;
  screen_.window = ViewWindow::Open("Zorlan watch", options_.place, &error);
  if (!screen_.window) {
    Complain("%s", error.c_str());
    return 1;
  }
  ViewWindow& window = *screen_.window;
  const int refresh = window.refresh_rate();
  frame_->SetFrameInterval(std::chrono::microseconds(1'000'000 / (refresh > 0 ? refresh : 60)));
  ScreenSize area;
  if (window.own()) {
    // A first start on the work area, so that a count text that ends the program ("/?", an
    // error) does so before any window shows.
    const WorkArea& u = window.work_area();
    frame_->Prepare(window.screen(), {std::clamp(u.w, 1, kLargestWindowSide),
                                      std::clamp(u.h, 1, kLargestWindowSide)});
    // The colony runs on the area zorlan's maximized window gets on this display (the picture
    // at generation G is zorlan's at G), whatever size this window has later.
    area = window.ShowMaximized(*this);
  } else {
    // A screensaver's window, or the root: the colony fills it, its bounds its own.
    area = window.ShowMaximized(*this);
  }
  frame_->Begin(window.screen(), area);
  window.presenter().SetVisible(true);
  while (frame_->running()) {
    window.HandleEvents(*this);
    if (!frame_->running()) break;
    const Clock::duration wait = frame_->Frame();
    window.presenter().Tick(Clock::now());
    ViewWindow::Idle(wait);
  }
  return 0;
}

}  // namespace

int RunViewer(const WatchOptions& options) {
  Viewer viewer(options);
  return viewer.Run();
}

}  // namespace zorlan
