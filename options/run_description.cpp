// The rows of a run, read and written back.
#include "options/run_description.h"

#include <memory>

#include "core/family/family_engine.h"
#include "core/program/bounds.h"
#include "core/runtime/runtime_services.h"

namespace zorlan {

namespace {

// A word as a shell takes it back: quoted where it holds anything a shell would read as more
// than letters (braces expand, blanks split), or nothing at all.
std::string SizeText(ScreenSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

std::string KeptRuleWord(std::string_view word) {
  if (word.empty() || word == kOwnAnts) return "";
  if (word == kRandomRule || word == kGalleryRule || word == kListRules) return std::string(word);
  const std::optional<Rule> rule = ReadRule(word, nullptr);
  return rule ? rule->label() : "";
}

std::optional<Rule> RunDescription::RuleFor(std::uint64_t seed) const {
  if (rule_word.empty() || lists_rules() || rule_word == kOwnAnts) return std::nullopt;
  // Picked by the seed, so that the seed gives the same picture again.
  if (rule_word == kRandomRule) return RandomRule(seed);
  if (rule_word == kGalleryRule) return ReadRule(Gallery()[seed % Gallery().size()].name, nullptr);
  return ReadRule(rule_word, nullptr);
}

std::optional<std::vector<AntStart>> RunDescription::Starts(int width, int height,
                                                            std::string* why) const {
  std::vector<AntStart> starts;
  for (const std::string& text : start_texts) {
    const std::optional<AntStart> start = ReadStart(text, width, height, why);
    if (!start) return std::nullopt;
    starts.push_back(*start);
  }
  return starts;
}

RunSettings RunDescription::Settings(std::uint64_t seed,
                                     const std::vector<AntStart>& starts) const {
  RunSettings settings(RandomGenerator(seed), !past_report);
  if (const std::optional<Rule> rule = RuleFor(seed))
    settings.rule = std::make_shared<FamilyRule>(*rule);
  settings.starts = starts;
  return settings;
}

std::string RunDescription::CountText() const {
  return start_texts.empty() ? ants : std::to_string(start_texts.size());
}

std::vector<OptionRow> SharedRunRows(RunDescription& run, RunTool tool) {
  const bool runner = tool == RunTool::kRunner;
  return {
      {.name = "--ants",
       .kind = OptionRow::kText,
       .value_name = "TEXT",
       .help = runner ? "the count text, as zorlan takes it (default 15)"
                      : "the count text, as COUNT (for settings that give switches only)",
       .take = Storing([&run](const OptionValue& v) {
         run.ants = v.text;
         run.count_given = true;
       }),
       .write = [&run] { return run.start_texts.empty() ? " --ants " + ShellWord(run.ants) : ""; }},
      {.name = "--rule",
       .kind = OptionRow::kText,
       .value_name = "RULE",
       .help = "another rule for every ant: a turn string (LLRR), a turmite table "
               "{{{write,turn,next},...},...}, a name (--rule list: the names), random (a rule "
               "made from the seed) or gallery (one of the names, picked by the seed); the count "
               "is then only a count; own: the program's own ants, as with no --rule",
       .alias = "-rule",
       .take =
           [&run](const OptionValue& v) {
             std::string why;
             const bool word = v.text == kListRules || v.text == kRandomRule ||
                               v.text == kGalleryRule || v.text == kOwnAnts;
             if (!word && !ReadRule(v.text, &why)) return why;
             run.rule_word = v.text;
             return std::string();
           },
       .write =
           [&run] { return run.rule_word.empty() ? "" : " --rule " + ShellWord(run.rule_word); }},
      {.name = "--start",
       .kind = OptionRow::kText,
       .value_name = "X,Y,HEADING",
       .help = "an ant at that pixel of the drawing area, heading up, right, down or left; again "
               "for more; no random ants then",
       .take =
           [&run](const OptionValue& v) {
             if (static_cast<int>(run.start_texts.size()) >= kMostAnts)
               return "at most " + std::to_string(kMostAnts) + " ants";
             // Its form now, with the other options; its pixel once the area is known.
             if (std::string why; !StartHasForm(v.text, &why)) return why;
             run.start_texts.push_back(v.text);
             return std::string();
           },
       .write =
           [&run] {
             std::string words;
             for (const std::string& text : run.start_texts)
               words.append(" --start ").append(ShellWord(text));
             return words;
           }},
      {.name = "--seed",
       .kind = OptionRow::kWhole,
       .value_name = "S",
       .help = runner ? "the random generator's start (default 1)"
                      : "the random start's seed (default: a new one, printed)",
       .least = 0,
       .most = UINT64_MAX,
       .take = Storing([&run](const OptionValue& v) { run.seed = v.whole; }),
       .write = [&run] { return run.seed ? " --seed " + std::to_string(*run.seed) : ""; }},
  };
}

std::vector<OptionRow> RunnerRunRows(RunDescription& run) {
  std::vector<OptionRow> rows = {
      {.name = "--screen",
       .kind = OptionRow::kSize,
       .value_name = "WxH",
       .help = "the screen the bounds come from (default 1920x1080)",
       .least = 1,
       .most = kLargestScreenSide,
       .take = Storing([&run](const OptionValue& v) { run.screen = v.size; }),
       .write = [&run] { return " --screen " + SizeText(run.screen); }},
      {.name = "--area",
       .kind = OptionRow::kSize,
       .value_name = "WxH",
       .help = "the drawing area (default the screen)",
       .least = 1,
       .most = kLargestScreenSide,
       .take = Storing([&run](const OptionValue& v) { run.area = v.size; }),
       .write = [&run] { return run.area.width > 0 ? " --area " + SizeText(run.area) : ""; }},
  };
  for (OptionRow& row : SharedRunRows(run, RunTool::kRunner))
    rows.push_back(std::move(row));
  rows.push_back({.name = "--past-report",
                  .kind = OptionRow::kFlag,
                  .help = "the benchmark start runs on past its report (as zorlan-watch's does)",
                  .take = Storing([&run](const OptionValue&) { run.past_report = true; }),
                  .write = [&run] { return run.past_report ? " --past-report" : ""; }});
  rows.push_back(
      {.name = "--gens",
       .kind = OptionRow::kWhole,
       .value_name = "G",
       .help = "generations to run (default 100000)",
       .least = 0,
       .most = kMostGens,
       .take = Storing([&run](const OptionValue& v) { run.gens = v.whole; }),
       .write = [&run] { return run.gens ? " --gens " + std::to_string(*run.gens) : ""; }});
  return rows;
}

std::string RunRefusal(const RunDescription& run) {
  if (!run.start_texts.empty() && run.count_given)
    return "--start places the ants: give it or a count, not both";
  return "";
}

std::string RunnerLine(const RunDescription& run) {
  RunDescription copy = run;
  return OptionReader("zorlan-sim", "", "", RunnerRunRows(copy)).Write();
}

}  // namespace zorlan
