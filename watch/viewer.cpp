// The viewer's loop: SDL events, the pacer, the colony block by block, the presenter.
#include "watch/viewer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <random>

#include "core/program/form1.h"
#include "runner/careful_file.h"
#include "runner/picture.h"
#include "sdl_host/presenter.h"
#include "sdl_host/sdl_start.h"
#include "sdl_host/terminal_services.h"
#include "sdl_host/window_icon.h"
#include "watch/pacing.h"
#include "watch/watch_text.h"

namespace zorlan {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kLargestArea = kLargestWindowSide;
// Ants are outlined from this zoom on, where a pixel is large enough to hold an outline.
constexpr int kOutlineZoom = 4;
// Time for the colony in one display frame, so that the window keeps answering.
constexpr auto kColonyBudget = 12ms;
constexpr auto kTitleInterval = 100ms;

// The clock the headless runner's in-memory window keeps: a seed then gives the same ants as
// `zorlan-sim --seed` (placement reseeds from the clock's second).
constexpr WallClock kRunnerClock = 1'700'000'000;

// One colony: the program's start, on services that show nothing (the viewer drives the colony
// block by block and shows its picture and title itself) and put a box (the help of a count
// text "/?", an error) on standard error.
struct Colony {
  Colony(ScreenSize screen, ScreenSize area, const std::string& ants, std::uint64_t seed)
      : services(screen, area, kRunnerClock), form(services, ants) {
    form.rng = RandomGenerator(seed);
    form.reports_benchmark = false;
  }
  TerminalServices services;
  Form1 form;
};

class Viewer {
 public:
  explicit Viewer(const WatchOptions& o) : options_(o) {}
  int Run();

 private:
  int RunWindow();
  bool Start(std::uint64_t seed, bool announce = true);
  ScreenSize MaximizedArea();
  void HandleEvent(const SDL_Event& e);
  void HandleText(char c);
  void RunColony(Clock::time_point now);
  void UpdateTitle(Clock::time_point now, bool force);
  void Save();
  void SaveOnce();
  void SetView(const PictureView& view);
  void DrawOutlines(std::uint32_t* frame, int w, int h, const PictureView& view);
  std::string SimCommand(double gens) const;

  WatchOptions options_;
  DisplayFacts display_;
  ScreenSize area_;
  std::uint64_t seed_ = 0;
  std::unique_ptr<Colony> colony_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<Pacer> pacer_;
  PictureView view_;
  bool outlines_ = true;
  bool dragging_ = false;
  bool running_ = true;
  int ended_ = 0;
  std::int64_t unpaced_batch_ = 10'000;
  Clock::time_point last_title_{};
  std::string title_;
};

std::uint64_t NewSeed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32 | device()) % 1'000'000'000;
}

bool Viewer::Start(std::uint64_t seed, bool announce) {
  seed_ = seed;
  auto colony = std::make_unique<Colony>(ScreenSize{display_.width, display_.height}, area_,
                                         options_.ants, seed);
  Form1& form = colony->form;
  try {
    form.Form_Load();
    form.Launch();
    form.StartRun();
  } catch (const ProgramEnd& end) {
    // The count text was "/?": the help went to standard error, and that is all.
    running_ = false;
    ended_ = end.status;
    return false;
  }
  colony_ = std::move(colony);
  colony_->form.picture.surface().SetWatched(true);
  if (presenter_) presenter_->SetPicture(&colony_->form.picture);
  if (!announce) return true;
  std::printf("zorlan-watch: %d ants, seed %llu; the same picture at generation G:\n  %s\n",
              colony_->form.Record().NumAnts, static_cast<unsigned long long>(seed),
              SimCommand(-1).c_str());
  std::fflush(stdout);
  return true;
}

std::string Viewer::SimCommand(double gens) const {
  std::string c = "zorlan-sim --screen " + std::to_string(display_.width) + "x" +
                  std::to_string(display_.height) + " --area " + std::to_string(area_.width) + "x" +
                  std::to_string(area_.height) + " --ants " + ShellQuote(options_.ants) +
                  " --seed " + std::to_string(seed_) +
                  // The viewer's benchmark start runs on past its report; so must the runner's.
                  (colony_ && colony_->form.Record().NumAnts == 14 ? " --past-report" : "") +
                  " --gens ";
  if (gens < 0) return c + "G --png FILE";
  char g[64];
  std::snprintf(g, sizeof g, "%.0f", gens);
  return c + g;
}

int Viewer::Run() {
  std::string error;
  if (!StartVideo(&error) || !ReadDisplay(&display_, &error)) {
    std::fprintf(stderr, "zorlan-watch: %s\n", error.c_str());
    return 1;
  }
  struct SdlEnd {
    ~SdlEnd() { SDL_Quit(); }
  } sdl_end;
  std::string failure;
  int status = 1;
  try {
    status = RunWindow();
  } catch (const RunTimeError& e) {
    failure = e.what();
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  }
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (!failure.empty()) std::fprintf(stderr, "zorlan-watch: Run-time error: %s\n", failure.c_str());
  return status;
}

int Viewer::RunWindow() {
  // A first start on the work area, so that a count text that ends the program ("/?", an
  // error) does so before any window shows.
  const WorkArea& u = display_.usable;
  area_ = {std::clamp(u.w, 1, kLargestArea), std::clamp(u.h, 1, kLargestArea)};
  const std::uint64_t seed = options_.seed.value_or(NewSeed());
  if (!Start(seed, false)) return ended_;
  // SDL makes no window over 16,384 a side; on a wider screen the window manager maximizes the
  // window as far as it will.
  window_ = SDL_CreateWindow("Zorlan watch", u.x, u.y, std::clamp(u.w, 320, kLargestArea),
                             std::clamp(u.h, 240, kLargestArea),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED);
  if (window_ == nullptr) {
    std::fprintf(stderr, "zorlan-watch: cannot create the window: %s\n", SdlReason().c_str());
    return 1;
  }
  SetWindowIcon(window_);
  // The colony runs on the area zorlan's maximized window gets on this display (the picture at
  // generation G is zorlan's at G), whatever size this window has later.
  area_ = MaximizedArea();
  if (!Start(seed)) return ended_;
  presenter_ = std::make_unique<Presenter>(window_, display_.refresh_rate);
  presenter_->SetPicture(&colony_->form.picture);
  presenter_->SetVisible(true);
  pacer_ = std::make_unique<Pacer>(options_.rate, Clock::now());
  const auto frame = std::chrono::microseconds(
      1'000'000 / (display_.refresh_rate > 0 ? display_.refresh_rate : 60));
  while (running_) {
    const auto start = Clock::now();
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e) != 0)
      HandleEvent(e);
    if (!running_) break;
    RunColony(Clock::now());
    UpdateTitle(Clock::now(), false);
    presenter_->Tick(Clock::now());
    const auto left = frame - (Clock::now() - start);
    if (left > 0ms)
      SDL_Delay(
          static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
  }
  return 0;
}

ScreenSize Viewer::MaximizedArea() {
  // The window manager frames and maximizes the window as it does zorlan's; its drawing area,
  // once it has stood still a moment, is the one zorlan gets. Without a window manager that
  // maximizes, zorlan fills the work area.
  const auto deadline = Clock::now() + 2s;
  auto still_since = Clock::now();
  int w = 0, h = 0;
  while (Clock::now() < deadline && running_) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      if (e.type == SDL_QUIT ||
          (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        running_ = false;
      }
    }
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    if (now_w != w || now_h != h) {
      w = now_w;
      h = now_h;
      still_since = Clock::now();
    }
    const bool maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (maximized && Clock::now() - still_since > 150ms) {
      return {std::clamp(w, 1, kLargestArea), std::clamp(h, 1, kLargestArea)};
    }
    SDL_Delay(5);
  }
  const WorkArea& u = display_.usable;
  return {std::clamp(u.w, 1, kLargestArea), std::clamp(u.h, 1, kLargestArea)};
}

void Viewer::RunColony(Clock::time_point now) {
  Form1& form = colony_->form;
  const std::int64_t due = pacer_->Due(now, unpaced_batch_);
  if (due <= 0) return;
  const double before = form.RunGens();
  const double limit = before + static_cast<double>(due);
  const auto start = Clock::now();
  while (form.RunGens() < limit && Clock::now() - start < kColonyBudget)
    form.RunToNextEvent(limit);
  const auto ran = static_cast<std::int64_t>(form.RunGens() - before);
  const auto spent = Clock::now() - start;
  if (pacer_->unpaced()) {
    // A batch that fills most of a frame's colony time, no more.
    if (spent < kColonyBudget / 2)
      unpaced_batch_ = std::min<std::int64_t>(unpaced_batch_ * 2, 1LL << 40);
    if (spent >= kColonyBudget) unpaced_batch_ = std::max<std::int64_t>(unpaced_batch_ / 2, 1);
  }
  pacer_->Ran(ran, Clock::now());
}

void Viewer::UpdateTitle(Clock::time_point now, bool force) {
  if (!force && now - last_title_ < kTitleInterval) return;
  last_title_ = now;
  const std::string title = WatchTitle(colony_->form.Record().Gens, colony_->form.Record().NumAnts,
                                       pacer_->rate(), pacer_->unpaced(), pacer_->paused());
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void Viewer::SetView(const PictureView& view) {
  view_ = view;
  presenter_->SetView(view_);
  if (outlines_ && view_.zoom >= kOutlineZoom) {
    presenter_->SetOverlay(
        [this](std::uint32_t* f, int w, int h, const PictureView& v) { DrawOutlines(f, w, h, v); });
  } else {
    presenter_->SetOverlay(nullptr);
  }
  presenter_->CopySoon();
}

void Viewer::DrawOutlines(std::uint32_t* frame, int w, int h, const PictureView& view) {
  Form1& form = colony_->form;
  const ColonyRecord& r = form.Record();
  const long long z = view.zoom;
  for (int i = 1; i <= r.NumAnts; ++i) {
    // In a wide type: far out in a pan a square's far edge is past what an int holds.
    const long long x0 = view.WindowX(r.AntX[i]), y0 = view.WindowY(r.AntY[i]);
    const long long x1 = x0 + z - 1, y1 = y0 + z - 1;
    if (x1 < 0 || y1 < 0 || x0 >= w || y0 >= h) continue;
    // White, or black on a white ant: the outline must stand out from the ant's own colour.
    const std::uint32_t c = r.AntColor[i] == 0xFFFFFF ? 0x000000 : 0xFFFFFF;
    const auto at = [&](long long x, long long y) -> std::uint32_t& {
      return frame[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
    };
    for (long long x = std::max(x0, 0LL); x <= std::min(x1, w - 1LL); ++x) {
      if (y0 >= 0) at(x, y0) = c;
      if (y1 < h) at(x, y1) = c;
    }
    for (long long y = std::max(y0, 0LL); y <= std::min(y1, h - 1LL); ++y) {
      if (x0 >= 0) at(x0, y) = c;
      if (x1 < w) at(x1, y) = c;
    }
  }
}

void Viewer::Save() {
  try {
    SaveOnce();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "zorlan-watch: cannot save the picture: out of memory\n");
  }
}

void Viewer::SaveOnce() {
  Form1& form = colony_->form;
  const double gens = form.Record().Gens;
  std::string path, error;
  // Never over a picture that is there (another viewer's at the same generation): the next
  // free name instead.
  bool saved = false;
  for (int n = 1; n <= 1000 && !saved; ++n) {
    char name[128];
    if (n == 1) {
      std::snprintf(name, sizeof name, "zorlan-watch-%.0f.png", gens);
    } else {
      std::snprintf(name, sizeof name, "zorlan-watch-%.0f-%d.png", gens, n);
    }
    path = name;
    CarefulFile file(path, CarefulFile::Mode::kKeepExisting);
    bool exists = false;
    saved = WriteWholeFile(
        file,
        [&](std::FILE* out, std::string* why) {
          return WritePng(form.picture.surface(), out, why);
        },
        &error, &exists);
    if (!saved && !exists) break;
  }
  if (!saved) {
    std::fprintf(stderr, "zorlan-watch: %s\n", error.c_str());
    return;
  }
  std::printf("zorlan-watch: saved %s (generation %.0f); the same picture:\n  %s --png FILE\n",
              path.c_str(), gens, SimCommand(gens).c_str());
  std::fflush(stdout);
}

void Viewer::HandleText(char c) {
  const auto now = Clock::now();
  switch (c) {
    case '.':
      pacer_->Step();
      break;
    case '+':
      pacer_->Faster(now);
      unpaced_batch_ = 10'000;
      break;
    case '-':
      pacer_->Slower(now);
      break;
    case '0':
      SetView(PictureView{});
      break;
    case 'a':
    case 'A':
      outlines_ = !outlines_;
      SetView(view_);
      break;
    case 's':
    case 'S':
      Save();
      break;
    case 'r':
    case 'R': {
      // Random starts get a new seed; the benchmark's start is fixed.
      if (!Start(colony_->form.Record().NumAnts != 14 ? NewSeed() : seed_)) return;
      pacer_ = std::make_unique<Pacer>(pacer_->rate(), now);
      SetView(view_);
      break;
    }
    case 'q':
    case 'Q':
      running_ = false;
      break;
    default:
      return;
  }
  UpdateTitle(now, true);
}

void Viewer::HandleEvent(const SDL_Event& e) {
  const auto now = Clock::now();
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_TEXTINPUT:
      if (e.text.text[0] != '\0' && e.text.text[1] == '\0') HandleText(e.text.text[0]);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_SPACE:
          pacer_->TogglePause(now);
          UpdateTitle(now, true);
          break;
        case SDLK_RIGHT:
          pacer_->Step();
          break;
        case SDLK_KP_PLUS:
          HandleText('+');
          break;
        case SDLK_KP_MINUS:
          HandleText('-');
          break;
        case SDLK_ESCAPE:
          running_ = false;
          break;
        case SDLK_F11: {
          const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          break;
        }
        default:
          break;
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      PictureView v = view_;
      v.ZoomAround(e.wheel.y > 0 ? 1 : e.wheel.y < 0 ? -1 : 0, x, y);
      SetView(v);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) dragging_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) dragging_ = false;
      break;
    case SDL_MOUSEMOTION:
      if (dragging_ && (e.motion.xrel != 0 || e.motion.yrel != 0)) {
        PictureView v = view_;
        v.Drag(e.motion.xrel, e.motion.yrel);
        SetView(v);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          running_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          presenter_->SetVisible(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          presenter_->SetVisible(true);
          colony_->form.picture.surface().MarkAllDirty();
          presenter_->CopySoon();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace

int RunViewer(const WatchOptions& options) {
  Viewer viewer(options);
  return viewer.Run();
}

}  // namespace zorlan
