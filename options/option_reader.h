// The tools' command lines (zorlan-sim, zorlan-floor, zorlan-watch) read from one table each:
// an option's name, what value it takes and in what range, a line of help, what it does with
// its value and how it is written back. So their usage, their refusals and their help read
// alike: a bad command line is one line naming the option and what it takes, status 2, and
// nothing run. The reader only says so; the tool's main prints it and ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colony/colony_record.h"
#include "core/seam/window_services.h"
#include "platform/text.h"

namespace zorlan {

struct OptionValue {
  std::uint64_t whole = 0;
  ScreenSize size;
  std::string text;
};

struct OptionRow {
  enum Kind {
    kFlag,   // no value
    kWhole,  // a whole number from `least` to `most`
    kSize,   // WxH, each side from `least` to `most`
    kText,   // any text, the empty one too
    kPath,   // a path: not empty
  };
  std::string_view name = {};  // "--rate"
  Kind kind = kFlag;
  std::string_view value_name = {};  // "R" in the usage and help
  std::string_view help = {};        // the rest of its help line
  std::uint64_t least = 0, most = 0;
  // Other names for the same option ("-root" for "--root"); none where empty.
  std::string_view alias = {};
  // kWhole: "0x" and hexadecimal digits too, as X window ids are written.
  bool hex_too = false;
  // What the option does with its value: empty, or why the command line cannot run.
  std::function<std::string(const OptionValue& value)> take = {};
  // The option as a command line gives what it holds now (" --seed 7", each word after a
  // blank); empty where it holds nothing to give. None for an option never written back.
  std::function<std::string()> write = {};
};

// An option's action that only stores the value: it never refuses.
template <class Store>
std::function<std::string(const OptionValue&)> Storing(Store store) {
  return [store](const OptionValue& value) {
    store(value);
    return std::string();
  };
}

// An option naming a generation (G, from `least` to the most a run counts), stored in `target`
// (a double, or an optional one): the frames' spacing and first one, a go-to.
template <class Target>
OptionRow GenerationRow(std::string_view name, std::string_view help, std::uint64_t least,
                        Target* target) {
  return {
      .name = name,
      .kind = OptionRow::kWhole,
      .value_name = "G",
      .help = help,
      .least = least,
      .most = kMostGens,
      .take = Storing([target](const OptionValue& v) { *target = static_cast<double>(v.whole); })};
}

// Where reading a command line ends: the tool runs, or it prints `text` (the help or the version
// on standard output, a refusal's one line on standard error) and ends with Finish's status.
struct ReadEnd {
  enum Kind { kRun, kHelp, kVersion, kRefused };
  Kind kind = kRun;
  std::string text;
  bool run() const { return kind == kRun; }
};

class OptionReader {
 public:
  // `words`: what the tool takes besides options, as its usage names it ("[COUNT]"), empty for
  // nothing; `about`: the lines after the usage; `after`: lines after the options' help.
  OptionReader(std::string program, std::string words, std::string about,
               std::vector<OptionRow> options, std::string after = "");

  using Word = std::function<void(const std::string& word)>;
  // Reads the command line: each option's value to its row's action, every other word to
  // `word` (refused where the tool takes none), up to --help, --version or the first refusal,
  // which end the reading.
  ReadEnd Read(int argc, const char* const* argv, const Word& word = {}) const;
  // The command line that gives what the options hold now: the program's name, then each
  // option that writes itself back, in the table's order.
  std::string Write() const;
  // A command line the tool cannot run, for a reason found after reading it.
  ReadEnd Refusal(const std::string& why) const;
  // Prints what `end` says and returns the status to end with: 0 for the help and the version
  // (1, with a line, where standard output could not take them: full, closed), 2 for a refusal.
  int Finish(const ReadEnd& end) const;
  std::string Help() const;
  // What the option takes, as its refusal says it.
  static std::string Takes(const OptionRow& option);

 private:
  const OptionRow* Find(std::string_view name) const;
  bool Parse(const OptionRow& option, const std::string& text, OptionValue* value) const;

  std::string program_, words_, about_, after_;
  std::vector<OptionRow> options_;
};

// A refusal's reason as every tool ends it: "WHY (PROGRAM --help lists the options)".
std::string WithHelpHint(std::string_view program, std::string_view why);

// A word of the user's as a shell takes it back: in single quotes.
std::string ShellQuote(const std::string& text);
// The same, left as it is where a shell takes it so (letters, digits and , . _ + - / : = @).
std::string ShellWord(const std::string& text);

// Whether everything written to `out` reached it (flushed now); where not (a full disk, a closed
// stream), one line on standard error, "PROGRAM: cannot write WHAT: reason", as a failed
// picture's is.
bool WroteAll(std::FILE* out, std::string_view program, std::string_view what);

}  // namespace zorlan
