// The viewer's rules, apart from its window: a frame at a time, on a clock it is given. The host
// owns the loop: it hands over the events as they come, calls Frame, shows what the frame asked
// for and waits as long as Frame says. So the rules (pacing, go-to, pause and step, follow,
// zoom, restart, save, the settings) run in tests on a fake clock and a fake screen, exactly.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colony/colony_record.h"
#include "core/family/rule.h"
#include "core/family/starts.h"
#include "core/picture/dirty_rects.h"
#include "core/seam/window_services.h"
#include "options/run_description.h"
#include "sdl_host/decisions/picture_view.h"
#include "sdl_host/decisions/view_terms.h"
#include "watch/pacing.h"
#include "watch/settings.h"
#include "watch/watch_text.h"

namespace zorlan {

class Canvas;

struct WatchOptions {
  // The count text, the seed (none: a new one, printed), the rule (none: the kept one, else the
  // program's own ants; "random" a new one made each start, "gallery" a new one of the gallery)
  // and the ants placed by hand. The screen and the area are the window's.
  RunDescription run;
  std::optional<double> rate;        // generations a second; none: the kept one
  std::optional<double> go_to;       // run unpaced to this generation, then wait
  ViewPlace place;                   // its own window, the root window, or one given
  bool add_to_xscreensaver = false;  // list the viewer in xscreensaver's programs instead
};

// What the rules need of the window they show in.
class WatchScreen {
 public:
  virtual ~WatchScreen() = default;
  // The window's drawing area now.
  virtual ScreenSize size() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual void ToggleFullScreen() = 0;
  // What to show (null: nothing), and the part of it.
  virtual void SetPicture(Canvas* picture) = 0;
  virtual void SetView(const PictureView& view) = 0;
  // Drawn over the picture where set: the frame as 0xRRGGBB values, its size, the view; returns
  // the rectangles it drew on.
  using Overlay = std::function<std::vector<PixelRect>(std::uint32_t* frame, int width, int height,
                                                       const PictureView& view)>;
  virtual void SetOverlay(Overlay overlay) = 0;
  // The whole window drawn again at the next frame (what an overlay covered).
  virtual void RedrawSoon() = 0;
};

class WatchFrame {
 public:
  using Clock = std::chrono::steady_clock;
  struct Setup {
    // The time; and where a random start's seed comes from.
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };
    std::function<std::uint64_t()> new_seed;  // none: the system's randomness
    // A display frame, and whether the title is the viewer's to set (its own window).
    Clock::duration frame = std::chrono::microseconds(16'667);
    bool owns_title = true;
    // Where the settings are kept (none: nowhere, nothing read or kept), where pictures are
    // saved (none: the working folder) and where the viewer's lines go (none: nowhere).
    SettingsPlace settings;
    std::function<std::string(std::string* note)> pictures_folder;
    std::function<void(const std::string& lines)> print;
    // The clipboard (none: there is none): false, with why, where the text was refused.
    std::function<bool(const std::string& text, std::string* why)> copy;
  };

  // Reads the kept settings (a line where they are damaged) and takes the start's seed.
  WatchFrame(const WatchOptions& options, WatchScreen& screen, Setup setup);
  ~WatchFrame();
  WatchFrame(const WatchFrame&) = delete;
  WatchFrame& operator=(const WatchFrame&) = delete;

  // The screen size and drawing area the colony is made for. A first start before the window
  // shows (without the seed's line), so that a count text that ends the program ("/?", an
  // error) does so before any window is seen; throws ProgramEnd there.
  void Prepare(ScreenSize screen, ScreenSize area);
  // The start for real, on the window's final drawing area: the colony, the rate (asked, else
  // kept), a go-to asked for, the kept zoom on the middle.
  void Begin(ScreenSize screen, ScreenSize area);
  // One frame: the colony as far as the rate asks (within a budget, so the window keeps
  // answering), the ant followed, what is drawn over the picture, the title. Returns how long
  // the host waits before the next (zero while unpaced or going to a generation).
  Clock::duration Frame();
  bool running() const { return running_; }
  void SetFrameInterval(Clock::duration frame) { setup_.frame = frame; }
  // Where a person's own window ends well, the rate, zoom, outlines and info line are kept:
  // the settings are read again and only what this viewer changed is written over them, so
  // that a change made meanwhile elsewhere (the screensaver's rule, another viewer) stays.
  void KeepSettings();

  // The window's events.
  void OnText(char c);
  void OnKey(ViewKey key);
  void OnWheel(int steps, int x, int y);
  void OnClick(int x, int y);
  void OnDrag(int dx, int dy);
  void OnClose() { running_ = false; }

  // What a test looks at.
  const ColonyRecord& Record();
  const Canvas& picture() const;
  double RunGens() const;
  std::uint64_t seed() const { return seed_; }
  const PictureView& view() const { return view_; }
  std::string State() const;
  int following() const { return following_; }
  const std::string& message() const { return message_; }
  // The rule the colony runs, where it runs one of the family.
  const std::optional<Rule>& rule() const { return rule_; }
  double rate() const { return pacer_->rate(); }

 private:
  struct Colony;
  bool Start(std::uint64_t seed, bool announce = true);
  void RunColony(Clock::time_point now);
  void UpdateTitle(Clock::time_point now, bool force);
  void Do(ViewAction action);
  // A message over the picture for a few seconds; a failure goes to standard error as well.
  void Show(const std::string& line);
  void Fail(const std::string& line);
  void Save();
  void SaveOnce();
  void Copy();
  // A GIF of the generations shown from now on, a frame every tenth of a second's worth at the
  // rate asked (through pauses and rate changes alike), until v again, 1,000 frames, a new
  // start, a jump or the end; saved with the line that makes it again.
  void StartRecording();
  void RecordFrame();
  void StopRecording();
  struct Recording;
  static double RecordingNext(const Recording& r);
  void SetView(const PictureView& view);
  void Follow();
  void GoTo(double gens);
  std::vector<PixelRect> DrawOverlay(std::uint32_t* frame, int w, int h, const PictureView& view);
  void DrawOutlines(std::uint32_t* frame, int w, int h, const PictureView& view);
  void UpdateOverlay(Clock::time_point now);
  std::string SimCommand(double gens) const;
  void LoadSettings();
  // Drawing as a screensaver: in the root window, in a window given, or full screen as one.
  bool Screensaver() const {
    return options_.place.kind != ViewPlace::kOwnWindow || options_.place.saver;
  }
  WatchSettings CurrentSettings() const;
  std::uint64_t NewSeed() const;
  // The starts on the drawing area; a start outside it ends the viewer with its line.
  void ReadStarts();
  void Print(const std::string& lines) const;
  void NextRule();

  WatchOptions options_;
  WatchScreen& screen_out_;
  Setup setup_;
  ScreenSize screen_;
  ScreenSize area_;
  std::uint64_t seed_ = 0;
  std::string rule_word_;     // as asked or kept: a rule, "random", "gallery", or empty for none
  std::optional<Rule> rule_;  // the rule running; for the random words, the one this start made
  std::vector<AntStart> starts_;
  std::unique_ptr<Colony> colony_;
  std::unique_ptr<Recording> recording_;
  std::unique_ptr<Pacer> pacer_;
  RateMeter meter_;
  PictureView view_;
  bool outlines_ = true;
  bool help_ = false;
  bool info_ = false;
  std::string message_;
  Clock::time_point message_until_{};
  std::optional<std::string> entry_;  // the digits after g, until Enter
  std::optional<double> go_to_;
  int following_ = 0;  // the ant kept in the middle, 0 for none
  bool running_ = true;
  bool overlay_on_ = false;
  Clock::time_point last_title_{};
  std::optional<WatchSettings> loaded_;
  bool settings_left_ = false;  // a settings file that could not be read is not replaced
};

}  // namespace zorlan
