// The ant step: the rule table, wraps, reads outside the area, and one ant's long walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/colony/ant_step.h"
#include "core/colony/engine.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

constexpr Color kAnt = 0xFFFF00;
constexpr Color kOther = 0x0000FF;
constexpr Color kGrey = 0x808080;

// One ant on a 20 by 20 area with bounds 0..10 by 0..10; the area reaches past the bounds
// so that reads and writes beyond them are visible.
struct OneAnt {
  OneAnt() : window({20, 20}, {20, 20}), form(window, "") {
    form.Form_Resize();
    ColonyRecord& r = form.EditRecord();
    r.MinX = r.MinY = 0;
    r.MaxX = r.MaxY = 10;
    r.StepSize = 1;
    r.BackgroundColor = 0;
    r.NumAnts = 1;
    r.AntX.assign(2, 0);
    r.AntY.assign(2, 0);
    r.AntColor.assign(2, kAnt);
    r.AntDir.assign(2, Heading::kNone);
  }
  void Put(int x, int y, Heading h) {
    form.EditRecord().AntX[1] = static_cast<std::int16_t>(x);
    form.EditRecord().AntY[1] = static_cast<std::int16_t>(y);
    form.EditRecord().AntDir[1] = h;
  }
  MemoryWindow window;
  Form1 form;
};

struct StepCase {
  std::string name;
  int x, y;
  Heading dir;
  Color ahead;  // what lies on the cell ahead before the step
  int want_x, want_y;
  Heading want_dir;
  Color want_paint;
  bool reads;  // false for a wrap
};

class StepTableTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTableTest, MovesPaintsTurns) {
  const StepCase& c = GetParam();
  OneAnt t;
  t.Put(c.x, c.y, c.dir);
  t.form.picture.SetPixel(c.want_x, c.want_y, c.ahead);
  t.form.EditRecord().ProbeColor = 12345;
  t.form.StepAnt(1);
  const ColonyRecord& r = t.form.Record();
  EXPECT_EQ(r.AntX[1], c.want_x);
  EXPECT_EQ(r.AntY[1], c.want_y);
  EXPECT_EQ(HeadingText(r.AntDir[1]), HeadingText(c.want_dir));
  EXPECT_EQ(t.form.picture.ReadPixel(c.want_x, c.want_y), c.want_paint);
  EXPECT_EQ(r.AntColor[1], kAnt);
  // The working fields keep the last ant's values.
  EXPECT_EQ(r.CurX, c.want_x);
  EXPECT_EQ(r.CurY, c.want_y);
  EXPECT_EQ(r.CurDir, c.want_dir);
  EXPECT_EQ(r.CurColor, kAnt);
  EXPECT_EQ(r.ProbeColor, c.reads ? c.ahead : 12345);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepTableTest,
    ::testing::Values(
        // Over background: paint own colour, turn left.
        StepCase{"N_background", 5, 5, Heading::N, 0, 5, 4, Heading::W, kAnt, true},
        StepCase{"S_background", 5, 5, Heading::S, 0, 5, 6, Heading::E, kAnt, true},
        StepCase{"E_background", 5, 5, Heading::E, 0, 6, 5, Heading::N, kAnt, true},
        StepCase{"W_background", 5, 5, Heading::W, 0, 4, 5, Heading::S, kAnt, true},
        // Over anything else: paint background, turn right.
        StepCase{"N_occupied", 5, 5, Heading::N, kOther, 5, 4, Heading::E, 0, true},
        StepCase{"S_grey", 5, 5, Heading::S, kGrey, 5, 6, Heading::W, 0, true},
        StepCase{"E_own_trail", 5, 5, Heading::E, kAnt, 6, 5, Heading::S, 0, true},
        StepCase{"W_occupied", 5, 5, Heading::W, kOther, 4, 5, Heading::N, 0, true},
        // At the bound ahead: jump to the opposite bound, paint own colour without reading.
        StepCase{"N_wrap", 5, 0, Heading::N, kOther, 5, 10, Heading::N, kAnt, false},
        StepCase{"S_wrap", 5, 10, Heading::S, kOther, 5, 0, Heading::S, kAnt, false},
        StepCase{"E_wrap", 10, 5, Heading::E, kOther, 0, 5, Heading::E, kAnt, false},
        StepCase{"W_wrap", 0, 5, Heading::W, kOther, 10, 5, Heading::W, kAnt, false},
        // One short of the bound: an ordinary move onto it.
        StepCase{"E_onto_bound", 9, 5, Heading::E, 0, 10, 5, Heading::N, kAnt, true},
        // Beyond a bound: the edge tests are one-sided.
        StepCase{"E_past_max_wraps", 15, 5, Heading::E, 0, 0, 5, Heading::E, kAnt, false},
        StepCase{"W_below_min_wraps", -3, 5, Heading::W, 0, 10, 5, Heading::W, kAnt, false},
        StepCase{"N_past_max_moves", 5, 13, Heading::N, 0, 5, 12, Heading::W, kAnt, true}),
    [](const auto& info) { return info.param.name; });

TEST(StepAnt, OutsideTheMemoryIsOccupiedAndNotPainted) {
  OneAnt t;
  t.Put(-5, 5, Heading::E);  // x below MinX heading E: an ordinary move, outside the memory
  t.form.StepAnt(1);
  EXPECT_EQ(t.form.Record().AntX[1], -4);
  EXPECT_EQ(t.form.Record().ProbeColor, kOutsideColor);
  EXPECT_EQ(t.form.Record().AntDir[1], Heading::S) << "turns right on an occupied cell";
}

TEST(StepAnt, LaterAntsSeeWhatEarlierAntsPainted) {
  OneAnt t;
  ColonyRecord& r = t.form.EditRecord();
  r.AntX = {0, 5, 5};
  r.AntY = {0, 5, 7};
  r.AntColor = {0, kAnt, kOther};
  r.AntDir = {Heading::kNone, Heading::S, Heading::N};
  t.form.StepAnt(1);  // ant 1 paints (5, 6)
  t.form.StepAnt(2);  // ant 2 reads (5, 6): occupied
  EXPECT_EQ(r.ProbeColor, kAnt);
  EXPECT_EQ(r.AntDir[2], Heading::E);
  EXPECT_EQ(t.form.picture.ReadPixel(5, 6), 0);
}

// A single ant from an empty area: a 2 by 2 block first, then after move 9,977 a cycle of
// 104 moves that shifts it 2 right and 2 down each time.
TEST(StepAnt, SingleAntBuildsItsHighway) {
  MemoryWindow window({400, 400}, {400, 400});
  Form1 form(window, "");
  form.Form_Resize();
  ColonyRecord& r = form.EditRecord();
  r.MaxX = r.MaxY = 399;
  r.StepSize = 1;
  r.AntX = {0, 150};
  r.AntY = {0, 150};
  r.AntColor = {0, kAnt};
  r.AntDir = {Heading::kNone, Heading::N};
  for (int i = 0; i < 4; ++i)
    form.StepAnt(1);
  EXPECT_EQ(r.AntX[1], 150);
  EXPECT_EQ(r.AntY[1], 150);
  EXPECT_EQ(r.AntDir[1], Heading::N);
  for (int y = 149; y <= 150; ++y)
    for (int x = 149; x <= 150; ++x)
      EXPECT_EQ(form.picture.ReadPixel(x, y), kAnt);

  for (int move = 5; move <= 9977; ++move)
    form.StepAnt(1);
  int x = r.AntX[1], y = r.AntY[1];
  const Heading h = r.AntDir[1];
  for (int cycle = 1; cycle <= 20; ++cycle) {
    for (int i = 0; i < 104; ++i)
      form.StepAnt(1);
    EXPECT_EQ(r.AntX[1], x + 2) << "cycle " << cycle;
    EXPECT_EQ(r.AntY[1], y + 2) << "cycle " << cycle;
    EXPECT_EQ(r.AntDir[1], h) << "cycle " << cycle;
    x = r.AntX[1];
    y = r.AntY[1];
  }
}

// The engine's blocks leave the record and the picture exactly as StepAnt for ants 1 to
// NumAnts, generation after generation, does, by every way of stepping the processor has: for
// every block length the loop uses (1 to 50), also with a circle logging writes, with a drawing
// area that ends before the bounds, and with one that grows and shrinks (the screen changed
// size) between blocks.
struct BlockCase {
  std::string name;
  std::string ants;
  ScreenSize screen, area;
  bool scatter;              // some ants outside the bounds and the area
  bool narrow;               // the bounds one column wide
  bool resized = false;      // the area grows past the bounds after block 20, shrinks after 35
  bool past_memory = false;  // bounds set past the memory after start-up
  // Where the ants stand instead of at random, given the bounds.
  std::function<void(ColonyRecord&)> place = {};
  // No circle, whose log keeps a block on the pixels, and a band of a colour no ant paints:
  // many ants over long blocks step on the picture as bytes.
  bool no_circle = false;
};

// Ant i (1 to the count) at (x, y) facing `dir`.
void Put(ColonyRecord& r, int i, int x, int y, Heading dir) {
  r.AntX[i] = static_cast<std::int16_t>(x);
  r.AntY[i] = static_cast<std::int16_t>(y);
  r.AntDir[i] = dir;
}

// Ants placed by hand on a 60x40 screen, the drawing area the whole of it.
BlockCase ByHand(std::string name, std::string ants, std::function<void(ColonyRecord&)> place) {
  BlockCase c{std::move(name), std::move(ants), {60, 40}, {60, 40}, false, false};
  c.place = std::move(place);
  return c;
}

// Many ants with colours set by hand on a 200x150 screen, without the circle.
BlockCase OnBytes(std::string name, std::string ants, std::function<void(ColonyRecord&)> colour) {
  BlockCase c{std::move(name), std::move(ants), {200, 150}, {200, 150}, false, false};
  c.place = std::move(colour);
  c.no_circle = true;
  return c;
}

// `count` ants packed in a square four wide, heading every way, entering each other's pixels.
std::function<void(ColonyRecord&)> Packed(int count) {
  return [count](ColonyRecord& r) {
    for (int i = 0; i < count; ++i)
      Put(r, i + 1, 28 + i % 4, 18 + i / 4, static_cast<Heading>(1 + i % 4));
  };
}

class BlocksTest : public ::testing::TestWithParam<std::tuple<BlockCase, StepPath>> {};

TEST_P(BlocksTest, LeaveWhatStepAntLeaves) {
  const BlockCase& c = std::get<0>(GetParam());
  testing::Program blocks(c.ants, c.screen, c.area);
  testing::Program steps(c.ants, c.screen, c.area);
  for (testing::Program* p : {&blocks, &steps}) {
    p->form.Form_Load();
    p->form.PlaceAntsRandomly();
    ColonyRecord& r = p->form.EditRecord();
    if (c.place) c.place(r);
    if (c.scatter) {
      r.AntX[1] = -20;
      r.AntY[2] = 170;
    }
    if (c.narrow) {  // each ant looks once, in the first generation, then wraps for ever
      r.MaxX = r.MinX;
      for (std::int16_t& x : r.AntX)
        x = r.MinX;
      for (Heading& d : r.AntDir)
        d = Heading::N;
      r.ProbeColor = 12345;  // so that a look that is not kept shows
    }
    if (c.past_memory) {  // never so in the program, whose memory covers its bounds
      r.MaxY = static_cast<std::int16_t>(p->form.picture.surface().memory_height() + 5);
      r.MaxX = static_cast<std::int16_t>(p->form.picture.surface().stride() + 5);
    }
    if (c.no_circle) {
      for (int x = 0; x < 50; ++x)
        p->form.picture.surface().Write(x, 30, 0x00ABCDEF);
    } else {
      p->form.picture.DrawCircle(60.5f, 40.0f, 20.0f, PaletteColor(8));
    }
  }
  GenerationEngine engine;
  engine.SetPath(std::get<1>(GetParam()));
  for (int length = c.narrow ? 3 : 1; length <= 50; ++length) {
    engine.StepGenerations(blocks.form.EditRecord(), blocks.form.picture.surface(), length);
    engine.WriteBack(blocks.form.EditRecord());
    for (int g = 0; g < length; ++g)
      for (int i = 1; i <= steps.form.Record().NumAnts; ++i)
        steps.form.StepAnt(i);
    if (length % 10 == 0 && !c.no_circle) {
      for (testing::Program* p : {&blocks, &steps})
        p->form.picture.DrawCircle(60.5f, 40.0f, 20.0f, PaletteColor(8));
    }
    if (c.resized && (length == 20 || length == 35)) {
      for (testing::Program* p : {&blocks, &steps})
        p->form.picture.ResizeArea(length == 20 ? 260 : 150, length == 20 ? 190 : 100);
    }
    const ColonyRecord& a = blocks.form.Record();
    const ColonyRecord& b = steps.form.Record();
    ASSERT_EQ(a.AntX, b.AntX) << "block " << length;
    ASSERT_EQ(a.AntY, b.AntY) << "block " << length;
    ASSERT_EQ(a.AntDir, b.AntDir) << "block " << length;
    ASSERT_EQ(a.CurX, b.CurX) << "block " << length;
    ASSERT_EQ(a.CurY, b.CurY) << "block " << length;
    ASSERT_EQ(a.CurDir, b.CurDir) << "block " << length;
    ASSERT_EQ(a.CurColor, b.CurColor) << "block " << length;
    ASSERT_EQ(a.ProbeColor, b.ProbeColor) << "block " << length;
    ASSERT_TRUE(blocks.form.picture.surface().pixels() == steps.form.picture.surface().pixels())
        << "block " << length;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Colonies, BlocksTest,
    ::testing::Combine(
        ::testing::Values(
            // Few ants: a generation unrolled, the last of them held in locals.
            BlockCase{"OneAntAllInLocals", "1", {120, 90}, {120, 90}, false, false},
            BlockCase{"TwoAnts", "2", {120, 90}, {120, 90}, false, false},
            BlockCase{"FourAntsOneInMemory", "4", {120, 90}, {120, 90}, false, false},
            BlockCase{"Thirteen", "13", {200, 150}, {200, 150}, false, false},
            BlockCase{"SixteenTheMostUnrolled", "16", {200, 150}, {200, 150}, false, false},
            // More: a loop over the ants; thousands prefetch.
            BlockCase{"SeventeenInALoop", "17", {200, 150}, {200, 150}, false, false},
            BlockCase{"ThreeThousandPrefetched", "3000", {200, 150}, {200, 150}, false, false},
            // Bounds past the drawing area (200x150 has bounds 0..199 x 0..142): a title bar and a
            // panel take rows the bounds still count, a side panel columns. The memory covers the
            // bounds, so the ants walk on past the area's edge and wrap as on a bare screen.
            BlockCase{"AreaShorterByOneRow", "13", {200, 150}, {200, 142}, false, false},
            BlockCase{"AreaShorterByManyRows", "15", {200, 150}, {200, 100}, false, false},
            BlockCase{"AreaNarrowerByOneColumn", "4", {200, 150}, {199, 150}, false, false},
            BlockCase{"AreaNarrowerAndShorterInALoop", "40", {200, 150}, {110, 90}, false, false},
            BlockCase{"AreaSmallerPrefetched", "3000", {200, 150}, {180, 110}, false, false},
            // Ants outside the bounds, on an area smaller than the bounds: the checked step.
            BlockCase{"OutsideTheBoundsAndTheArea", "15", {200, 150}, {150, 120}, true, false},
            // Bounds one pixel across: an ant can wrap at every step and never look again.
            BlockCase{"BoundsOnePixelAcross", "3", {200, 150}, {200, 150}, false, true},
            BlockCase{"AreaGrowsThenShrinks", "15", {200, 150}, {200, 150}, false, false, true},
            // Bounds past the memory: the checked step, whose reads there give no colour.
            BlockCase{
                "BoundsPastTheMemory", "13", {200, 150}, {200, 120}, false, false, false, true},
            // By hand: two ants that enter one pixel in the same generation (the later sees what
            // the earlier painted), again and again as they meet; an ant on each bound facing it;
            // fourteen ants packed in a square (the most the lanes take) and sixteen, entering
            // each other's pixels.
            ByHand("TwoAntsOntoOnePixel", "2",
                   [](ColonyRecord& r) {
                     Put(r, 1, 20, 15, Heading::E);
                     Put(r, 2, 22, 15, Heading::W);
                   }),
            ByHand("EachBoundFacingIt", "4",
                   [](ColonyRecord& r) {
                     Put(r, 1, r.MinX, 10, Heading::W);
                     Put(r, 2, r.MaxX, 12, Heading::E);
                     Put(r, 3, 30, r.MinY, Heading::N);
                     Put(r, 4, 33, r.MaxY, Heading::S);
                   }),
            ByHand("FourteenPacked", "14", Packed(14)), ByHand("SixteenPacked", "16", Packed(16)),
            // Many ants on bytes: one painting the background, one a colour of no palette; and
            // 300 colours, more than bytes can code, so the blocks stay on the pixels.
            OnBytes("ThreeThousandAsBytes", "3000",
                    [](ColonyRecord& r) {
                      r.AntColor[1] = r.BackgroundColor;
                      r.AntColor[2] = 0x00123456;
                    }),
            OnBytes("ThreeHundredColours", "300",
                    [](ColonyRecord& r) {
                      for (int i = 1; i <= 300; ++i)
                        r.AntColor[i] = static_cast<Color>(i * 0x010203);
                    })),
        ::testing::Values(StepPath::kBaseline, StepPath::kBmi2, StepPath::kLanes)),
    [](const auto& info) {
      return std::get<0>(info.param).name + "_" + StepPathName(std::get<1>(info.param));
    });

}  // namespace
}  // namespace zorlan
