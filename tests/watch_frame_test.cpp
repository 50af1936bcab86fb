// The viewer's rules on a fake clock and a fake screen: scripts of times and keys, replayed, and
// the state or the picture they must leave (the runner's picture at the same generation, pixel
// for pixel).
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/family/family_engine.h"
#include "core/program/form1.h"
#include "files/picture.h"
#include "memory_window/memory_window.h"
#include "watch/watch_frame.h"

namespace zorlan {
namespace {

using namespace std::chrono_literals;
using Clock = WatchFrame::Clock;

constexpr ScreenSize kScreen{640, 480}, kArea{640, 461};

class FakeScreen final : public WatchScreen {
 public:
  ScreenSize size() const override { return kArea; }
  void SetTitle(std::string_view t) override { title.assign(t); }
  void ToggleFullScreen() override { ++full_screen_toggles; }
  void SetPicture(Canvas* p) override { picture = p; }
  void SetView(const PictureView& v) override { view = v; }
  void SetOverlay(Overlay o) override { overlay = std::move(o); }
  void RedrawSoon() override {}

  std::string title;
  int full_screen_toggles = 0;
  Canvas* picture = nullptr;
  PictureView view;
  Overlay overlay;
};

// Settings kept in memory: a test's own, which no other test sees.
struct KeptText {
  std::optional<std::string> text;  // none: nothing kept yet
  SettingsPlace Place() {
    return {"watch.conf",
            [this](std::string* t, std::string*) {
              if (!text) return SmallFile::kAbsent;
              *t = *text;
              return SmallFile::kRead;
            },
            [this](const WatchSettings& settings, std::string*) {
              text = FormatSettings(settings);
              return true;
            }};
  }
};

// A viewer on the fake screen at a fixed time, its settings in `kept` (none: kept nowhere).
class Watch {
 public:
  explicit Watch(const std::string& ants, double rate = 1000,
                 const std::function<void(WatchOptions&)>& more = {}, KeptText* kept = nullptr) {
    WatchOptions o;
    o.run.ants = ants;
    o.run.seed = 5;
    o.rate = rate;
    if (more) more(o);
    WatchFrame::Setup setup;
    setup.clock = [this] { return now; };
    setup.new_seed = [this] { return ++seeds; };
    if (kept != nullptr) setup.settings = kept->Place();
    setup.print = [this](const std::string& lines) { printed += lines; };
    setup.copy = [this](const std::string& text, std::string* why) {
      if (!clipboard_works) *why = "no clipboard on this display";
      if (clipboard_works) clipboard = text;
      return clipboard_works;
    };
    frame = std::make_unique<WatchFrame>(o, screen, setup);
    frame->Prepare(kScreen, kArea);
    frame->Begin(kScreen, kArea);
  }

  // Frames every 16 ms up to `ms` after the start.
  void RunTo(int ms) {
    while (now < kStart + std::chrono::milliseconds(ms)) {
      now += 16ms;
      if (now > kStart + std::chrono::milliseconds(ms))
        now = kStart + std::chrono::milliseconds(ms);
      frame->Frame();
    }
  }
  // Keys as typed; '~' stands for Space, '>' for Right, '^' for Escape, '\n' for Enter.
  void Type(const std::string& keys) {
    for (const char c : keys) {
      switch (c) {
        case '~':
          frame->OnKey(ViewKey::kSpace);
          break;
        case '>':
          frame->OnKey(ViewKey::kRight);
          break;
        case '^':
          frame->OnKey(ViewKey::kEscape);
          break;
        case '\n':
          frame->OnKey(ViewKey::kEnter);
          break;
        default:
          frame->OnText(c);
      }
    }
    frame->Frame();
  }

  static inline const Clock::time_point kStart = Clock::time_point{} + 1h;
  Clock::time_point now = kStart;
  std::uint64_t seeds = 100;
  std::string printed;
  std::string clipboard;
  bool clipboard_works = true;
  FakeScreen screen;
  std::unique_ptr<WatchFrame> frame;
};

// The runner's picture: the same start, `gens` generations. Where the two differ, the first pixel
// that does, and both pictures left as PPM files named for the case.
testing::AssertionResult SameAsRunner(const Canvas& picture, const std::string& ants,
                                      std::uint64_t seed, double gens, RunSettings settings = {},
                                      const std::string& name = "watch") {
  MemoryWindow window(kScreen, kArea);
  window.record_captions = false;
  settings.rng = RandomGenerator(seed);
  settings.reports_benchmark = false;
  Form1 form(window, ants, std::move(settings));
  form.BeginRun();
  while (form.RunGens() < gens)
    form.RunToNextEvent(gens);
  for (int y = 0; y < kArea.height; ++y) {
    for (int x = 0; x < kArea.width; ++x) {
      const Color seen = picture.surface().Read(x, y), want = form.picture.surface().Read(x, y);
      if (seen == want) continue;
      std::string file;
      for (const char c : name)
        file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      const std::string base = std::string(ZORLAN_TEST_OUT) + "/watch_frame_" + file;
      WritePpm(picture.surface(), base + "_viewer.ppm");
      WritePpm(form.picture.surface(), base + "_runner.ppm");
      char line[160];
      std::snprintf(line, sizeof line, "pixel %d,%d is %06x in the viewer, %06x in the runner", x,
                    y, static_cast<unsigned>(seen), static_cast<unsigned>(want));
      return testing::AssertionFailure()
             << line << "; pictures left in " << base << "_viewer.ppm and _runner.ppm";
    }
  }
  return testing::AssertionSuccess();
}

struct Replay {
  const char* name;
  std::string ants;
  std::vector<std::pair<int, std::string>> script;  // at this many ms, these keys
  int end_ms;
  double gens;         // the count afterwards
  std::string state;   // "running", "paused", ...
  std::uint64_t seed;  // the start's seed afterwards
};

TEST(WatchFrame, ReplaysLeaveTheStateAndTheRunnersPicture) {
  const Replay replays[] = {
      // The rate, to the generation: 1,000 a second for a second.
      {"paced", "15", {}, 1000, 1000, "running", 5},
      // Paused half way; one step with '.', one with Right; Space goes on.
      {"pause and step", "15", {{500, "~"}, {700, ".>"}}, 1000, 502, "paused", 5},
      {"pause, go on", "15", {{500, "~"}, {700, "~"}}, 1000, 800, "running", 5},
      // Doubled, then halved twice: 2,000 a second, then 500.
      {"faster, slower", "13", {{0, "+"}, {500, "--"}}, 1000, 1250, "running", 5},
      // g, digits, Enter: there at once, paused; Backspace and Escape in the entry.
      {"go to", "15", {{100, "g12345\n"}}, 1000, 12345, "paused", 5},
      {"go to, back", "15", {{100, "g12345\n"}, {200, "g77\n"}}, 1000, 77, "paused", 5},
      {"entry let go", "15", {{100, "g99^"}}, 200, 200, "running", 5},
      // r: a random start anew with a new seed; the benchmark's start keeps its own.
      {"restart", "13", {{300, "r"}}, 500, 200, "running", 101},
      {"benchmark restart", "14", {{300, "r"}}, 500, 200, "running", 5},
  };
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.name);
    Watch w(r.ants);
    for (const auto& [ms, keys] : r.script) {
      w.RunTo(ms);
      w.Type(keys);
    }
    w.RunTo(r.end_ms);
    EXPECT_EQ(w.frame->RunGens(), r.gens);
    EXPECT_EQ(w.frame->State(), r.state);
    EXPECT_EQ(w.frame->seed(), r.seed);
    EXPECT_TRUE(SameAsRunner(w.frame->picture(), r.ants, r.seed, r.gens, {}, r.name));
    EXPECT_NE(w.screen.title.find("Gens="), std::string::npos) << w.screen.title;
  }
}

// c puts the line that makes this picture on the clipboard: the one s prints, naming a file.
TEST(WatchFrame, CopyPutsTheRunnersLineOnTheClipboard) {
  Watch w("15", 1000, [](WatchOptions& o) { o.run.rule_word = "llrr"; });
  w.RunTo(500);
  w.Type("~c");
  const std::string gens = std::to_string(static_cast<long>(w.frame->RunGens()));
  EXPECT_EQ(w.clipboard,
            "zorlan-sim --screen 640x480 --area 640x461 --ants 15 --rule llrr "
            "--seed 5 --gens " +
                gens + " --png zorlan-" + gens + ".png");
  w.Type("s");
  EXPECT_NE(w.printed.find(w.clipboard.substr(0, w.clipboard.find(" --png"))), std::string::npos)
      << w.printed;
  w.clipboard_works = false;
  w.clipboard.clear();
  w.Type("c");
  EXPECT_TRUE(w.clipboard.empty());
}

TEST(WatchFrame, ZoomFollowAndLetGo) {
  Watch w("15");
  w.RunTo(100);
  // The wheel in at the middle, then 0: one pixel a pixel from the corner again.
  w.frame->OnWheel(3, kArea.width / 2, kArea.height / 2);
  EXPECT_EQ(w.screen.view.zoom, 4);
  w.Type("0");
  EXPECT_EQ(w.screen.view.zoom, 1);
  EXPECT_EQ(w.screen.view.ox, 0);
  // n follows the first ant in the picture; Escape lets go, and a second Escape ends.
  w.Type("n");
  EXPECT_EQ(w.frame->following(), 1);
  w.Type("^");
  EXPECT_EQ(w.frame->following(), 0);
  EXPECT_TRUE(w.frame->running());
  w.Type("^");
  EXPECT_FALSE(w.frame->running());
  // F11 is the window's.
  Watch f("15");
  f.frame->OnKey(ViewKey::kF11);
  EXPECT_EQ(f.screen.full_screen_toggles, 1);
}

}  // namespace
}  // namespace zorlan

namespace zorlan {
namespace {

// A rule and starts: go-to gives the runner's picture of the same rule and starts; l steps
// through the gallery, shown in the title, kept in the settings, and back to the program's ants.
TEST(WatchFrame, RulesStartsAndTheGalleryKey) {
  const std::vector<AntStart> starts = {{320, 230, Heading::N}, {300, 200, Heading::E}};
  KeptText kept;
  {
    Watch w(
        "", 1000,
        [](WatchOptions& o) {
          o.run.rule_word = "llrr";
          o.run.start_texts = {"320,230,up", "300,200,right"};
          o.go_to = 30'000;
        },
        &kept);
    w.RunTo(100);
    EXPECT_EQ(w.frame->RunGens(), 30'000);
    RunSettings settings;
    settings.rule = std::make_shared<FamilyRule>(*ReadRule("LLRR", nullptr));
    settings.starts = starts;
    EXPECT_TRUE(SameAsRunner(w.frame->picture(), "2", 5, 30'000, settings));
    EXPECT_NE(w.screen.title.find("rule llrr"), std::string::npos) << w.screen.title;
    w.Type("l");
    ASSERT_TRUE(w.frame->rule());
    EXPECT_EQ(w.frame->rule()->label(), "rlr");
    EXPECT_EQ(w.frame->Record().NumAnts, 2);  // the same starts
    EXPECT_NE(w.screen.title.find("rule rlr"), std::string::npos) << w.screen.title;
    w.frame->KeepSettings();
  }
  {
    // The kept rule comes back; the last of the gallery is followed by the program's ants.
    Watch w("13", 1000, {}, &kept);
    ASSERT_TRUE(w.frame->rule());
    EXPECT_EQ(w.frame->rule()->label(), "rlr");
    for (std::size_t i = 3; i < Gallery().size(); ++i)
      w.Type("l");
    ASSERT_TRUE(w.frame->rule());
    EXPECT_EQ(w.frame->rule()->label(), Gallery().back().name);
    w.Type("l");
    EXPECT_FALSE(w.frame->rule());
    EXPECT_EQ(w.screen.title.find("rule"), std::string::npos) << w.screen.title;
    w.RunTo(500);
    EXPECT_TRUE(SameAsRunner(w.frame->picture(), "13", 5, w.frame->RunGens()));
    w.frame->KeepSettings();
  }
  {
    // "gallery": a rule of the gallery chosen by the seed.
    Watch w(
        "13", 1000, [](WatchOptions& o) { o.run.rule_word = "gallery"; }, &kept);
    ASSERT_TRUE(w.frame->rule());
    EXPECT_EQ(w.frame->rule()->name, Gallery()[5 % Gallery().size()].name);
  }
  {
    // "random": a rule made from the seed, in full in the line that makes the same picture, and
    // its text in the info line.
    Watch w(
        "13", 1000, [](WatchOptions& o) { o.run.rule_word = "random"; }, &kept);
    ASSERT_TRUE(w.frame->rule());
    EXPECT_EQ(w.frame->rule()->text, RandomRule(5).text);
    EXPECT_NE(w.printed.find(RandomRule(5).text), std::string::npos) << w.printed;
  }
}

// Settings are read again when kept: what another writer changed meanwhile (the screensaver's
// rule, another viewer's rate) stays where this viewer changed nothing.
TEST(WatchFrame, KeepingSettingsKeepsAnotherWritersChanges) {
  KeptText kept;
  kept.text = "rate=500\nzoom=1\noutlines=on\ninfo=off\nrule=\nsaver_rule=\n";
  Watch w(
      "13", 1000, [](WatchOptions& o) { o.rate.reset(); }, &kept);
  EXPECT_EQ(w.frame->rate(), 500);
  std::optional<WatchSettings> other = ParseSettings(*kept.text, nullptr);
  ASSERT_TRUE(other);
  other->saver_rule = "spiral";
  kept.text = FormatSettings(*other);
  w.Type("i");  // this viewer changes the info line, nothing else
  w.frame->KeepSettings();
  const std::optional<WatchSettings> now = ParseSettings(*kept.text, nullptr);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->saver_rule, "spiral");
  EXPECT_TRUE(now->info);
  EXPECT_EQ(now->rate, 500);
  // A rate asked for on the command line is this viewer's change: the next run starts from it.
  Watch asked("13", 2000, {}, &kept);
  asked.frame->KeepSettings();
  const std::optional<WatchSettings> after = ParseSettings(*kept.text, nullptr);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->rate, 2000);
  EXPECT_EQ(after->saver_rule, "spiral");
}

}  // namespace
}  // namespace zorlan
