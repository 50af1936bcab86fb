// zorlan-watch: the same colony as zorlan, paced so that a person can watch the ants build.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/family/rule.h"
#include "core/runtime/runtime_services.h"
#include "options/option_reader.h"
#include "picture_files/careful_file.h"
#include "sdl_host/message_box.h"
#include "sdl_host/surroundings.h"
#include "watch/settings.h"
#include "watch/viewer.h"
#include "watch/watch_text.h"

namespace {

constexpr std::uint64_t kMostGens = std::uint64_t{1} << 52;

const zorlan::OptionReader& Reader() {
  using zorlan::OptionSpec;
  static const zorlan::OptionReader reader(
      "zorlan-watch", "[COUNT]",
      "Watches the ants of zorlan at a pace a person can follow. COUNT is zorlan's ant count\n"
      "(14 the benchmark start, 15 and 16 the circle modes, any other number that many ants at\n"
      "random; default 15).\n",
      {
          {"--seed", OptionSpec::kWhole, "S",
           "the random start's seed (default: a new one, printed)", 0, UINT64_MAX},
          {"--ants", OptionSpec::kText, "TEXT",
           "the count text, as COUNT (for settings that give switches only)"},
          {"--rate", OptionSpec::kWhole, "R",
           "generations a second (default: the rate of the last run, else 1000)", 1, 1 << 26},
          {"--goto", OptionSpec::kWhole, "G", "run to generation G at once, and wait there, paused",
           0, kMostGens},
          {"--root", OptionSpec::kFlag, "",
           "draw on the root window (or in $XSCREENSAVER_WINDOW), no window of its own", 0, 0,
           "-root"},
          {"--window-id", OptionSpec::kWhole, "ID", "draw in the X window ID, filling it", 1,
           UINT32_MAX, "-window-id", true},
          {"--rule", OptionSpec::kText, "RULE",
           "another rule for every ant: a turn string (LLRR), a turmite table "
           "{{{write,turn,next},...},...}, a name (--rule list: the names) or random (one of "
           "the names, a new one each start); the count is then only a count",
           0, 0, "-rule"},
          {"--start", OptionSpec::kText, "X,Y,HEADING",
           "an ant at that pixel of the drawing area, heading up, right, down or left; again for "
           "more; no random ants then"},
      },
      zorlan::KeysHelp() +
          "The rate, zoom, outlines, info line and rule are kept in\n"
          "$XDG_CONFIG_HOME/zorlan/watch.conf.\n");
  return reader;
}

// The window xscreensaver gives its programs, where it names one (in hexadecimal, "0x...", or
// decimal).
unsigned long ScreensaverWindow() {
  const char* v = std::getenv("XSCREENSAVER_WINDOW");
  if (v == nullptr || *v < '0' || *v > '9') return 0;
  char* end = nullptr;
  errno = 0;
  const unsigned long id = std::strtoul(v, &end, 0);
  return *end == '\0' && errno == 0 && id <= UINT32_MAX ? id : 0;
}

// Run as a Windows screensaver (the program named zorlan-watch.scr), the system says what it
// wants in a first argument of its own: /s full screen, /p HWND (or /p:HWND) a preview in the
// window given, /c (or none) the settings. Returns false where this is no screensaver run;
// `*end` is a refusal where the system's words make no sense.
bool ScreensaverRun(int argc, char** argv, zorlan::WatchOptions* o, bool* settings,
                    zorlan::ReadEnd* end) {
  const std::string self = argc > 0 ? argv[0] : "";
  if (self.size() < 4) return false;
  std::string ending = self.substr(self.size() - 4);
  for (char& c : ending)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending != ".scr") return false;
  std::string what = argc > 1 ? argv[1] : "/c";
  for (char& c : what)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  *settings = false;
  if (what == "/s" || what == "-s") {
    o->place.saver = true;
  } else if (what.rfind("/p", 0) == 0 || what.rfind("-p", 0) == 0) {
    // The handle follows in the same word ("/p:1234", "/p1234") or in the next ("/p 1234").
    std::string id = what.substr(2);
    if (!id.empty() && (id[0] == ':' || id[0] == ' ')) id.erase(0, 1);
    if (id.empty() && argc > 2) id = argv[2];
    const auto window = zorlan::WholeNumber(id, UINT32_MAX);
    if (!window || *window == 0) {
      *end =
          Reader().Refusal("/p takes the preview's window handle, a whole number from 1 to " +
                           std::to_string(UINT32_MAX) + ", not \"" + zorlan::Abbreviate(id) + "\"");
      return true;
    }
    o->place = {zorlan::ViewPlace::kGiven, static_cast<unsigned long>(*window)};
  } else {
    *settings = true;
  }
  return true;
}

// The screensaver's settings: its rule, kept in the viewer's settings file as the screensaver's
// own. Where the system asks in no box of its own (not Windows), what the screensaver reads.
int ScreensaverSettings() {
  constexpr const char* kAbout =
      "Zorlan's screensaver is zorlan-watch: it shows the whole picture at the rate "
      "zorlan-watch kept when it last ended (start \"Zorlan (watch slowly)\" and change the rate "
      "there).";
#ifdef _WIN32
  const std::string path = zorlan::SettingsPath();
  const auto cannot_keep = [&](const std::string& why) {
    zorlan::ShowMessageBox(zorlan::MessageStyle::kCritical, "Zorlan",
                           "The screensaver's settings cannot be kept: " + why, 800, 0, [] {});
    return 1;
  };
  if (path.empty()) return cannot_keep("no folder for the settings is known");
  zorlan::WatchSettings kept;
  std::string text, why;
  const zorlan::SmallFile read = zorlan::ReadSmallFile(path, &text, &why);
  if (read == zorlan::SmallFile::kRefused) return cannot_keep(why);
  if (read == zorlan::SmallFile::kRead) {
    const std::optional<zorlan::WatchSettings> parsed = zorlan::ParseSettings(text, &why);
    // The user's file, damaged: left as it is, never replaced by ours.
    if (!parsed) return cannot_keep(zorlan::Abbreviate(path, 4096) + " is damaged at " + why);
    kept = *parsed;
  }
  std::vector<std::string> choices = {"The program's own ants, a colour each",
                                      "A random rule of the gallery, a new one each start"};
  std::vector<std::string> words = {"", "random"};
  for (const zorlan::GalleryRule& g : zorlan::Gallery()) {
    choices.push_back(std::string(g.name) + ": " + std::string(g.about));
    words.emplace_back(g.name);
  }
  int current = 0;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == kept.saver_rule) current = static_cast<int>(i);
  const std::optional<int> chosen = zorlan::ShowChoiceBox(
      "Zorlan", std::string(kAbout) + " The rule its ants follow:", choices, current);
  if (!chosen) return 0;
  kept.saver_rule = words[static_cast<std::size_t>(*chosen)];
  std::string error;
  if (!zorlan::WriteSettings(path, kept, &error)) return cannot_keep(error);
#else
  zorlan::ShowMessageBox(
      zorlan::MessageStyle::kInformation, "Zorlan",
      std::string(kAbout) + " Its rule is saver_rule= in zorlan-watch's settings file.", 800, 0,
      [] {});
#endif
  return 0;
}

}  // namespace

int main(int raw_argc, char** raw_argv) {
  zorlan::GuardStandardStreams();
  zorlan::Utf8Arguments args(raw_argc, raw_argv);
  const int argc = args.argc();
  char** const argv = args.argv();
  zorlan::NameProgram("zorlan-watch");
  std::string limit_error;
  if (!zorlan::EnoughStack(&limit_error) || !zorlan::EnoughDescriptors(&limit_error)) {
    zorlan::Complain("%s", limit_error.c_str());
    return 1;
  }
  zorlan::WatchOptions o;
  bool settings = false;
  zorlan::ReadEnd end;
  if (ScreensaverRun(argc, argv, &o, &settings, &end)) {
    if (!end.run()) {
#ifdef _WIN32
      // Started by the system, a Windows screensaver has no console to show the line: a box too.
      zorlan::ShowMessageBox(zorlan::MessageStyle::kCritical, "Zorlan", end.text, 800, 0, [] {});
#endif
      return Reader().Finish(end);
    }
    if (settings) return ScreensaverSettings();
    zorlan::CatchEndSignals();
    return zorlan::RunViewer(o);
  }
  // The count text, as zorlan joins its arguments: every word, the empty ones too; or --ants.
  int words = 0;
  bool ants_option = false;
  bool list_rules = false;
  std::string rule_error;
  end = Reader().Read(
      argc, argv,
      [&](const zorlan::OptionSpec& option, const zorlan::OptionValue& value) {
        if (option.name == "--ants") {
          o.ants = value.text;
          ants_option = true;
        }
        if (option.name == "--seed") o.seed = value.whole;
        if (option.name == "--rate") o.rate = static_cast<double>(value.whole);
        if (option.name == "--goto") o.go_to = static_cast<double>(value.whole);
        if (option.name == "--root") o.place.kind = zorlan::ViewPlace::kRoot;
        if (option.name == "--start") o.starts.push_back(value.text);
        if (option.name == "--rule") {
          o.rule = value.text;
          list_rules = value.text == "list";
          rule_error.clear();
          if (!list_rules && value.text != "random") zorlan::ReadRule(value.text, &rule_error);
        }
        if (option.name == "--window-id")
          o.place = {zorlan::ViewPlace::kGiven, static_cast<unsigned long>(value.whole)};
      },
      [&](const std::string& word) {
        if (words++ > 0) o.ants += ' ';
        o.ants += word;
      });
  if (end.run() && ants_option && words > 0)
    end = Reader().Refusal("give the count once: as COUNT or as --ants");
  if (end.run() && !rule_error.empty()) end = Reader().Refusal(rule_error);
  if (end.run() && !o.starts.empty() && (ants_option || words > 0))
    end = Reader().Refusal("--start places the ants: give it or a count, not both");
  if (end.run() && o.starts.size() > 32767) end = Reader().Refusal("at most 32767 ants");
  if (!end.run()) return Reader().Finish(end);
  if (list_rules) {
    std::fputs(zorlan::GalleryText().c_str(), stdout);
    return zorlan::WroteAll(stdout, "zorlan-watch", "the list") ? 0 : 1;
  }
  // Run as a screensaver, the window to draw in is the one xscreensaver made.
  if (o.place.kind == zorlan::ViewPlace::kRoot) {
    if (const unsigned long id = ScreensaverWindow(); id != 0)
      o.place = {zorlan::ViewPlace::kGiven, id};
  }
  zorlan::CatchEndSignals();
  // A save cut short by the end a signal asked for leaves no half-written picture.
  zorlan::OnForcedEnd(zorlan::RemoveUnfinishedFiles);
  return zorlan::RunViewer(o);
}
