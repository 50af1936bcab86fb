// The tools' option reader: what a command line comes to, as rows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/runtime/version.h"
#include "options/option_reader.h"
#include "options/run_description.h"

namespace zorlan {
namespace {

// Every option says what it was given into `seen`: option=value, in order.
OptionReader Reader(std::string* seen = nullptr) {
  const auto row = [seen](OptionRow option) {
    option.take = [seen, kind = option.kind, name = option.name](const OptionValue& v) {
      if (seen == nullptr) return std::string();
      seen->append(name).append("=");
      if (kind == OptionRow::kWhole) seen->append(std::to_string(v.whole));
      if (kind == OptionRow::kSize)
        seen->append(std::to_string(v.size.width) + "x" + std::to_string(v.size.height));
      if (kind == OptionRow::kPath) seen->append(v.text);
      seen->append(" ");
      return std::string();
    };
    return option;
  };
  return OptionReader(
      "tool", "[COUNT]", "About.\n",
      {
          row({.name = "--rate",
               .kind = OptionRow::kWhole,
               .value_name = "R",
               .help = "the rate",
               .least = 1,
               .most = 1000}),
          row({.name = "--id",
               .kind = OptionRow::kWhole,
               .value_name = "ID",
               .help = "a window",
               .least = 1,
               .most = 0xFFFF,
               .alias = "-id",
               .hex_too = true}),
          row({.name = "--screen",
               .kind = OptionRow::kSize,
               .value_name = "WxH",
               .help = "the screen",
               .least = 2,
               .most = 100}),
          row({.name = "--png",
               .kind = OptionRow::kPath,
               .value_name = "FILE",
               .help = "a picture"}),
          row({.name = "--root", .kind = OptionRow::kFlag, .help = "the root", .alias = "-root"}),
      });
}

struct Row {
  std::vector<const char*> args;
  ReadEnd::Kind kind;
  std::string text;  // the whole line, or the start of the help
  std::string seen;  // what the tool was given: option=value and words, in order
};

TEST(OptionReader, WhatACommandLineComesTo) {
  const std::string more = " (tool --help lists the options)\n";
  const Row rows[] = {
      {{}, ReadEnd::kRun, "", ""},
      {{"--rate", "5", "13", "-root"}, ReadEnd::kRun, "", "--rate=5 13 --root= "},
      {{"-id", "0x1F", "--screen", "3x100"}, ReadEnd::kRun, "", "--id=31 --screen=3x100 "},
      {{"--help", "--bogus"}, ReadEnd::kHelp, "usage: tool [COUNT] [--rate R]", ""},
      {{"--rate", "2", "--version"},
       ReadEnd::kVersion,
       "tool " + std::string(kVersion) + "\n",
       "--rate=2 "},
      {{"--bogus"}, ReadEnd::kRefused, "tool: unknown option --bogus" + more, ""},
      {{"--rate"},
       ReadEnd::kRefused,
       "tool: missing value after --rate: --rate takes a whole number from 1 to 1000" + more,
       ""},
      {{"--rate", "0"},
       ReadEnd::kRefused,
       "tool: --rate takes a whole number from 1 to 1000" + more,
       ""},
      {{"--rate", "1001"},
       ReadEnd::kRefused,
       "tool: --rate takes a whole number from 1 to 1000" + more,
       ""},
      {{"--id", "0x10000"},
       ReadEnd::kRefused,
       "tool: --id takes a whole number from 1 to 65535 (or 0x and hexadecimal digits)" + more,
       ""},
      {{"--screen", "1x5"},
       ReadEnd::kRefused,
       "tool: --screen takes WxH, each a whole number from 2 to 100" + more,
       ""},
      {{"--png", ""}, ReadEnd::kRefused, "tool: --png takes a path, not an empty text" + more, ""},
      // What came before a refusal was taken; nothing after it is.
      {{"7", "--rate", "x", "8"},
       ReadEnd::kRefused,
       "tool: --rate takes a whole number from 1 to 1000" + more,
       "7 "},
  };
  for (const Row& row : rows) {
    std::vector<const char*> argv{"tool"};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    std::string seen;
    const ReadEnd end =
        Reader(&seen).Read(static_cast<int>(argv.size()), argv.data(),
                           [&](const std::string& word) { seen.append(word).append(" "); });
    const std::string where = argv.size() > 1 ? argv[1] : "(none)";
    EXPECT_EQ(end.kind, row.kind) << where;
    if (row.kind == ReadEnd::kHelp)
      EXPECT_EQ(end.text.rfind(row.text, 0), 0u) << end.text;
    else
      EXPECT_EQ(end.text, row.text) << where;
    EXPECT_EQ(seen, row.seen) << where;
  }
}

TEST(OptionReader, WordsWhereTheToolTakesNoneAreRefused) {
  const char* argv[] = {"tool", "13"};
  const ReadEnd end = Reader().Read(2, argv);
  EXPECT_EQ(end.kind, ReadEnd::kRefused);
  EXPECT_EQ(end.text, "tool: unexpected 13 (tool --help lists the options)\n");
}

TEST(OptionReader, ARefusalFoundAfterReadingReadsAlike) {
  const OptionReader reader = Reader();
  const ReadEnd end = reader.Refusal("--every goes with --gif");
  EXPECT_EQ(end.kind, ReadEnd::kRefused);
  EXPECT_EQ(end.text, "tool: --every goes with --gif (tool --help lists the options)\n");
  EXPECT_EQ(reader.Finish(ReadEnd{}), 0);
}

// The runner's rows read a command line into a run and write the same run back: the line the
// viewer prints is the runner's own reading turned round.
TEST(RunDescription, TheRunnersRowsWriteBackWhatTheyRead) {
  const std::vector<std::vector<const char*>> lines = {
      {"--screen", "640x480", "--area", "640x461", "--ants", "13", "--seed", "7", "--gens", "500"},
      {"--screen", "320x240", "--rule", "{{{1,8,1},{1,8,1}},{{1,2,1},{0,1,0}}}", "--start",
       "10,20,up", "--start", "30,40,left", "--seed", "0", "--past-report", "--gens", "9"},
      {"--screen", "64x48", "--ants", "it's 14 ", "--rule", "LLRR"},
  };
  for (const auto& words : lines) {
    std::vector<const char*> argv{"zorlan-sim"};
    argv.insert(argv.end(), words.begin(), words.end());
    RunDescription run;
    const OptionReader reader("zorlan-sim", "", "", RunnerRunRows(run));
    ASSERT_TRUE(reader.Read(static_cast<int>(argv.size()), argv.data()).run());
    // Read again from the written line, split as a shell would (quotes only where needed).
    const std::string line = RunnerLine(run);
    RunDescription again;
    const OptionReader second("zorlan-sim", "", "", RunnerRunRows(again));
    std::vector<std::string> split;
    std::string word;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '\'') {
        quoted = !quoted;
        any = true;
      } else if (c == ' ' && !quoted) {
        if (any) split.push_back(word);
        word.clear();
        any = false;
      } else {
        // Outside quotes a backslash keeps the next character as it is.
        word += c == '\\' && !quoted && i + 1 < line.size() ? line[++i] : c;
        any = true;
      }
    }
    if (any) split.push_back(word);
    std::vector<const char*> back;
    for (const std::string& w : split)
      back.push_back(w.c_str());
    ASSERT_TRUE(second.Read(static_cast<int>(back.size()), back.data()).run()) << line;
    EXPECT_EQ(RunnerLine(again), line);
    EXPECT_EQ(again.ants, run.ants) << line;
    EXPECT_EQ(again.rule_word, run.rule_word) << line;
    EXPECT_EQ(again.start_texts, run.start_texts) << line;
  }
}

// The shared rows refuse alike in both tools, and a random rule is the seed's.
TEST(RunDescription, SharedRefusalsAndTheSeedsRandomRule) {
  struct Case {
    std::vector<const char*> words;
    std::string why;  // empty: it runs
  };
  const Case cases[] = {
      {{"--rule", "LLRX"},
       "the turn string LLRX has X: its letters are L (left), R (right), N (none) and U (about), "
       "and it names no rule of the gallery (--rule list)"},
      {{"--ants", "3", "--start", "1,1,up"},
       "--start places the ants: give it or a count, not both"},
      // A start's form is read with the options, before any display or drawing area.
      {{"--start", "1,1,north"}, "--start 1,1,north: the heading is up, right, down or left"},
      {{"--start", "1,1"}, "--start 1,1: give X,Y,HEADING, as 512,384,up"},
      {{"--rule", "gallery", "--seed", "4"}, ""},
  };
  for (const RunTool tool : {RunTool::kRunner, RunTool::kViewer}) {
    for (const Case& c : cases) {
      std::vector<const char*> argv{"tool"};
      argv.insert(argv.end(), c.words.begin(), c.words.end());
      RunDescription run;
      const OptionReader reader("tool", "", "", SharedRunRows(run, tool));
      ReadEnd end = reader.Read(static_cast<int>(argv.size()), argv.data());
      if (end.run() && !RunRefusal(run).empty()) end = reader.Refusal(RunRefusal(run));
      if (c.why.empty()) {
        EXPECT_TRUE(end.run()) << end.text;
        ASSERT_TRUE(run.RuleFor(4));
        EXPECT_EQ(run.RuleFor(4)->name, Gallery()[4 % Gallery().size()].name);
      } else {
        EXPECT_EQ(end.text, "tool: " + c.why + " (tool --help lists the options)\n");
      }
    }
  }
  // The ant limit: one start more than a run can have.
  RunDescription run;
  const OptionReader reader("tool", "", "", SharedRunRows(run, RunTool::kRunner));
  std::vector<const char*> argv{"tool"};
  for (int i = 0; i <= kMostAnts; ++i) {
    argv.push_back("--start");
    argv.push_back("0,0,up");
  }
  EXPECT_EQ(reader.Read(static_cast<int>(argv.size()), argv.data()).text,
            "tool: at most 32767 ants (tool --help lists the options)\n");
}

// A rule made from the seed: the same for the same seed, many for many, some outside the gallery,
// none that plainly dies (a turn string without both L and R).
TEST(RunDescription, RandomRulesComeFromTheSeed) {
  RunDescription run;
  run.rule_word = "random";
  std::set<std::string> texts;
  bool beyond_gallery = false;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    const std::optional<Rule> rule = run.RuleFor(seed);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->text, run.RuleFor(seed)->text);
    EXPECT_EQ(ReadRule(rule->text, nullptr)->text, rule->text) << "the runner remakes it";
    texts.insert(rule->text);
    beyond_gallery |= rule->name.empty();
    if (rule->text[0] != '{') {
      EXPECT_NE(rule->text.find('L'), std::string::npos) << rule->text;
      EXPECT_NE(rule->text.find('R'), std::string::npos) << rule->text;
    }
  }
  EXPECT_GE(texts.size(), 5u);
  EXPECT_TRUE(beyond_gallery);
}

// A rule as it is kept: in its own text, so that a word with blanks or line breaks around it
// never reaches a file of lines; "own" is the program's ants, kept as no rule at all.
TEST(RunDescription, RulesAreKeptInTheirOwnText) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"own", ""},
      {"random", "random"},
      {"LLRR", "llrr"},
      {"lnur", "LNUR"},
      // A table takes blanks and line breaks anywhere.
      {"{{{1,2,0},\n{0,8,0}}}", "{{{1,2,0},{0,8,0}}}"},
      {"{{{1,2,0}," + std::string(70'000, ' ') + "{0,8,0}}}", "{{{1,2,0},{0,8,0}}}"},
  };
  for (const auto& [word, kept] : cases) {
    EXPECT_EQ(KeptRuleWord(word), kept) << word.size();
  }
  RunDescription run;
  run.rule_word = "own";
  EXPECT_FALSE(run.RuleFor(1)) << "own: the program's ants";
}

}  // namespace
}  // namespace zorlan
