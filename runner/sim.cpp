// zorlan-sim: the real start-up and generation loop on the in-memory window, without SDL.
// Reproducible with a fixed clock and a seed; writes the drawing area as a PPM or a PNG, and
// the run as an animated GIF or numbered PNG frames.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/family/family_engine.h"
#include "core/family/rule.h"
#include "core/family/starts.h"
#include "core/program/form1.h"
#include "core/runtime/runtime_services.h"
#include "files/animation.h"
#include "files/careful_file.h"
#include "files/picture.h"
#include "memory_window/memory_window.h"
#include "options/option_reader.h"
#include "options/run_description.h"
#include "platform/process.h"

namespace {

struct Options {
  zorlan::RunDescription run;
  std::string ppm, png, gif, frames;
  double every = 0;
  std::optional<double> from;  // the first frame's generation; none: --every's
  int delay_ms = 100;
  std::vector<zorlan::AntStart> starts;
  zorlan::StepPath path = zorlan::BestStepPath();
  double gens() const { return static_cast<double>(run.gens.value_or(100'000)); }
};

// The runner's table: its run, then what it writes.
zorlan::OptionReader Reader(Options& o) {
  using zorlan::OptionRow;
  using zorlan::OptionValue;
  using zorlan::Storing;
  std::vector<OptionRow> rows = zorlan::RunnerRunRows(o.run);
  const auto path = [](std::string_view name, std::string_view help, std::string* target) {
    return OptionRow{.name = name,
                     .kind = OptionRow::kPath,
                     .value_name = name == "--frames" ? "DIR" : "FILE",
                     .help = help,
                     .take = Storing([target](const OptionValue& v) { *target = v.text; })};
  };
  rows.push_back(path("--ppm", "the drawing area after the run, as PPM", &o.ppm));
  rows.push_back(path("--png", "the drawing area after the run, as PNG", &o.png));
  rows.push_back(path("--gif", "an animated GIF: a frame every --every generations", &o.gif));
  rows.push_back(zorlan::GenerationRow("--every", "generations between frames", 1, &o.every));
  rows.push_back(zorlan::GenerationRow(
      "--from", "the first frame's generation (default --every's), then every --every", 0,
      &o.from));
  rows.push_back(
      {.name = "--delay",
       .kind = OptionRow::kWhole,
       .value_name = "MS",
       .help = "how long each GIF frame shows (default 100)",
       .least = 10,
       .most = 655'350,
       .take = Storing([&o](const OptionValue& v) { o.delay_ms = static_cast<int>(v.whole); })});
  rows.push_back(path("--frames", "the same frames as numbered PNG files in DIR", &o.frames));
  rows.push_back(
      {.name = "--path",
       .kind = OptionRow::kText,
       .value_name = "WAY",
       .help = "how the steps are taken: lanes, bmi2, baseline or checked (default the fastest "
               "this processor has; a faster one than it has is not taken); every way makes the "
               "same picture",
       .take = [&o](const OptionValue& v) -> std::string {
         for (const auto way : {zorlan::StepPath::kChecked, zorlan::StepPath::kBaseline,
                                zorlan::StepPath::kBmi2, zorlan::StepPath::kLanes}) {
           if (v.text == zorlan::StepPathName(way)) {
             o.path = std::min(way, zorlan::BestStepPath());
             return "";
           }
         }
         return "--path takes lanes, bmi2, baseline or checked";
       }});
  return zorlan::OptionReader(
      "zorlan-sim", "",
      "Runs the program's start-up and generation loop without a window and writes its picture.\n",
      std::move(rows), "FILE - is standard output; then the report lines go to standard error.\n");
}

// The path as the file system resolves it, as far as it exists.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(zorlan::Utf8Path(path), ec);
  if (ec) return zorlan::Utf8Path(path).lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

bool SamePath(const std::string& a, const std::string& b) {
  return !b.empty() && b != "-" && Resolved(a) == Resolved(b);
}

// Whether `path` is a name the run gives one of its frames in `folder` (frame_NNNNNNNN.png).
bool IsFrameIn(const std::string& path, const std::string& folder) {
  const std::filesystem::path p = Resolved(path);
  const std::u8string u8 = p.filename().u8string();
  const std::string name(u8.begin(), u8.end());
  return p.parent_path() == Resolved(folder) && name.size() == 18 &&
         name.compare(0, 6, "frame_") == 0 && name.compare(14, 4, ".png") == 0 &&
         std::all_of(name.begin() + 6, name.begin() + 14,
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the command line into `o`; where the run cannot go on, what to print and end with.
zorlan::ReadEnd Parse(int argc, char** argv, const zorlan::OptionReader& reader, Options& o) {
  const zorlan::ReadEnd read = reader.Read(argc, argv);
  if (!read.run()) return read;
  if (const std::string why = zorlan::RunRefusal(o.run); !why.empty()) return reader.Refusal(why);
  // A screensaver's window can be as large as the screen, so the area can too.
  if (o.run.area.width == 0) o.run.area = o.run.screen;
  std::string why;
  const auto starts = o.run.Starts(o.run.area.width, o.run.area.height, &why);
  if (!starts) return reader.Refusal(why);
  o.starts = *starts;
  if ((!o.gif.empty() || !o.frames.empty()) && o.every == 0)
    return reader.Refusal("--gif and --frames need --every");
  if (o.gif.empty() && o.frames.empty() && o.every > 0)
    return reader.Refusal("--every goes with --gif or --frames");
  if (o.from && o.every == 0) return reader.Refusal("--from goes with --every");
  if (o.from.value_or(o.every) > o.gens() || (o.from && *o.from == 0 && o.gens() == 0))
    return reader.Refusal(
        o.from ? std::string("--from is past --gens: the run would make no frame")
               : std::string("--every is past --gens: the run would make no frame (frame k shows "
                             "generation k x --every)"));
  int to_stdout = 0;
  for (const std::string* path : {&o.ppm, &o.png, &o.gif})
    to_stdout += *path == "-" ? 1 : 0;
  if (to_stdout > 1) return reader.Refusal("only one file can go to standard output (-)");
  if (o.frames == "-") return reader.Refusal("--frames takes a folder, not standard output");
  // Two of the run's own files on one path would each be written whole and the second would
  // find the first there, after the whole run: refused before it. A path is compared as the
  // file system would resolve it (links, "..", a folder named two ways).
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--ppm", &o.ppm}, {"--png", &o.png}, {"--gif", &o.gif}};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    const std::string& a = *outputs[i].second;
    if (a.empty() || a == "-") continue;
    for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
      if (SamePath(a, *outputs[j].second)) {
        return reader.Refusal(std::string(outputs[i].first) + " and " + outputs[j].first +
                              " name the same file, " + zorlan::Abbreviate(a, 4096));
      }
    }
    if (!o.frames.empty() && IsFrameIn(a, o.frames)) {
      return reader.Refusal(std::string(outputs[i].first) + " names one of --frames' files, " +
                            zorlan::Abbreviate(a, 4096));
    }
  }
  return {};
}

bool WriteWhole(zorlan::CarefulFile& file, const zorlan::StreamWriter& write) {
  std::string error;
  if (zorlan::WriteWholeFile(file, write, &error)) return true;
  zorlan::Complain("%s", error.c_str());
  return false;
}

// The name of the first frame file in `folder` (another run's), or "" where there is none or
// the folder does not exist yet.
std::string FrameIn(const std::string& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(zorlan::Utf8Path(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::u8string u8 = it->path().filename().u8string();
    const std::string name(u8.begin(), u8.end());
    if (name.size() > 10 && name.compare(0, 6, "frame_") == 0 &&
        name.compare(name.size() - 4, 4, ".png") == 0) {
      return name;
    }
  }
  return "";
}

int Run(const Options& o);

}  // namespace

int main(int argc, char** argv) {
  zorlan::NameProgram("zorlan-sim");
  zorlan::FailWritesPastSizeLimit();
  zorlan::Utf8Arguments args(argc, argv);
  Options o;
  const zorlan::OptionReader reader = Reader(o);
  if (const zorlan::ReadEnd end = Parse(args.argc(), args.argv(), reader, o); !end.run())
    return reader.Finish(end);
  if (o.run.lists_rules()) {
    std::fputs(zorlan::GalleryText().c_str(), stdout);
    return zorlan::WroteAll(stdout, "zorlan-sim", "the list") ? 0 : 1;
  }
  if (!o.frames.empty()) {
    const std::string frame = FrameIn(o.frames);
    if (!frame.empty()) {
      zorlan::Complain("%s holds frames of another run (%s); give --frames a folder without them",
                       o.frames.c_str(), frame.c_str());
      return 2;
    }
  }
  try {
    return Run(o);
  } catch (const std::bad_alloc&) {
    // Whatever was being written has been dropped on the way here.
    zorlan::Complain("out of memory");
    return 1;
  }
}

namespace {

int Run(const Options& o) {
  // What is at each target now is remembered before the run: a file another run puts there
  // meanwhile is not replaced.
  zorlan::CarefulFile ppm_file(o.ppm, zorlan::CarefulFile::Mode::kReplace);
  zorlan::CarefulFile png_file(o.png, zorlan::CarefulFile::Mode::kReplace);
  zorlan::GifWriter gif;
  if (!o.gif.empty()) gif.Plan(o.gif);
  const std::uint64_t seed = o.run.seed.value_or(1);
  if (o.run.RuleFor(seed)) {
    // A rule's ants paint from its palette, the program's colours never.
    gif.SetPalette(zorlan::RulePalette());
  }
  // A picture on standard output leaves no room there for the report.
  const bool picture_to_stdout = (!o.ppm.empty() && ppm_file.is_standard_output()) ||
                                 (!o.png.empty() && png_file.is_standard_output()) ||
                                 (!o.gif.empty() && gif.to_standard_output());
  std::FILE* report = picture_to_stdout ? stderr : stdout;
  zorlan::MemoryWindow window(o.run.screen, o.run.area);
  window.record_captions = false;
  zorlan::RunSettings settings = o.run.Settings(seed, o.starts);
  settings.path = o.path;
  zorlan::Form1 form(window, o.run.CountText(), std::move(settings));
  // A run-time error is said once, on standard error, as every other failure is; its box is
  // the window's and goes nowhere else.
  const zorlan::ErrorNote note = [](std::string_view line) {
    zorlan::Complain("%.*s", static_cast<int>(line.size()), line.data());
  };

  std::string error;
  if (!o.gif.empty() && !gif.Start(o.run.area.width, o.run.area.height, o.delay_ms, &error)) {
    zorlan::Complain("%s", error.c_str());
    return 1;
  }
  // The frames stand only with the whole run: a run that fails or is ended removes those it
  // wrote, and the folder where it made it.
  std::optional<zorlan::FileSeries> frames;
  if (!o.frames.empty()) {
    const bool made = zorlan::MakeFolder(o.frames) == 0;
    if (!made && errno != EEXIST) {
      zorlan::Complain("cannot make %s: %s", o.frames.c_str(), zorlan::ErrnoReason(errno).c_str());
      return 1;
    }
    frames.emplace(o.frames, "frame_", ".png", made);
  }
  long frame_number = 0;
  bool frames_ok = true;
  auto frame = [&] {
    const zorlan::Surface& picture = form.picture.surface();
    ++frame_number;
    if (!o.gif.empty() && !gif.AddFrame(picture, &error))
      throw zorlan::RunTimeError("the GIF's frame " + std::to_string(frame_number) + ": " + error);
    if (frames) {
      // Never over a frame that is there: another run's, started in the same folder.
      zorlan::CarefulFile file(frames->Path(frame_number),
                               zorlan::CarefulFile::Mode::kKeepExisting);
      if (!WriteWhole(file, [&](std::FILE* out, std::string* why) {
            return zorlan::WritePng(picture, out, why);
          })) {
        frames_ok = false;
        throw zorlan::ProgramEnd{1};
      }
      frames->Written(frame_number);
    }
  };

  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = zorlan::ProcessorSeconds();
  int status = o.every > 0 ? zorlan::RunProgramFor(form, o.gens(), o.every, frame, note, o.from)
                           : zorlan::RunProgramFor(form, o.gens(), note);
  const double cpu_seconds = zorlan::ProcessorSeconds() - cpu_start;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!frames_ok) return 1;
  for (const auto& m : window.messages()) {
    if (m.style != zorlan::MessageStyle::kCritical)
      std::fprintf(report, "message [%s]: %s\n", m.title.c_str(), m.text.c_str());
  }
  // A run that failed writes nothing: what was there before is worth more than its picture.
  if (status != 0) {
    gif.Abandon();
    return status;
  }
  const zorlan::Surface& picture = form.picture.surface();
  if (!o.gif.empty()) {
    if (!gif.Finish(&error)) {
      zorlan::Complain("%s", error.c_str());
      return 1;
    }
    std::fprintf(report, "gif=%s frames=%d\n", o.gif.c_str(), gif.frames());
  }
  if (!o.ppm.empty() && !WriteWhole(ppm_file, [&](std::FILE* out, std::string* why) {
        return zorlan::WritePpm(picture, out, why);
      })) {
    return 1;
  }
  if (!o.png.empty() && !WriteWhole(png_file, [&](std::FILE* out, std::string* why) {
        return zorlan::WritePng(picture, out, why);
      })) {
    return 1;
  }
  std::fprintf(report, "peak_rss_kib=%ld\n", zorlan::PeakMemoryKib());
  const double gens = form.Record().Gens;
  // The wall clock's rate, and the rate per second of processor time, which a machine shared
  // with others (another program, another virtual machine) moves far less.
  const double rate = seconds > 0 ? gens / seconds : 0;
  const double cpu_rate = cpu_seconds > 0 ? gens / cpu_seconds : 0;
  std::fprintf(report,
               "gens=%.0f seconds=%.3f gens_per_s=%.0f steps_per_s=%.0f cpu_seconds=%.3f "
               "gens_per_cpu_s=%.0f path=%s\n",
               gens, seconds, rate, rate * form.Record().NumAnts, cpu_seconds, cpu_rate,
               zorlan::StepPathName(form.StepPathTaken()));
  // The report is the run's result where no picture was asked for: lost, the run failed.
  if (!zorlan::WroteAll(report, "zorlan-sim", "the report")) return 1;
  if (frames && status == 0) frames->Keep();
  return status;
}

}  // namespace
