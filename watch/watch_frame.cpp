// The viewer's rules a frame at a time: the pacer, the colony block by block, the keys, what is
// drawn over the picture (help, info line, messages, ant outlines), saving, the settings.
#include "watch/watch_frame.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <random>

#include "core/family/family_engine.h"
#include "core/picture/dirty_rects.h"
#include "core/program/bounds.h"
#include "core/program/form1.h"
#include "core/runtime/box_text.h"
#include "core/runtime/runtime_services.h"
#include "files/animation.h"
#include "files/careful_file.h"
#include "files/picture.h"
#include "memory_window/memory_window.h"
#include "platform/folders.h"
#include "watch/ant_pick.h"
#include "watch/overlay_text.h"

namespace zorlan {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Ants are outlined from this zoom on, where a pixel is large enough to hold an outline.
constexpr int kOutlineZoom = 4;
// Time for the colony in one display frame, so that the window keeps answering.
constexpr auto kColonyBudget = 12ms;
// Steps the colony takes between two looks at the clock, about 5 ms of work: the colony's
// blocks run up to 512 generations, which with thousands of ants would overrun the budget.
constexpr std::int64_t kStepsBetweenLooks = std::int64_t{1} << 20;
constexpr auto kTitleInterval = 100ms;
// How long a message stays over the picture.
constexpr auto kMessageTime = 4s;
constexpr int kMostGoToDigits = 15;

std::string Generation(double gens) {
  char g[64];
  std::snprintf(g, sizeof g, "%.0f", gens);
  return g;
}

}  // namespace

// One colony: the program's start, on the in-memory window (the viewer drives the colony block
// by block and shows its picture and title itself), which puts a box (the help of a count text
// "/?", an error) on standard error. Its clock is the runner's, so that a seed gives the
// runner's ants; it keeps no titles, so its blocks run as long as the runner's.
struct WatchFrame::Colony {
  Colony(ScreenSize screen, ScreenSize area, const std::string& ants, RunSettings settings)
      : services(screen, area), form(services, ants, std::move(settings)) {
    services.record_captions = false;
    services.on_message = [](const RecordedMessage& m) { PrintBox(m.title, m.text, 79); };
  }
  MemoryWindow services;
  Form1 form;
};

bool WatchFrame::Start(std::uint64_t seed, bool announce) {
  // A new start ends a recording of the old one.
  StopRecording();
  seed_ = seed;
  RunDescription run = options_.run;
  run.rule_word = rule_word_;
  run.past_report = true;  // a person watching the benchmark's start sees it go on
  rule_ = run.RuleFor(seed);
  auto colony =
      std::make_unique<Colony>(screen_, area_, run.CountText(), run.Settings(seed, starts_));
  try {
    colony->form.BeginRun();
  } catch (const ProgramEnd& end) {
    // The count text was "/?": the help went to standard error, and that is all.
    running_ = false;
    throw;
  }
  screen_out_.SetPicture(nullptr);
  colony_ = std::move(colony);
  colony_->form.picture.surface().SetWatched(true);
  meter_.Clear();
  screen_out_.SetPicture(&colony_->form.picture);
  if (!announce) return true;
  Print("zorlan-watch: " + AntCount(colony_->form.Record().NumAnts) +
        (rule_ ? " of " + rule_->label() : "") + ", seed " + std::to_string(seed) +
        "; the same picture at generation G:\n  " + SimCommand(-1) + "\n");
  return true;
}

std::string WatchFrame::SimCommand(double gens) const {
  // The runner's own rows write the line: what this viewer runs, as the runner takes it.
  RunDescription run = options_.run;
  run.screen = screen_;
  run.area = area_;
  run.rule_word = rule_ ? rule_->label() : "";
  run.start_texts.clear();
  for (const AntStart& start : starts_)
    run.start_texts.push_back(StartText(start));
  run.seed = seed_;
  // The viewer's benchmark start runs on past its report; so must the runner's.
  run.past_report = colony_ && colony_->form.mode() == Mode::kBenchmark;
  if (gens >= 0) run.gens = static_cast<std::uint64_t>(gens);
  return gens < 0 ? RunnerLine(run) + " --gens G --png FILE" : RunnerLine(run);
}

void WatchFrame::Print(const std::string& lines) const {
  if (setup_.print) setup_.print(lines);
}

WatchFrame::WatchFrame(const WatchOptions& options, WatchScreen& screen, Setup setup)
    : options_(options), screen_out_(screen), setup_(std::move(setup)) {
  LoadSettings();
  seed_ = options_.run.seed ? *options_.run.seed : NewSeed();
  // A screensaver's rule is its own settings', never the viewer's kept one.
  if (!options_.run.rule_word.empty()) {
    rule_word_ = KeptRuleWord(options_.run.rule_word);
  } else if (loaded_) {
    rule_word_ = Screensaver() ? loaded_->saver_rule : loaded_->rule;
  }
}

void WatchFrame::ReadStarts() {
  std::string why;
  const std::optional<std::vector<AntStart>> starts =
      options_.run.Starts(area_.width, area_.height, &why);
  if (!starts) {
    running_ = false;
    Complain("%s", WithHelpHint(ProgramName(), why).c_str());
    throw ProgramEnd{2};
  }
  starts_ = *starts;
}

void WatchFrame::NextRule() {
  // The program's ants, then each rule of the gallery in turn, then the program's again.
  const std::vector<GalleryRule>& gallery = Gallery();
  std::size_t next = 0;
  if (rule_ && !rule_->name.empty() && rule_word_ != kGalleryRule) {
    while (next < gallery.size() && gallery[next].name != rule_->name)
      ++next;
    ++next;
  }
  rule_word_ = next < gallery.size() ? std::string(gallery[next].name) : "";
  Start(seed_);
  Show(rule_ ? "rule " + rule_->label() + ": " + std::string(gallery[next].about)
             : "the program's own ants, a colour each");
}

WatchFrame::~WatchFrame() {
  StopRecording();
  screen_out_.SetOverlay(nullptr);
  screen_out_.SetPicture(nullptr);
}

std::uint64_t WatchFrame::NewSeed() const {
  if (setup_.new_seed) return setup_.new_seed();
  std::random_device device;
  return (std::uint64_t{device()} << 32 | device()) % 1'000'000'000;
}

void WatchFrame::Prepare(ScreenSize screen, ScreenSize area) {
  screen_ = screen;
  area_ = area;
  ReadStarts();
  Start(seed_, false);
}

void WatchFrame::Begin(ScreenSize screen, ScreenSize area) {
  screen_ = screen;
  area_ = area;
  // A screensaver's colony reaches its window's every edge.
  if (Screensaver()) screen_ = ScreenForBounds(area_);
  ReadStarts();
  Start(seed_);
  const auto now = setup_.clock();
  pacer_ = std::make_unique<Pacer>(loaded_ ? loaded_->rate : 1000, now);
  if (options_.rate) pacer_ = std::make_unique<Pacer>(*options_.rate, now);
  if (!options_.rate && loaded_ && loaded_->unpaced) {
    while (!pacer_->unpaced())
      pacer_->Faster(now);
  }
  if (options_.go_to) GoTo(*options_.go_to);
  // A kept zoom opens on the middle of the picture, where the ants are.
  if (view_.Scale() != 1) {
    const ScreenSize size = screen_out_.size();
    view_.CenterOn(area_.width / 2, area_.height / 2, size.width, size.height);
  }
  SetView(view_);
}

WatchFrame::Clock::duration WatchFrame::Frame() {
  const auto start = setup_.clock();
  RunColony(start);
  Follow();
  UpdateOverlay(setup_.clock());
  UpdateTitle(setup_.clock(), false);
  // Unpaced or on the way to a generation, the colony takes all the time it can.
  if (pacer_->unpaced() || go_to_) return Clock::duration::zero();
  return std::max(setup_.frame - (setup_.clock() - start), Clock::duration::zero());
}

const ColonyRecord& WatchFrame::Record() {
  return colony_->form.Record();
}

const Canvas& WatchFrame::picture() const {
  return colony_->form.picture;
}

double WatchFrame::RunGens() const {
  return colony_->form.RunGens();
}

void WatchFrame::RunColony(Clock::time_point now) {
  Form1& form = colony_->form;
  const double before = form.RunGens();
  double limit = 0;
  if (go_to_) {
    limit = *go_to_;
  } else {
    const std::int64_t due = pacer_->Due(now, std::int64_t{1} << 50);
    if (due <= 0) {
      meter_.Add(now, before);
      return;
    }
    limit = before + static_cast<double>(due);
  }
  const auto start = setup_.clock();
  const double most_gens = static_cast<double>(
      std::max<std::int64_t>(1, kStepsBetweenLooks / std::max<int>(form.Record().NumAnts, 1)));
  while (form.RunGens() < limit && setup_.clock() - start < kColonyBudget) {
    double to = std::min(limit, form.RunGens() + most_gens);
    if (recording_) to = std::min(to, RecordingNext(*recording_));
    form.RunToNextEvent(to);
    if (recording_ && form.RunGens() >= RecordingNext(*recording_)) RecordFrame();
  }
  const auto ran = static_cast<std::int64_t>(form.RunGens() - before);
  const auto end = setup_.clock();
  meter_.Add(end, form.RunGens());
  if (go_to_) {
    if (form.RunGens() >= *go_to_) {
      go_to_.reset();
      pacer_->Pause(end);
      UpdateTitle(end, true);
    }
    return;
  }
  pacer_->Ran(ran, end);
}

std::string WatchFrame::State() const {
  if (go_to_) return "going to " + Thousands(*go_to_);
  return pacer_->paused() ? "paused" : "running";
}

void WatchFrame::UpdateTitle(Clock::time_point now, bool force) {
  if (!force && now - last_title_ < kTitleInterval) return;
  last_title_ = now;
  const ColonyRecord& r = colony_->form.Record();
  // Off its own window the title would be another program's (the root window's name).
  if (setup_.owns_title) {
    std::string title =
        WatchTitle(r.Gens, r.NumAnts, meter_.Rate(), pacer_->rate(), pacer_->unpaced(), State());
    if (rule_) title.append(" - rule ").append(rule_->label());
    screen_out_.SetTitle(title);
  }
}

void WatchFrame::Show(const std::string& line) {
  message_ = line;
  message_until_ = setup_.clock() + kMessageTime;
}

void WatchFrame::Fail(const std::string& line) {
  Complain("%s", line.c_str());
  Show(line);
}

void WatchFrame::SetView(const PictureView& view) {
  view_ = view;
  screen_out_.SetView(view_);
}

void WatchFrame::Follow() {
  if (following_ == 0) return;
  const ColonyRecord& r = colony_->form.Record();
  if (following_ > r.NumAnts) {
    following_ = 0;
    return;
  }
  const ScreenSize size = screen_out_.size();
  PictureView v = view_;
  v.CenterOn(r.AntX[following_], r.AntY[following_], size.width, size.height);
  if (v.ox != view_.ox || v.oy != view_.oy) SetView(v);
}

void WatchFrame::GoTo(double gens) {
  StopRecording();
  // The colony goes forward only: an earlier generation is reached from the start again.
  if (gens < colony_->form.RunGens()) Start(seed_, false);
  go_to_ = gens;
  if (colony_->form.RunGens() >= gens) {
    go_to_.reset();
    pacer_->Pause(setup_.clock());
  }
  UpdateTitle(setup_.clock(), true);
}

void WatchFrame::UpdateOverlay(Clock::time_point now) {
  if (!message_.empty() && now >= message_until_) message_.clear();
  const bool on =
      help_ || info_ || !message_.empty() || entry_ || (outlines_ && view_.zoom >= kOutlineZoom);
  if (on == overlay_on_ && !on) return;
  if (on) {
    screen_out_.SetOverlay([this](std::uint32_t* f, int w, int h, const PictureView& v) {
      return DrawOverlay(f, w, h, v);
    });
  } else {
    // Gone: what it covered is drawn again.
    screen_out_.SetOverlay(nullptr);
    screen_out_.RedrawSoon();
  }
  overlay_on_ = on;
}

std::vector<PixelRect> WatchFrame::DrawOverlay(std::uint32_t* frame, int w, int h,
                                               const PictureView& view) {
  std::vector<PixelRect> drawn;
  // The outlines are squares about ants anywhere in the window.
  if (outlines_ && view.zoom >= kOutlineZoom) {
    DrawOutlines(frame, w, h, view);
    drawn.push_back({0, 0, w, h});
  }
  const auto text = [&](int y, const std::vector<std::string>& lines) {
    DrawText(frame, w, h, 8, y, lines);
    const TextBox box = MeasureText(lines);
    drawn.push_back({8, y, box.width, box.height});
    return box.height;
  };
  int y = 8;
  if (info_) {
    const ColonyRecord& r = colony_->form.Record();
    y += text(y,
              {"Generation " + Thousands(r.Gens) + "   " + Thousands(meter_.Rate()) +
               " gens/s   zoom " +
               (view.shrink > 1 ? "1/" + std::to_string(view.shrink) : std::to_string(view.zoom)) +
               "x   " + State() +
               (following_ != 0 ? "   following ant " + std::to_string(following_) : "") +
               (rule_ ? "   rule " + rule_->label() +
                            (rule_->name.empty() ? "" : " (" + rule_->text + ")")
                      : "")}) +
         8;
  }
  if (entry_) y += text(y, {"Go to generation: " + *entry_ + "_"}) + 8;
  if (help_) text(y, HelpLines());
  if (!message_.empty()) {
    const std::vector<std::string> line = {message_};
    text(h - MeasureText(line).height - 8, line);
  }
  return drawn;
}

void WatchFrame::DrawOutlines(std::uint32_t* frame, int w, int h, const PictureView& view) {
  const ColonyRecord& r = colony_->form.Record();
  const long long z = view.zoom;
  for (int i = 1; i <= r.NumAnts; ++i) {
    // In a wide type: far out in a pan a square's far edge is past what an int holds.
    const long long x0 = view.WindowX(r.AntX[i]), y0 = view.WindowY(r.AntY[i]);
    const long long x1 = x0 + z - 1, y1 = y0 + z - 1;
    if (x1 < 0 || y1 < 0 || x0 >= w || y0 >= h) continue;
    // The outline must stand out from the pixel it surrounds (the ant's colour, or a rule's,
    // which need not be the ant's own); outside the pixels, as about black.
    const Color under = colony_->form.picture.surface().Read(r.AntX[i], r.AntY[i]);
    const std::uint32_t c = OutlineAbout(under >= 0 ? static_cast<std::uint32_t>(under) : 0);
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

void WatchFrame::Save() {
  try {
    SaveOnce();
  } catch (const std::bad_alloc&) {
    Fail("cannot save the picture: out of memory");
  }
}

void WatchFrame::SaveOnce() {
  Form1& form = colony_->form;
  const double gens = form.Record().Gens;
  std::string note;
  const std::string folder = setup_.pictures_folder ? setup_.pictures_folder(&note) : "";
  if (!note.empty()) Complain("%s; saving in the working folder", note.c_str());
  std::string path, error;
  // Never over a picture that is there (another viewer's at the same generation), nor into
  // anything else that holds the name (a FIFO, a device, a link): the next free name instead,
  // found before the picture is encoded. Another writer can still take a name between the look
  // and the write; the write then fails with `exists` and the next name is tried.
  bool saved = false;
  error = "cannot save the picture: every name for generation " + Generation(gens) + " is taken";
  for (int n = 1; n <= 1000 && !saved; ++n) {
    // Appended piece by piece: g++ 12 warns wrongly of overlapping copies in a chain of +.
    path = folder.empty() ? std::string() : folder + FolderSeparator();
    path.append("zorlan-watch-").append(Generation(gens));
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(".png");
    if (NameTaken(path)) continue;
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
    Fail(error);
    return;
  }
  Show("saved " + path);
  Print("zorlan-watch: saved " + path + " (generation " + Generation(gens) +
        "); the same picture:\n  " + SimCommand(gens) + " --png FILE\n");
}

void WatchFrame::Copy() {
  const double gens = colony_->form.Record().Gens;
  const std::string line = SimCommand(gens) + " --png zorlan-" + Generation(gens) + ".png";
  std::string why = "there is no clipboard here";
  if (!setup_.copy || !setup_.copy(line, &why)) {
    Fail("cannot copy the line: " + why);
    return;
  }
  Show("copied the zorlan-sim line of generation " + Generation(gens));
}

struct WatchFrame::Recording {
  GifWriter gif;
  std::string folder;
  double first = 0, every = 1;
  int frames = 0;
};

namespace {

// `stem` and `ending`, or where anything holds that name, the first free of stem-2, stem-3, ...
std::string FreeName(const std::string& stem, const std::string& ending) {
  std::string path = stem + ending;
  for (int n = 2; NameTaken(path) && n <= 1000; ++n)
    path = stem + "-" + std::to_string(n) + ending;
  return path;
}

constexpr int kRecordingDelayMs = 100;
constexpr int kMostRecordedFrames = 1000;
// Unpaced, a frame every this many generations.
constexpr double kUnpacedRecordingStep = 100'000;

}  // namespace

double WatchFrame::RecordingNext(const Recording& r) {
  return r.first + r.every * r.frames;
}

void WatchFrame::StartRecording() {
  auto r = std::make_unique<Recording>();
  std::string note;
  r->folder = setup_.pictures_folder ? setup_.pictures_folder(&note) : "";
  if (!note.empty()) Complain("%s; recording in the working folder", note.c_str());
  r->first = colony_->form.RunGens();
  r->every = pacer_->unpaced()
                 ? kUnpacedRecordingStep
                 : std::max(1.0, std::round(pacer_->rate() * kRecordingDelayMs / 1000));
  // A name for the file while it is written; it gets the last generation's when it ends.
  const std::string stem = (r->folder.empty() ? std::string() : r->folder + FolderSeparator()) +
                           "zorlan-watch-" + Generation(r->first) + "-recording";
  r->gif.Plan(FreeName(stem, ".gif"));
  if (rule_) r->gif.SetPalette(RulePalette());
  std::string error;
  if (!r->gif.Start(area_.width, area_.height, kRecordingDelayMs, &error)) {
    Fail("cannot record: " + error);
    return;
  }
  recording_ = std::move(r);
  RecordFrame();
  if (recording_) Show("recording from generation " + Generation(recording_->first) + "; v stops");
}

void WatchFrame::RecordFrame() {
  Recording& r = *recording_;
  std::string error;
  if (!r.gif.AddFrame(colony_->form.picture.surface(), &error)) {
    recording_.reset();
    Fail("cannot record: " + error);
    return;
  }
  if (++r.frames >= kMostRecordedFrames) StopRecording();
}

void WatchFrame::StopRecording() {
  if (!recording_) return;
  const std::unique_ptr<Recording> r = std::move(recording_);
  const double last = r->first + r->every * (r->frames - 1);
  const std::string stem = (r->folder.empty() ? std::string() : r->folder + FolderSeparator()) +
                           "zorlan-watch-" + Generation(r->first) + "-" + Generation(last);
  const std::string path = FreeName(stem, ".gif");
  std::string error = "cannot save the recording as " + path;
  if (!r->gif.Rename(path) || !r->gif.Finish(&error)) {
    Fail(error);
    return;
  }
  Show("saved " + path);
  char every[32];
  std::snprintf(every, sizeof every, "%.0f", r->every);
  Print("zorlan-watch: saved " + path + " (generations " + Generation(r->first) + " to " +
        Generation(last) + ", a frame every " + every + "); the same GIF:\n  " + SimCommand(last) +
        " --every " + every + " --from " + Generation(r->first) + " --delay " +
        std::to_string(kRecordingDelayMs) + " --gif FILE\n");
}

void WatchFrame::OnText(char c) {
  if (entry_) {
    if (c >= '0' && c <= '9' && entry_->size() < kMostGoToDigits) *entry_ += c;
    return;
  }
  Do(ActionFor(c));
}

void WatchFrame::OnKey(ViewKey key) {
  if (entry_) {
    if (key == ViewKey::kBackspace && !entry_->empty()) entry_->pop_back();
    if (key == ViewKey::kEscape) entry_.reset();
    if (key == ViewKey::kEnter) {
      const auto g = WholeNumber(*entry_, kMostGens);
      entry_.reset();
      if (g) GoTo(static_cast<double>(*g));
    }
    return;
  }
  // Escape lets go of a followed ant first; otherwise it ends the viewer.
  if (key == ViewKey::kEscape && following_ != 0) {
    following_ = 0;
    UpdateTitle(setup_.clock(), true);
    return;
  }
  Do(ActionFor(key));
}

void WatchFrame::Do(ViewAction action) {
  const auto now = setup_.clock();
  switch (action) {
    case ViewAction::kNone:
      return;
    case ViewAction::kHelp:
      help_ = !help_;
      break;
    case ViewAction::kPause:
      go_to_.reset();
      pacer_->TogglePause(now);
      break;
    case ViewAction::kStep:
      pacer_->Step();
      break;
    case ViewAction::kFaster:
      pacer_->Faster(now);
      break;
    case ViewAction::kSlower:
      pacer_->Slower(now);
      break;
    case ViewAction::kGoTo:
      entry_ = std::string();
      break;
    case ViewAction::kFit: {
      following_ = 0;
      const ScreenSize size = screen_out_.size();
      PictureView v;
      v.Fit(area_.width, area_.height, size.width, size.height);
      SetView(v);
      break;
    }
    case ViewAction::kOneToOne:
      following_ = 0;
      SetView(PictureView{});
      break;
    case ViewAction::kFollowNext:
      following_ = NextAntInPicture(colony_->form.Record(), following_, area_.width, area_.height);
      if (following_ == 0) Show("no ant in the picture");
      break;
    case ViewAction::kOutlines:
      outlines_ = !outlines_;
      break;
    case ViewAction::kInfo:
      info_ = !info_;
      break;
    case ViewAction::kSave:
      Save();
      break;
    case ViewAction::kCopy:
      Copy();
      break;
    case ViewAction::kRecord:
      if (recording_) {
        StopRecording();
      } else {
        StartRecording();
      }
      break;
    case ViewAction::kRestart:
      // Random starts get a new seed; the benchmark's start is fixed.
      go_to_.reset();
      Start(colony_->form.mode() != Mode::kBenchmark ? NewSeed() : seed_);
      pacer_ = std::make_unique<Pacer>(pacer_->rate(), now);
      SetView(view_);
      break;
    case ViewAction::kFullScreen:
      screen_out_.ToggleFullScreen();
      break;
    case ViewAction::kNextRule:
      go_to_.reset();
      NextRule();
      pacer_ = std::make_unique<Pacer>(pacer_->rate(), now);
      SetView(view_);
      break;
    case ViewAction::kEnd:
      running_ = false;
      break;
  }
  UpdateTitle(now, true);
}

void WatchFrame::OnWheel(int steps, int x, int y) {
  PictureView v = view_;
  v.ZoomAround(steps, x, y);
  SetView(v);
}

void WatchFrame::OnClick(int x, int y) {
  const int ant = AntNear(colony_->form.Record(), view_, x, y);
  if (ant != 0) {
    following_ = ant;
  } else {
    Show("no ant near the click");
  }
}

void WatchFrame::OnDrag(int dx, int dy) {
  following_ = 0;
  PictureView v = view_;
  v.Drag(dx, dy);
  SetView(v);
}

void WatchFrame::LoadSettings() {
  if (!setup_.settings.read) return;
  std::string text, why;
  const SmallFile read = setup_.settings.read(&text, &why);
  if (read == SmallFile::kAbsent) return;
  if (read == SmallFile::kRead) loaded_ = ParseSettings(text, &why);
  if (!loaded_) {
    // The user's file, damaged or not a file at all: left as it is, never replaced by ours.
    settings_left_ = true;
    if (read == SmallFile::kRead) {
      Complain("%s is damaged at %s; its settings are ignored and it is left as it is",
               Abbreviate(setup_.settings.name, 4096).c_str(), why.c_str());
    } else {
      Complain("%s; its settings are ignored and it is left as it is", why.c_str());
    }
    return;
  }
  // A screensaver takes the rate alone: it shows the whole picture, nothing over it.
  if (Screensaver()) return;
  view_.SetScale(loaded_->zoom);
  outlines_ = loaded_->outlines;
  info_ = loaded_->info;
}

WatchSettings WatchFrame::CurrentSettings() const {
  WatchSettings s;
  s.rate = pacer_ ? pacer_->rate() : 1000;
  s.unpaced = pacer_ && pacer_->unpaced();
  s.zoom = view_.Scale();
  s.outlines = outlines_;
  s.info = info_;
  s.rule = rule_word_;
  if (loaded_) s.saver_rule = loaded_->saver_rule;  // the screensaver's, kept as it was
  return s;
}

void WatchFrame::KeepSettings() {
  if (!setup_.settings.write || settings_left_ || !pacer_) return;
  const WatchSettings now = CurrentSettings();
  // What is kept now, read again: another writer's changes since this viewer began stay.
  std::string text, why;
  WatchSettings keep, there;
  const SmallFile read = setup_.settings.read(&text, &why);
  if (read == SmallFile::kRefused) {
    Complain("the settings were not kept: %s", why.c_str());
    return;
  }
  if (read == SmallFile::kRead) {
    const std::optional<WatchSettings> parsed = ParseSettings(text, &why);
    if (!parsed) {
      Complain("the settings were not kept: %s was damaged meanwhile, at %s; it is left as it is",
               Abbreviate(setup_.settings.name, 4096).c_str(), why.c_str());
      return;
    }
    keep = there = *parsed;
  }
  // What this viewer changed: against what it read at its start (a rate or a rule asked for on
  // the command line counts as a change, so that the next run starts from it).
  const WatchSettings was = loaded_.value_or(WatchSettings{});
  if (now.rate != was.rate || now.unpaced != was.unpaced) {
    keep.rate = now.rate;
    keep.unpaced = now.unpaced;
  }
  if (now.zoom != was.zoom) keep.zoom = now.zoom;
  if (now.outlines != was.outlines) keep.outlines = now.outlines;
  if (now.info != was.info) keep.info = now.info;
  if (now.rule != was.rule) keep.rule = now.rule;
  // Where nothing was kept before, all of this viewer's settings are.
  if (read == SmallFile::kAbsent) keep = now;
  if (read == SmallFile::kRead && FormatSettings(keep) == FormatSettings(there)) return;
  std::string error;
  if (!setup_.settings.write(keep, &error))
    Complain("the settings were not kept: %s", error.c_str());
}

}  // namespace zorlan
