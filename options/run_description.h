// One description of a run for the tools: what the runner and the viewer share (the count text,
// the seed, the rule, the starts) read by one set of rows, and the runner's whole run (the
// screen, the area, the generations) written back by the same rows as the zorlan-sim command
// line that makes the same picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/family/rule.h"
#include "core/family/starts.h"
#include "core/program/form1.h"
#include "core/seam/window_services.h"
#include "options/option_reader.h"

namespace zorlan {

// The --rule words that name no rule: the program's own ants, as if no rule were given (a viewer
// that keeps its last rule needs a way back to them); a rule made from the seed; a rule of the
// gallery picked by the seed; the gallery printed.
inline constexpr std::string_view kOwnAnts = "own";
inline constexpr std::string_view kRandomRule = "random";
inline constexpr std::string_view kGalleryRule = "gallery";
inline constexpr std::string_view kListRules = "list";

// A --rule word as it is kept and written again: a rule in its own text (a gallery name, a turn
// string in capitals, a table without blanks), "random", "gallery", or empty for the program's
// own ants; so a word with line breaks or blanks around it never reaches a file of lines.
std::string KeptRuleWord(std::string_view word);

struct RunDescription {
  ScreenSize screen{1920, 1080};  // the screen the bounds come from
  ScreenSize area{0, 0};          // the drawing area; 0 x 0 for the screen's
  std::string ants = "15";        // the count text, as zorlan takes it
  bool count_given = false;       // by --ants or, where a tool takes one, a word
  std::optional<std::uint64_t> seed;
  // As given: a rule of the family, "random" (made from the seed), "gallery" (one of the
  // gallery, picked by the seed), "list" (print the gallery, run nothing); empty or kOwnAnts for
  // the program's own ants.
  std::string rule_word;
  std::vector<std::string> start_texts;  // X,Y,HEADING each, on the drawing area
  bool past_report = false;              // the benchmark start runs on past its report
  std::optional<std::uint64_t> gens;

  bool lists_rules() const { return rule_word == kListRules; }
  // The rule a run from `seed` has, where it has one of the family.
  std::optional<Rule> RuleFor(std::uint64_t seed) const;
  // The starts on a drawing area of `width` x `height`; none, with why, where one is not on it.
  std::optional<std::vector<AntStart>> Starts(int width, int height, std::string* why) const;
  // The settings a run from `seed` starts with.
  RunSettings Settings(std::uint64_t seed, const std::vector<AntStart>& starts) const;
  // The count text the program is given: the starts' count where they place the ants.
  std::string CountText() const;
};

// How the two tools differ in the rows they share: what a seed is by default, and the words
// a help line uses for the area.
enum class RunTool { kRunner, kViewer };

// --ants, --rule, --start and --seed, acting on `run`.
std::vector<OptionRow> SharedRunRows(RunDescription& run, RunTool tool);
// A whole run of the runner: --screen, --area, the shared rows, --past-report and --gens.
std::vector<OptionRow> RunnerRunRows(RunDescription& run);
// What the shared options cannot be together, found after reading: why, or empty.
std::string RunRefusal(const RunDescription& run);
// The zorlan-sim command line of `run`, as the runner's own rows write it.
std::string RunnerLine(const RunDescription& run);

}  // namespace zorlan
