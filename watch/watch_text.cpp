// The viewer's title, its keys and shell quoting.
#include "watch/watch_text.h"

#include <algorithm>
#include <cstdio>

namespace zorlan {

std::string Thousands(double v) {
  char digits[400];
  // The %.0f format rounds to a whole number, and 400 characters hold even the widest finite
  // double, which has 309 digits, plus a sign.
  std::snprintf(digits, sizeof digits, "%.0f", v);
  const std::string s = digits;
  std::string out;
  // A leading minus sign is skipped so that no comma can follow it: "-1000" becomes "-1,000", not
  // "-,1,000".
  const std::size_t start = s[0] == '-' ? 1 : 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits from it to the end: in
    // "1048576" that is at indexes 1 and 4, giving "1,048,576".
    if (i > start && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out;
}

std::string AntCount(int n) {
  // Only exactly one is singular, so 0 gives "0 ants".
  return Thousands(n) + (n == 1 ? " ant" : " ants");
}

std::string WatchTitle(double gens, int ants, double reached, double asked, bool unpaced,
                       const std::string& state) {
  return "Zorlan watch - Gens=" + Thousands(gens) + " - Ants=" + Thousands(ants) + " - " +
         Thousands(reached) + " gens/s " +
         (unpaced ? std::string("unpaced") : "of " + Thousands(asked)) + " - " + state;
}

const std::vector<KeyBinding>& KeyBindings() {
  using A = ViewAction;
  // The row order is the help's order, and ActionFor returns the first row that matches. The mouse
  // rows have no typed characters and no key, so no lookup ever reaches them.
  static const std::vector<KeyBinding> table = {
      {"h, F1, ?", "this help; again to hide it", A::kHelp, "hH?", ViewKey::kF1},
      {"Space", "pause, go on", A::kPause, "", ViewKey::kSpace},
      {"Right, .", "one generation, while paused", A::kStep, ".", ViewKey::kRight},
      {"+", "double the rate (past the fastest: unpaced)", A::kFaster, "+", std::nullopt},
      {"-", "halve the rate", A::kSlower, "-", std::nullopt},
      {"g N Enter", "go to generation N and wait there", A::kGoTo, "gG", std::nullopt},
      {"wheel", "zoom in and out around the pointer", A::kNone, "", std::nullopt},
      {"drag", "move the picture", A::kNone, "", std::nullopt},
      {"f", "fit the whole area to the window", A::kFit, "fF", std::nullopt},
      {"0", "one pixel a pixel, from the corner", A::kOneToOne, "0", std::nullopt},
      {"click, n", "follow an ant (a drag or Escape lets go)", A::kFollowNext, "nN", std::nullopt},
      {"a", "ants outlined from 4x on", A::kOutlines, "aA", std::nullopt},
      {"i", "the info line", A::kInfo, "iI", std::nullopt},
      {"s", "save the picture (PNG, in the pictures folder)", A::kSave, "sS", std::nullopt},
      {"c", "copy the zorlan-sim line of this picture", A::kCopy, "cC", std::nullopt},
      {"v", "record a GIF from here; v again saves it", A::kRecord, "vV", std::nullopt},
      {"r", "start again", A::kRestart, "rR", std::nullopt},
      {"l", "the next rule of the gallery, then the program's ants again", A::kNextRule, "lL",
       std::nullopt},
      {"F11", "full screen, and back", A::kFullScreen, "", ViewKey::kF11},
      {"q, Escape", "end", A::kEnd, "qQ", ViewKey::kEscape},
  };
  return table;
}

ViewAction ActionFor(char typed) {
  for (const KeyBinding& b : KeyBindings()) {
    // An empty typed string finds nothing, so a row with one never matches a character.
    if (b.typed.find(typed) != std::string_view::npos) return b.action;
  }
  return ViewAction::kNone;
}

ViewAction ActionFor(ViewKey key) {
  for (const KeyBinding& b : KeyBindings()) {
    if (b.key == key) return b.action;
  }
  return ViewAction::kNone;
}

const std::vector<std::string>& HelpLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out = {"Zorlan watch"};
    for (const KeyBinding& b : KeyBindings()) {
      std::string line(b.keys);
      // The keys are padded to 13 columns, or followed by two spaces if longer, so every
      // description here starts in the same column.
      line.resize(std::max<std::size_t>(line.size() + 2, 13), ' ');
      out.push_back(line.append(b.what));
    }
    return out;
  }();
  return lines;
}

std::string KeysHelp() {
  std::string text = "Keys:\n";
  for (const std::string& line : HelpLines()) {
    // The title is skipped by comparing addresses within the same static vector; --help prints
    // "Keys:" in its place.
    if (&line == &HelpLines().front()) continue;
    text.append("  ").append(line).append("\n");
  }
  return text;
}

}  // namespace zorlan
