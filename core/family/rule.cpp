// Reading a rule: gallery names, turn strings and turmite tables, each refusal one line.
#include "core/family/rule.h"

#include "core/runtime/runtime_services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>

namespace zorlan {

namespace {

// Pieces joined by appending (g++ 12 sees overlapping copies in long chains of +).
std::string Cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view p : pieces)
    out.append(p);
  return out;
}

// Lowers byte by byte through unsigned char, since tolower on a negative char is undefined;
// ReadRule uses it to match gallery names in any case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads a turn string as a one-state rule of n colours: colour k turns by the kth letter and
// writes colour k+1, wrapping to 0 after the last. For "RL", colour 0 turns right and paints 1,
// and colour 1 turns left and paints 0.
std::optional<Rule> ReadTurns(std::string_view text, std::string* why) {
  const int n = static_cast<int>(text.size());
  // With kMostRuleColors at 16, a string of 1 or of 17 letters is refused here, before any letter
  // is looked at.
  if (n < 2 || n > kMostRuleColors) {
    *why = Cat({"a turn string has 2 to 16 letters, one a colour; ", Abbreviate(text), " has ",
                std::to_string(n)});
    return std::nullopt;
  }
  Rule rule;
  rule.colors = n;
  for (int k = 0; k < n; ++k) {
    // By quarter turns clockwise.
    const std::size_t quarters = std::string_view("NRUL").find(
        static_cast<char>(std::toupper(static_cast<unsigned char>(text[k]))));
    if (quarters == std::string_view::npos) {
      *why = Cat({"the turn string ", Abbreviate(text), " has ",
                  Abbreviate(text.substr(static_cast<std::size_t>(k), 1)),
                  ": its letters are L (left), R (right), N (none) and U (about), and it names "
                  "no rule of the gallery (--rule list)"});
      return std::nullopt;
    }
    const Turn turn = static_cast<Turn>(quarters);
    // Next state 0 in every entry, since a turn string has the one state.
    rule.table[0][k] = {static_cast<std::uint8_t>((k + 1) % n), turn, 0};
    // Letters are kept in capitals, so "rl" and "RL" give the same text.
    rule.text += static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
  }
  return rule;
}

// The turmite's table, read by descent: {{{write,turn,next},...},...}, spaces anywhere.
class TableReader {
 public:
  // Holds a view of the text, not a copy, so the text must outlive the reader; ReadWritten reads
  // at once.
  explicit TableReader(std::string_view text) : text_(text) {}

  // Parses the whole text first, collecting each state's triples as plain numbers, then checks
  // counts and ranges and builds the Rule; every syntax error goes through Fail, which reports
  // where reading stopped.
  std::optional<Rule> Read(std::string* why) {
    // One list of triples per state; the check at the top of the state loop refuses a seventeenth
    // state before it is stored.
    std::vector<std::vector<int>> triples[kMostRuleStates];
    int states = 0;
    if (!Expect('{')) return Fail(why);
    do {
      if (states == kMostRuleStates) {
        *why = "a turmite has at most 16 states";
        return std::nullopt;
      }
      if (!Expect('{')) return Fail(why);
      do {
        if (triples[states].size() == kMostRuleColors) {
          *why = Cat(
              {"a turmite has at most 16 colours: state ", std::to_string(states), " gives more"});
          return std::nullopt;
        }
        std::vector<int> triple;
        if (!Expect('{')) return Fail(why);
        // A triple is exactly three numbers split by commas; a fourth number makes the Expect('}')
        // below fail.
        for (int i = 0; i < 3; ++i) {
          if (i > 0 && !Expect(',')) return Fail(why);
          int v;
          if (!Number(v)) return Fail(why);
          triple.push_back(v);
        }
        if (!Expect('}')) return Fail(why);
        triples[states].push_back(triple);
      } while (Accept(','));
      if (!Expect('}')) return Fail(why);
      ++states;
    } while (Accept(','));
    if (!Expect('}')) return Fail(why);
    // Spaces after the closing brace are allowed; anything else there is refused with "the end"
    // expected.
    Skip();
    if (at_ != text_.size()) {
      expected_ = "the end";
      return Fail(why);
    }
    // State 0 fixes the colour count every other state must match; there is at least one state
    // here, as the text had to open one to get this far.
    const int colors = static_cast<int>(triples[0].size());
    if (colors < 2) {
      *why = "a turmite has 2 to 16 colours, a triple each in every state; state 0 gives 1";
      return std::nullopt;
    }
    Rule rule;
    rule.colors = colors;
    rule.states = states;
    for (int s = 0; s < states; ++s) {
      if (static_cast<int>(triples[s].size()) != colors) {
        *why = Cat({"state ", std::to_string(s), " gives ", std::to_string(triples[s].size()),
                    " colours and state 0 gives ", std::to_string(colors),
                    ": every state gives a triple for each colour"});
        return std::nullopt;
      }
      for (int k = 0; k < colors; ++k) {
        const std::vector<int>& t = triples[s][static_cast<std::size_t>(k)];
        const std::string where =
            Cat({"state ", std::to_string(s), ", colour ", std::to_string(k), ": "});
        // Number reads digits only, so no value is negative and only the upper bound needs
        // checking.
        if (t[0] >= colors) {
          *why = Cat({where, "writes colour ", std::to_string(t[0]), " of a table of ",
                      std::to_string(colors), " colours (0 to ", std::to_string(colors - 1), ")"});
          return std::nullopt;
        }
        if (t[2] >= states) {
          *why = Cat({where, "goes to state ", std::to_string(t[2]), " of a table of ",
                      states == 1 ? "1 state (0)"
                                  : Cat({std::to_string(states), " states (0 to ",
                                         std::to_string(states - 1), ")"})});
          return std::nullopt;
        }
        // The codes of no turn, right, about and left: quarter turns clockwise.
        constexpr int kTurnCodes[4] = {1, 2, 4, 8};
        // Each turn code is a single bit, and its index in kTurnCodes is the Turn: 8 (left)
        // becomes Turn::kLeft, 3.
        const int* code = std::find(kTurnCodes, kTurnCodes + 4, t[1]);
        if (code == kTurnCodes + 4) {
          *why = Cat({where, "turns ", std::to_string(t[1]),
                      ": the turns are 1 (none), 2 (right), 4 (about) and 8 (left)"});
          return std::nullopt;
        }
        const Turn turn = static_cast<Turn>(code - kTurnCodes);
        rule.table[s][k] = {static_cast<std::uint8_t>(t[0]), turn, static_cast<std::uint8_t>(t[2])};
      }
    }
    // The text is rebuilt from the numbers read, not copied: spaces vanish and leading zeros drop,
    // so "{ {{01,8,0},{0,2,0}} }" comes out as "{{{1,8,0},{0,2,0}}}".
    rule.text = "{";
    for (int s = 0; s < states; ++s) {
      rule.text += s > 0 ? ",{" : "{";
      for (int k = 0; k < colors; ++k) {
        const std::vector<int>& t = triples[s][static_cast<std::size_t>(k)];
        rule.text += Cat({k > 0 ? ",{" : "{", std::to_string(t[0]), ",", std::to_string(t[1]), ",",
                          std::to_string(t[2]), "}"});
      }
      rule.text += "}";
    }
    rule.text += "}";
    return rule;
  }

 private:
  // Moves past spaces, tabs and line breaks alike; every token read calls it first, which is what
  // lets spaces stand anywhere.
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
      ++at_;
  }
  // Takes c when it is the next character after spaces; on a miss the spaces stay consumed, which
  // changes nothing, as every reader skips them anyway.
  bool Accept(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Like Accept, but a miss records the character wanted in expected_, which Fail puts in its
  // message.
  bool Expect(char c) {
    if (Accept(c)) return true;
    expected_ = Cat({"'", std::string_view(&c, 1), "'"});
    return false;
  }
  // A whole number below 1000, leading zeros and all: anything larger names no colour, turn or
  // state. Its value stops growing at 1000, so that no run of digits overflows it.
  bool Number(int& v) {
    Skip();
    const std::size_t from = at_;
    v = 0;
    // For "12345" v runs 1, 12, 123, then min(1234, 1000) = 1000 and stays there, so the product
    // never passes 10009.
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      v = std::min(v * 10 + (text_[at_++] - '0'), 1000);
    if (at_ == from || v >= 1000) {
      // A number too large moves the position back to its first digit, so Fail points at the
      // number, not past it.
      if (v >= 1000) at_ = from;
      expected_ = at_ == from && v < 1000 ? "a number" : "a number below 1000";
      return false;
    }
    return true;
  }
  // Where the reading stopped, in characters as a person counts them (the bytes that begin
  // one in UTF-8), and the whole character there.
  std::optional<Rule> Fail(std::string* why) const {
    // A UTF-8 continuation byte has the form 10xxxxxx; every other byte begins a character.
    const auto begins = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    // Counts the characters before the stop and adds one for a 1-based position: stopping on the
    // third byte of "{{x" gives character 3.
    const std::size_t character =
        static_cast<std::size_t>(std::count_if(text_.begin(), text_.begin() + at_, begins)) + 1;
    // The quoted text runs on through the continuation bytes after at_, so a character of several
    // bytes is shown whole.
    std::size_t end = at_ + 1;
    while (end < text_.size() && !begins(text_[end]))
      ++end;
    *why = Cat(
        {"the turmite table is not well formed at character ", std::to_string(character), " (",
         at_ < text_.size() ? Cat({"'", Abbreviate(text_.substr(at_, end - at_)), "'"}) : "its end",
         "): expected ", expected_});
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string expected_;
};

// Distinct at a glance on black; the first few, which the small rules use, the most.
constexpr Color kRuleColors[kMostRuleColors] = {
    0x000000, 0xFFFFFF, 0xE6194B, 0x3CB44B, 0xFFE119, 0x4363D8, 0xF58231, 0x911EB4,
    0x42D4F4, 0xF032E6, 0xBFEF45, 0xFABED4, 0x008080, 0x800000, 0x9A6324, 0x000075};

}  // namespace

// Any int maps to a colour, since k & 15 keeps the low four bits: 17 gives colour 1. The palette
// colour's low blue nibble is replaced by n, so colour 2, 0xE6194B, becomes 0xE61942, and
// RuleColorNumber reads 2 back.
Color RuleColor(int k) {
  const int n = k & 15;
  return (kRuleColors[n] & ~0xF) | n;
}

// Index k holds RuleColor(k), so a colour's place in the palette is its number.
std::array<Color, 16> RulePalette() {
  std::array<Color, 16> palette;
  for (int k = 0; k < 16; ++k)
    palette[static_cast<std::size_t>(k)] = RuleColor(k);
  return palette;
}

// Built once on the first call and kept for the program's life; the string_views point at string
// literals, so they stay valid.
const std::vector<GalleryRule>& Gallery() {
  static const std::vector<GalleryRule> gallery = {
      {"langton", "RL", "Langton's ant: chaos, then a highway from about step 10,000"},
      {"llrr", "LLRR", "grows a symmetric pattern"},
      {"rlr", "RLR", "chaos that keeps growing"},
      {"square", "LRRRRRLLR", "fills a growing square"},
      {"wobbly", "LLRRRLRLRLLR", "a wobbly highway"},
      {"triangle", "RRLLLRLLLRRR", "a growing triangle"},
      {"fibonacci", "{{{1,8,1},{1,8,1}},{{1,2,1},{0,1,0}}}",
       "turmite: a spiral of golden rectangles"},
      {"highway", "{{{1,8,1},{0,8,0}},{{1,1,0},{0,1,0}}}",
       "turmite: a tangle, then a straight highway"},
      {"spiral", "{{{1,2,0},{0,8,1}},{{1,8,0},{0,2,1}}}", "turmite: a square spiral"},
  };
  return gallery;
}

namespace {

// The next of a sequence of well-mixed numbers from `state` (splitmix64).
std::uint64_t NextMixed(std::uint64_t& state) {
  // Each call advances state by a fixed step and mixes the new state, so one seed gives one fixed
  // sequence; RandomRule's repeatability rests on that.
  std::uint64_t z = state += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::string RandomTurns(std::uint64_t& state) {
  // Lengths 2 to 12, as NextMixed % 11 runs 0 to 10.
  const int length = 2 + static_cast<int>(NextMixed(state) % 11);
  std::string text;
  for (int i = 0; i < length; ++i) {
    // Ten equal slots: 0 to 3 give L, 4 to 7 give R, 8 gives N and 9 gives U, so L and R each come
    // 4 times in 10 and N and U once.
    const std::uint64_t r = NextMixed(state) % 10;
    text += r < 4 ? 'L' : r < 8 ? 'R' : r < 9 ? 'N' : 'U';
  }
  // An empty string marks a refused draw, and RandomRule then draws again.
  return text.find('L') != std::string::npos && text.find('R') != std::string::npos ? text
                                                                                    : std::string();
}

// Draws a table of two states and two colours, each entry written as write, turn, next in the form
// TableReader reads.
std::string RandomTurmite(std::uint64_t& state) {
  constexpr int kTurnCodes[4] = {1, 2, 4, 8};  // none, right, about, left
  std::string text = "{";
  // Flags for the checks RandomRule promises: both turns appear, some entry paints 1, and each
  // state leads to the other.
  bool right = false, left = false, paints = false, to_second = false, to_first = false;
  for (int s = 0; s < 2; ++s) {
    text += s == 0 ? "{" : ",{";
    for (int c = 0; c < 2; ++c) {
      const int write = static_cast<int>(NextMixed(state) % 2);
      const int turn = kTurnCodes[NextMixed(state) % 4];
      const int next = static_cast<int>(NextMixed(state) % 2);
      right |= turn == 2;
      left |= turn == 8;
      paints |= write == 1;
      to_second |= s == 0 && next == 1;
      to_first |= s == 1 && next == 0;
      text += (c == 0 ? "{" : ",{") + std::to_string(write) + "," + std::to_string(turn) + "," +
              std::to_string(next) + "}";
    }
    text += "}";
  }
  text += "}";
  return right && left && paints && to_second && to_first ? text : std::string();
}

}  // namespace

Rule RandomRule(std::uint64_t seed) {
  std::uint64_t state = seed;
  for (;;) {
    // Three draws in four give a turn string and the fourth a turmite; a refused draw loops on
    // with the advanced state, so the rule still depends on the seed alone.
    const std::string text = NextMixed(state) % 4 != 0 ? RandomTurns(state) : RandomTurmite(state);
    if (text.empty()) continue;
    // A turn string that spells a gallery name in another case, as LLRR or RLR, comes back with
    // that gallery name set.
    if (std::optional<Rule> rule = ReadRule(text, nullptr)) return *rule;
  }
}

std::string GalleryText() {
  std::string out;
  for (const GalleryRule& g : Gallery()) {
    // snprintf cuts a line at 199 characters rather than writing past the buffer.
    char line[200];
    // The .* precision bounds each string_view, which need not end in a zero byte; the name is
    // padded to 10 columns and the text to 38.
    std::snprintf(line, sizeof line, "%-10.*s %-38.*s %.*s\n", static_cast<int>(g.name.size()),
                  g.name.data(), static_cast<int>(g.text.size()), g.text.data(),
                  static_cast<int>(g.about.size()), g.about.data());
    out += line;
  }
  return out;
}

namespace {

std::optional<Rule> ReadWritten(std::string_view text, std::string* why) {
  // Spaces and tabs before the brace are allowed, and TableReader skips them itself.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first != std::string_view::npos && text[first] == '{') return TableReader(text).Read(why);
  // Only all-letter text reaches ReadTurns, so "R L" and "R1" fall to the message below; letters
  // other than L, R, N and U are refused inside ReadTurns.
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
      })) {
    return ReadTurns(text, why);
  }
  *why = Cat({text.empty() ? "an empty rule" : Cat({"the rule ", Abbreviate(text)}),
              " is not a name of the gallery (--rule list), a turn string of L, R, N and U, or a "
              "turmite table {{{write,turn,next},...},...}"});
  return std::nullopt;
}

}  // namespace

std::optional<Rule> ReadRule(std::string_view text, std::string* why) {
  std::string ignored;
  // Callers may pass null, as RandomRule does; the messages then go to a local and are dropped.
  if (why == nullptr) why = &ignored;
  const std::string lower = Lower(text);
  for (const GalleryRule& g : Gallery()) {
    // Only the whole text matches a name: "Langton" does, while " langton" with a space does not
    // and is then read as a rule, and refused.
    if (lower == g.name) {
      std::optional<Rule> rule = ReadWritten(g.text, why);
      // Only gallery rules get a name, which label() then shows instead of the text.
      if (rule) rule->name = std::string(g.name);
      return rule;
    }
  }
  return ReadWritten(text, why);
}

}  // namespace zorlan
