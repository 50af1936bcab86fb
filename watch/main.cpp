// zorlan-watch: the same colony as zorlan, paced so that a person can watch the ants build.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/family/rule.h"
#include "core/runtime/runtime_services.h"
#include "files/careful_file.h"
#include "options/option_reader.h"
#include "options/run_description.h"
#include "platform/folders.h"
#include "sdl_host/message_box.h"
#include "sdl_host/surroundings.h"
#include "watch/settings.h"
#include "watch/viewer.h"
#include "watch/watch_text.h"
#include "watch/xscreensaver.h"

namespace {

// The viewer's table: the run it shares with the runner, then its own pace and place.
zorlan::OptionReader Reader(zorlan::WatchOptions& o) {
  using zorlan::OptionRow;
  using zorlan::OptionValue;
  using zorlan::Storing;
  std::vector<OptionRow> rows = zorlan::SharedRunRows(o.run, zorlan::RunTool::kViewer);
  rows.push_back(
      {.name = "--rate",
       .kind = OptionRow::kWhole,
       .value_name = "R",
       .help = "generations a second (default: the rate of the last run, else 1000)",
       .least = 1,
       .most = 1 << 26,
       .take = Storing([&o](const OptionValue& v) { o.rate = static_cast<double>(v.whole); })});
  rows.push_back(zorlan::GenerationRow(
      "--goto", "run to generation G at once, and wait there, paused", 0, &o.go_to));
  rows.push_back(
      {.name = "--root",
       .kind = OptionRow::kFlag,
       .help = "draw on the root window (or in $XSCREENSAVER_WINDOW), no window of its own",
       .alias = "-root",
       .take = Storing([&o](const OptionValue&) { o.place.kind = zorlan::ViewPlace::kRoot; })});
  rows.push_back({.name = "--window-id",
                  .kind = OptionRow::kWhole,
                  .value_name = "ID",
                  .help = "draw in the X window ID, filling it",
                  .least = 1,
                  .most = UINT32_MAX,
                  .alias = "-window-id",
                  .hex_too = true,
                  .take = Storing([&o](const OptionValue& v) {
                    o.place = {zorlan::ViewPlace::kGiven, static_cast<unsigned long>(v.whole)};
                  })});
  rows.push_back(
      {.name = "--add-to-xscreensaver",
       .kind = OptionRow::kFlag,
       .help = "list the viewer in the programs of ~/.xscreensaver (made from xscreensaver's own "
               "list where there is none), once, and end",
       .take = Storing([&o](const OptionValue&) { o.add_to_xscreensaver = true; })});
  return zorlan::OptionReader(
      "zorlan-watch", "[COUNT]",
      "Watches the ants of zorlan at a pace a person can follow. COUNT is zorlan's ant count\n"
      "(14 the benchmark start, 15 and 16 the circle modes, any other number that many ants at\n"
      "random; default 15).\n",
      std::move(rows),
      zorlan::KeysHelp() +
          "The rate, zoom, outlines, info line and rule are kept in\n"
          "$XDG_CONFIG_HOME/zorlan/watch.conf.\n");
}

// Lists the viewer in the user's xscreensaver programs, as "Zorlan" with its own path: a line
// that says so (or that it was listed already), status 0; where it cannot be, why, status 1.
int AddToXscreensaver() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    zorlan::Complain("there is no home folder (HOME) to keep ~/.xscreensaver in");
    return 1;
  }
  const std::string path = std::string(home) + "/.xscreensaver";
  constexpr std::size_t kLargest = 1 << 20;
  std::string text, why;
  std::optional<std::string> file, defaults;
  switch (zorlan::ReadSmallFile(path, &text, &why, kLargest)) {
    case zorlan::SmallFile::kRefused:
      zorlan::Complain("%s", why.c_str());
      return 1;
    case zorlan::SmallFile::kRead:
      file = text;
      break;
    case zorlan::SmallFile::kAbsent:
      break;
  }
  // Where Debian's packages put them (the first chosen among the others by the system), and
  // where xscreensaver's own installation does.
  for (const char* stock :
       {"/etc/X11/app-defaults/XScreenSaver", "/etc/X11/app-defaults/XScreenSaver-nogl",
        "/usr/share/X11/app-defaults/XScreenSaver"}) {
    if (zorlan::ReadSmallFile(stock, &text, &why, kLargest) == zorlan::SmallFile::kRead) {
      defaults = text;
      break;
    }
  }
  // The program as it runs now, so that a build that is not installed is found too.
  std::error_code error;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error || self.empty()) self = "zorlan-watch";
  self = zorlan::ShellWord(self);
  const std::optional<zorlan::ProgramsList> listed =
      zorlan::ListInXscreensaver(file, defaults, "zorlan-watch", self + " --root", &why);
  if (!listed) {
    zorlan::Complain("cannot list the viewer in %s: %s", path.c_str(), why.c_str());
    return 1;
  }
  if (listed->changed) {
    std::string failure;
    if (!zorlan::WriteWholeFile(
            path,
            [&](std::FILE* out, std::string*) {
              return std::fwrite(listed->text.data(), 1, listed->text.size(), out) ==
                     listed->text.size();
            },
            &failure)) {
      zorlan::Complain("%s", failure.c_str());
      return 1;
    }
    std::printf("zorlan-watch: listed as \"Zorlan\" in %s; pick it in xscreensaver-settings\n",
                path.c_str());
  } else {
    std::printf("zorlan-watch: %s lists it already\n", path.c_str());
  }
  return zorlan::WroteAll(stdout, "zorlan-watch", "the line") ? 0 : 1;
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
bool ScreensaverRun(int argc, char** argv, const zorlan::OptionReader& reader,
                    zorlan::WatchOptions* o, bool* settings, zorlan::ReadEnd* end) {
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
          reader.Refusal("/p takes the preview's window handle, a whole number from 1 to " +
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
  const zorlan::ChoiceBox box = zorlan::ScreensaverSettingsBox();
  if (box == nullptr) {
    zorlan::ShowMessageBox(
        zorlan::MessageStyle::kInformation, "Zorlan",
        std::string(kAbout) + " Its rule is saver_rule= in zorlan-watch's settings file.", 800, 0,
        [] {});
    return 0;
  }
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
  const zorlan::RuleChoices choices = zorlan::SaverRuleChoices(kept.saver_rule);
  const std::optional<int> chosen =
      box("Zorlan", std::string(kAbout) + " The rule its ants follow:", choices.labels,
          choices.current);
  // Nothing chosen, or the same again: the file stays as it is.
  if (!chosen || *chosen == choices.current) return 0;
  kept.saver_rule = choices.words[static_cast<std::size_t>(*chosen)];
  std::string error;
  if (!zorlan::WriteSettings(path, kept, &error)) return cannot_keep(error);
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
  o.run.ants = "";  // no count: zorlan's default
  const zorlan::OptionReader reader = Reader(o);
  bool settings = false;
  zorlan::ReadEnd end;
  if (ScreensaverRun(argc, argv, reader, &o, &settings, &end)) {
    if (!end.run()) {
      // Started by the system, a screensaver may have no console to show the line.
      zorlan::ShowWhereNoConsole("Zorlan", end.text);
      return reader.Finish(end);
    }
    if (settings) return ScreensaverSettings();
    zorlan::CatchEndSignals();
    return zorlan::RunViewer(o);
  }
  // The count text, as zorlan joins its arguments: every word, the empty ones too; or --ants.
  int words = 0;
  std::string count;
  end = reader.Read(argc, argv, [&](const std::string& word) {
    if (words++ > 0) count += ' ';
    count += word;
  });
  if (end.run() && words > 0) {
    if (o.run.count_given) end = reader.Refusal("give the count once: as COUNT or as --ants");
    o.run.ants = count;
    o.run.count_given = true;
  }
  if (end.run()) {
    if (const std::string why = zorlan::RunRefusal(o.run); !why.empty()) end = reader.Refusal(why);
  }
  if (!end.run()) return reader.Finish(end);
  if (o.run.lists_rules()) {
    std::fputs(zorlan::GalleryText().c_str(), stdout);
    return zorlan::WroteAll(stdout, "zorlan-watch", "the list") ? 0 : 1;
  }
  if (o.add_to_xscreensaver) return AddToXscreensaver();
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
