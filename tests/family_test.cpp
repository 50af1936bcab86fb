// The ant family: reading rules and starts, and runs held pixel for pixel to a small model of
// its own (a grid of colour numbers and ants as direction vectors), to the plain step, and to
// what is known of Langton's ant.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/family/family_engine.h"
#include "core/family/rule.h"
#include "core/family/starts.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

using testing::Program;

// ---- reading ----

struct RuleText {
  const char* text;
  const char* label;  // the name or the text written again; null where refused
  int colors, states;
  const char* why;  // a piece of the refusal
};

TEST(FamilyRule, ReadsNamesStringsAndTables) {
  const RuleText cases[] = {
      {"LLRR", "llrr", 4, 1, nullptr},
      {"LRRL", "LRRL", 4, 1, nullptr},
      {"rlNu", "RLNU", 4, 1, nullptr},
      {"Langton", "langton", 2, 1, nullptr},
      {"fibonacci", "fibonacci", 2, 2, nullptr},
      {" { {{1,2,0} , {0,8,0}} } ", "{{{1,2,0},{0,8,0}}}", 2, 1, nullptr},
      {"LLLLLLLLLLLLLLLL", "LLLLLLLLLLLLLLLL", 16, 1, nullptr},
      {"L", nullptr, 0, 0, "2 to 16 letters"},
      {"LLLLLLLLLLLLLLLLL", nullptr, 0, 0, "has 17"},
      {"LRX", nullptr, 0, 0, "has X"},
      {"L-R", nullptr, 0, 0, "is not a name"},
      {"{{{1,2,0},{0,8,0}}", nullptr, 0, 0, "not well formed at character 19"},
      {"{{{1,2,0},{0,8}}}", nullptr, 0, 0, "expected ','"},
      {"{{{1,2,0},{0,8,0}}} x", nullptr, 0, 0, "expected the end"},
      {"{{{2,2,0},{0,8,0}}}", nullptr, 0, 0, "writes colour 2 of a table of 2 colours"},
      {"{{{1,2,1},{0,8,0}}}", nullptr, 0, 0, "goes to state 1 of a table of 1 state"},
      {"{{{1,3,0},{0,8,0}}}", nullptr, 0, 0, "turns 3"},
      {"{{{1,2,0},{0,8,0}},{{1,2,0}}}", nullptr, 0, 0, "state 1 gives 1 colours"},
      {"{{{1,2,0}}}", nullptr, 0, 0, "2 to 16 colours"},
      {"{{{1,2,0},{0,8,99999}}}", nullptr, 0, 0, "at character 16 ('9'): expected a number below"},
      {"{{{1,2,0},{0,8,1000}}}", nullptr, 0, 0, "below 1000"},
      // Leading zeros are the number they lead; a letter outside ASCII shown whole.
      {"{{{001,2,0},{0,0008,0000}}}", "{{{1,2,0},{0,8,0}}}", 2, 1, nullptr},
      {"{{{1,2,0},{0,8,\xc3\xa9"
       "0}}}",
       nullptr, 0, 0, "at character 16 ('\xc3\xa9'): expected a number"},
      {"", nullptr, 0, 0, "an empty rule is not a name"},
  };
  for (const RuleText& c : cases) {
    std::string why;
    const std::optional<Rule> rule = ReadRule(c.text, &why);
    if (c.label == nullptr) {
      EXPECT_FALSE(rule) << c.text;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
      continue;
    }
    ASSERT_TRUE(rule) << c.text << ": " << why;
    EXPECT_EQ(rule->label(), c.label);
    EXPECT_EQ(rule->colors, c.colors) << c.text;
    EXPECT_EQ(rule->states, c.states) << c.text;
  }
  // 17 states.
  std::string many = "{";
  for (int s = 0; s < 17; ++s)
    many += std::string(s > 0 ? "," : "") + "{{1,2,0},{0,8,0}}";
  EXPECT_FALSE(ReadRule(many + "}", nullptr));
  // Every name of the gallery is a rule, and the turn strings' own words are the literature's.
  for (const GalleryRule& g : Gallery())
    EXPECT_TRUE(ReadRule(g.text, nullptr)) << g.name;
  EXPECT_EQ(ReadRule("langton", nullptr)->text, "RL");
}

// Texts made of a table's own characters, at random: read or refused in one line, never more.
TEST(FamilyRule, RandomTablesAreReadOrRefused) {
  RandomGenerator rng(11);
  const std::string alphabet = "{{{}}},,,0123489 LRNU";
  for (int n = 0; n < 20'000; ++n) {
    std::string text = n % 2 == 0 ? "{{{" : "";
    const int length = static_cast<int>(rng.NextRandom() * 40);
    for (int i = 0; i < length; ++i)
      text += alphabet[static_cast<std::size_t>(rng.NextRandom() * alphabet.size())];
    std::string why;
    const std::optional<Rule> rule = ReadRule(text, &why);
    if (!rule) {
      EXPECT_FALSE(why.empty()) << text;
      EXPECT_EQ(why.find('\n'), std::string::npos) << text;
      continue;
    }
    EXPECT_GE(rule->colors, 2) << text;
    EXPECT_LE(rule->colors, kMostRuleColors) << text;
    // What it writes back reads as the same rule.
    const std::optional<Rule> again = ReadRule(rule->text, nullptr);
    ASSERT_TRUE(again) << text;
    EXPECT_EQ(again->text, rule->text);
  }
}

TEST(FamilyRule, PaletteIsBlackThenDistinct) {
  EXPECT_EQ(RuleColor(0), 0);
  for (int a = 0; a < kMostRuleColors; ++a) {
    EXPECT_EQ(RuleColorNumber(RuleColor(a)), a);
    for (int b = 0; b < a; ++b) {
      // Told apart by a person: at least 64 apart in some channel.
      const Color x = RuleColor(a), y = RuleColor(b);
      int most = 0;
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs((x >> shift & 255) - (y >> shift & 255)));
      EXPECT_GE(most, 64) << a << " and " << b;
    }
  }
}

TEST(FamilyStart, ReadsPlacesInTheArea) {
  struct Case {
    const char* text;
    bool ok;
    AntStart want;
  };
  const Case cases[] = {
      {"0,0,up", true, {0, 0, Heading::N}},
      {"99,49,left", true, {99, 49, Heading::W}},
      {"5,7,right", true, {5, 7, Heading::E}},
      {"5,7,down", true, {5, 7, Heading::S}},
      {"100,0,up", false, {}},
      {"0,50,up", false, {}},
      {"-1,0,up", false, {}},
      {"1,2,north", false, {}},
      {"1,2", false, {}},
      {"1,2,up,", false, {}},
      {"+1,2,up", false, {}},
      {"99999999999,2,up", false, {}},
      {"1 ,2,up", false, {}},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<AntStart> start = ReadStart(c.text, 100, 50, &why);
    EXPECT_EQ(start.has_value(), c.ok) << c.text;
    if (start) {
      EXPECT_EQ(*start, c.want) << c.text;
      EXPECT_EQ(StartText(*start), c.text);
    } else {
      EXPECT_EQ(why.rfind("--start ", 0), 0u) << why;
    }
  }
}

// ---- the model ----

// The rule as the model reads it: per state and colour {write, quarter turns clockwise, next}.
using ModelTable = std::vector<std::vector<std::array<int, 3>>>;

ModelTable ModelRule(const std::string& text) {
  ModelTable table;
  if (text[0] != '{') {
    table.emplace_back();
    const int n = static_cast<int>(text.size());
    for (int k = 0; k < n; ++k) {
      const int quarters = std::string("NRUL").find(static_cast<char>(std::toupper(text[k])));
      table[0].push_back({(k + 1) % n, quarters, 0});
    }
    return table;
  }
  // A table: its numbers in threes; a state ends where two braces close.
  std::vector<int> numbers;
  table.emplace_back();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      int v = 0;
      while (std::isdigit(static_cast<unsigned char>(text[i])))
        v = v * 10 + (text[i++] - '0');
      --i;
      numbers.push_back(v);
      if (numbers.size() == 3) {
        const int quarters = numbers[1] == 1 ? 0 : numbers[1] == 2 ? 1 : numbers[1] == 4 ? 2 : 3;
        table.back().push_back({numbers[0], quarters, numbers[2]});
        numbers.clear();
      }
    } else if (text.compare(i, 3, "},{") == 0 && i > 0 && text[i - 1] == '}') {
      table.emplace_back();
    }
  }
  return table;
}

struct ModelAnt {
  int x, y, dx, dy, state;
};

ModelAnt ModelStart(const AntStart& s) {
  switch (s.heading) {
    case Heading::N:
      return {s.x, s.y, 0, -1, 0};
    case Heading::S:
      return {s.x, s.y, 0, 1, 0};
    case Heading::E:
      return {s.x, s.y, 1, 0, 0};
    default:
      return {s.x, s.y, -1, 0, 0};
  }
}

// A grid of colour numbers the size of the memory; each generation each ant in turn moves (at
// a bound it stands on and faces, to the opposite bound), then reads, turns, writes, changes
// state.
struct Model {
  Model(const ModelTable& rule, const ColonyRecord& r, int width, int height)
      : table(rule),
        w(width),
        h(height),
        grid(static_cast<std::size_t>(width * height), 0),
        min_x(r.MinX),
        min_y(r.MinY),
        max_x(r.MaxX),
        max_y(r.MaxY) {}
  void Generation() {
    for (ModelAnt& a : ants) {
      if (a.dy < 0 && a.y <= min_y) {
        a.y = max_y;
      } else if (a.dy > 0 && a.y >= max_y) {
        a.y = min_y;
      } else if (a.dx > 0 && a.x >= max_x) {
        a.x = min_x;
      } else if (a.dx < 0 && a.x <= min_x) {
        a.x = max_x;
      } else {
        a.x += a.dx;
        a.y += a.dy;
      }
      int& cell = grid[static_cast<std::size_t>(a.y * w + a.x)];
      const std::array<int, 3>& e = table[static_cast<std::size_t>(a.state)][cell];
      for (int q = 0; q < e[1]; ++q) {  // a quarter clockwise on the screen, y down
        const int dx = a.dx;
        a.dx = -a.dy;
        a.dy = dx;
      }
      cell = e[0];
      a.state = e[2];
    }
  }
  int At(int x, int y) const { return grid[static_cast<std::size_t>(y * w + x)]; }

  ModelTable table;
  int w, h;
  std::vector<int> grid;
  int min_x, min_y, max_x, max_y;
  std::vector<ModelAnt> ants;
};

// The program's area against the model: one colour a number, black for 0, both ways.
void ExpectSamePicture(const Surface& s, const Model& m, const std::string& what) {
  std::map<Color, int> number;
  std::map<int, Color> color;
  number[0] = 0;
  color[0] = 0;
  int wrong = 0;
  for (int y = 0; y < s.height() && wrong < 5; ++y) {
    for (int x = 0; x < s.width() && wrong < 5; ++x) {
      const Color c = s.row(y)[x];
      const int k = m.At(x, y);
      const auto [n, new_color] = number.emplace(c, k);
      const auto [cl, new_number] = color.emplace(k, c);
      if (n->second != k || cl->second != c) {
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << c << std::dec
                      << ", the model's colour " << k;
        ++wrong;
      }
    }
  }
}

struct RunCase {
  std::string rule;  // empty: no rule, the program's own ant
  ScreenSize screen;
  std::vector<AntStart> starts;
  int gens;
};

void ExpectModelRun(const RunCase& c) {
  const std::string what = (c.rule.empty() ? "no rule" : c.rule) + " at " + std::to_string(c.gens) +
                           " on " + std::to_string(c.screen.width);
  RunSettings settings(RandomGenerator(1), true);
  std::optional<Rule> rule;
  if (!c.rule.empty()) {
    rule = ReadRule(c.rule, nullptr);
    ASSERT_TRUE(rule) << c.rule;
    settings.rule = std::make_shared<FamilyRule>(*rule);
  }
  settings.starts = c.starts;
  Program p(std::to_string(c.starts.size()), c.screen, c.screen, settings);
  ASSERT_EQ(p.RunFor(c.gens), 0);
  const ColonyRecord& r = p.form.Record();
  const Surface& s = p.form.picture.surface();
  Model m(ModelRule(c.rule.empty() ? "LR" : rule->text), r, s.stride(), s.memory_height());
  for (const AntStart& start : c.starts)
    m.ants.push_back(ModelStart(start));
  for (int g = 0; g < c.gens; ++g)
    m.Generation();
  ExpectSamePicture(s, m, what);
  for (std::size_t i = 0; i < m.ants.size(); ++i) {
    EXPECT_EQ(r.AntX[i + 1], m.ants[i].x) << what << " ant " << i + 1;
    EXPECT_EQ(r.AntY[i + 1], m.ants[i].y) << what << " ant " << i + 1;
  }
}

// Thirteen rules, letters with N and U and turmites, one ant from the middle of 1024x768.
TEST(FamilyRun, OneAntOfEachRuleIsTheModels) {
  const char* rules[] = {"RL",
                         "LR",
                         "LLRR",
                         "RLR",
                         "LRRRRRLLR",
                         "LLRRRLRLRLLR",
                         "RRLLLRLLLRRR",
                         "LRNU",
                         "fibonacci",
                         "highway",
                         "spiral",
                         "{{{0,2,1},{1,2,1}},{{0,8,2},{0,8,0}},{{1,2,2},{1,8,0}}}",
                         "{{{1,4,0},{2,2,1},{0,8,0}},{{2,1,1},{0,2,0},{1,8,1}}}"};
  for (const char* rule : rules)
    ExpectModelRun({rule, {1024, 768}, {{512, 384, Heading::N}}, 100'000});
}

TEST(FamilyRun, AntsThatMeetAndAntsAtTheBounds) {
  // Three LLRR ants whose patterns run into each other.
  ExpectModelRun({"LLRR",
                  {1024, 768},
                  {{500, 380, Heading::N}, {530, 384, Heading::W}, {512, 410, Heading::S}},
                  60'000});
  // A small screen whose bounds (0..64 by 0..46) reach past and fall short of the 64x48 area:
  // ants on the bounds and beyond them, wrapping all the time.
  const std::vector<AntStart> edge = {
      {0, 0, Heading::W}, {63, 47, Heading::S}, {64 / 2, 46, Heading::E}};
  for (const char* rule : {"LLRR", "RLNU", "fibonacci", "highway"})
    ExpectModelRun({rule, {64, 48}, edge, 20'000});
}

// Without a rule a start places the program's own ant: LR, so long as it meets no bound (where
// the program's ant jumps and paints without looking).
TEST(FamilyRun, StartWithoutRuleIsTheTwoColourAnt) {
  ExpectModelRun({"", {1024, 768}, {{512, 384, Heading::E}}, 11'000});
}

// The fast form against the plain step, turmite states included, with wraps, by every way of
// stepping the processor has.
TEST(FamilyRun, FastFormIsThePlainStep) {
  for (const StepPath path : {StepPath::kBaseline, StepPath::kBmi2, StepPath::kLanes}) {
    for (const char* text :
         {"LLRR", "LRNU", "fibonacci", "{{{1,4,0},{2,2,1},{0,8,0}},{{2,1,1},{0,2,0},{1,8,1}}}"}) {
      SCOPED_TRACE(StepPathName(path));
      const Rule rule = *ReadRule(text, nullptr);
      RunSettings settings(RandomGenerator(4), true);
      const auto fast_rule = std::make_shared<FamilyRule>(rule);
      settings.rule = fast_rule;
      settings.path = path;
      Program p("40", {96, 64}, {96, 64}, settings);
      p.form.BeginRun();
      ColonyRecord plain = p.form.Record();
      Surface pixels;
      pixels.ResizeArea(96, 64, 0);
      pixels.Cover(plain.MaxX + 1, plain.MaxY + 1, 0);
      FamilyRule step(rule);
      step.Reset(plain.NumAnts);
      while (p.form.RunGens() < 5000)
        p.form.RunToNextEvent(5000);
      StepGenerationsChecked(plain, pixels, 5000, &step);
      const ColonyRecord& fast = p.form.Record();
      EXPECT_EQ(fast.AntX, plain.AntX) << text;
      EXPECT_EQ(fast.AntY, plain.AntY) << text;
      EXPECT_EQ(fast.AntDir, plain.AntDir) << text;
      EXPECT_EQ(fast_rule->states(), step.states()) << text;
      EXPECT_EQ(p.form.picture.surface().pixels(), pixels.pixels()) << text;
    }
  }
}

// Langton's ant (RL) from blank: chaos, then from about step 10,000 the highway, a pattern of
// 104 steps that moves the ant two pixels across and two along and adds 12 painted pixels.
TEST(FamilyRun, LangtonsAntBuildsItsHighway) {
  RunSettings settings(RandomGenerator(1), true);
  settings.rule = std::make_shared<FamilyRule>(*ReadRule("RL", nullptr));
  settings.starts = {{512, 384, Heading::N}};
  Program p("1", {1024, 768}, {1024, 768}, settings);
  p.form.BeginRun();
  constexpr int kSteps = 12'000;
  std::vector<int> xs = {512}, ys = {384}, painted = {0};
  for (int n = 1; n <= kSteps; ++n) {
    p.form.RunToNextEvent(n);
    const ColonyRecord& r = p.form.Record();
    xs.push_back(r.AntX[1]);
    ys.push_back(r.AntY[1]);
    // The step painted the pixel it entered, or cleared it.
    const bool on = p.form.picture.surface().row(r.AntY[1])[r.AntX[1]] != 0;
    painted.push_back(painted.back() + (on ? 1 : -1));
  }
  // The first step from which every later one repeats 104 steps on, moved by (+-2, +-2).
  int from = kSteps - 104;
  const int dx = xs[kSteps] - xs[kSteps - 104], dy = ys[kSteps] - ys[kSteps - 104];
  EXPECT_EQ(std::abs(dx), 2);
  EXPECT_EQ(std::abs(dy), 2);
  while (from > 0 && xs[from + 103] - xs[from - 1] == dx && ys[from + 103] - ys[from - 1] == dy &&
         painted[from + 103] - painted[from - 1] == 12) {
    --from;
  }
  EXPECT_EQ(from, 9'977);
  EXPECT_EQ(painted[kSteps] - painted[kSteps - 104], 12);
}

}  // namespace
}  // namespace zorlan
