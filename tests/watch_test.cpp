// The viewer's decisions: pacing and the rate reached on a fake clock, zoom and pan arithmetic,
// its title, its text over the picture, its settings and folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/family/rule.h"
#include "core/program/bounds.h"
#include "options/option_reader.h"
#include "sdl_host/decisions/picture_view.h"
#include "tests/test_support.h"
#include "watch/ant_pick.h"
#include "watch/overlay_text.h"
#include "watch/pacing.h"
#include "watch/settings.h"
#include "watch/watch_text.h"
#include "watch/xscreensaver.h"

namespace zorlan {
namespace {

using namespace std::chrono_literals;
using Clock = Pacer::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1h;

// The keys' one table: every key the dispatch knows is in the help over the picture and in
// --help, no key does two things, and the keys a person reads about do what the line says.
TEST(ViewerKeys, OneTableForDispatchAndBothHelps) {
  std::string seen_typed;
  for (const KeyBinding& b : KeyBindings()) {
    for (const char c : b.typed) {
      EXPECT_EQ(seen_typed.find(c), std::string::npos) << "typed '" << c << "' twice";
      seen_typed += c;
      EXPECT_EQ(ActionFor(c), b.action) << c;
    }
    if (b.key) {
      EXPECT_EQ(ActionFor(*b.key), b.action) << b.keys;
    }
    const std::string line = std::string(b.keys);
    EXPECT_NE(KeysHelp().find(line), std::string::npos) << line;
    bool in_overlay = false;
    for (const std::string& l : HelpLines())
      in_overlay = in_overlay || (l.rfind(line, 0) == 0 && l.find(b.what) != std::string::npos);
    EXPECT_TRUE(in_overlay) << line;
  }
  const struct {
    char typed;
    ViewAction action;
  } rows[] = {
      {'h', ViewAction::kHelp},     {'?', ViewAction::kHelp},       {'.', ViewAction::kStep},
      {'+', ViewAction::kFaster},   {'-', ViewAction::kSlower},     {'G', ViewAction::kGoTo},
      {'0', ViewAction::kOneToOne}, {'n', ViewAction::kFollowNext}, {'S', ViewAction::kSave},
      {'q', ViewAction::kEnd},      {'x', ViewAction::kNone},       {'1', ViewAction::kNone}};
  for (const auto& row : rows)
    EXPECT_EQ(ActionFor(row.typed), row.action) << row.typed;
  EXPECT_EQ(ActionFor(ViewKey::kSpace), ViewAction::kPause);
  EXPECT_EQ(ActionFor(ViewKey::kEscape), ViewAction::kEnd);
  EXPECT_EQ(ActionFor(ViewKey::kEnter), ViewAction::kNone);  // only in a go-to's entry
}

TEST(Pacer, GenerationsFollowTheRate) {
  Pacer p(1000, kStart);
  EXPECT_EQ(p.Due(kStart, 0), 0);
  EXPECT_EQ(p.Due(kStart + 16ms, 0), 16);
  p.Ran(16, kStart + 16ms);
  EXPECT_EQ(p.Due(kStart + 33ms, 0), 17);
  p.Ran(17, kStart + 33ms);
  // Over a second of frames the total is the rate's.
  std::int64_t total = 33;
  for (int frame = 3; frame <= 60; ++frame) {
    const auto now = kStart + frame * 16'667us;
    const std::int64_t due = p.Due(now, 0);
    total += due;
    p.Ran(due, now);
  }
  EXPECT_NEAR(static_cast<double>(total), 1000, 2);
}

TEST(Pacer, PausedOnlySingleStepsAreDue) {
  Pacer p(1000, kStart);
  p.Pause(kStart);
  EXPECT_EQ(p.Due(kStart + 1s, 0), 0);
  p.Step();
  p.Step();
  EXPECT_EQ(p.Due(kStart + 1s, 0), 2);
  p.Ran(2, kStart + 1s);
  EXPECT_EQ(p.Due(kStart + 2s, 0), 0);
  // Going on starts the count afresh: no burst for the time paused.
  p.Resume(kStart + 10s);
  EXPECT_EQ(p.Due(kStart + 10s + 10ms, 0), 10);
  p.Step();  // a step asked for while running is no step
  EXPECT_EQ(p.Due(kStart + 10s + 10ms, 0), 10);
}

TEST(Pacer, RatesDoubleAndHalveBetweenOneAndUnpaced) {
  Pacer p(3, kStart);
  p.Slower(kStart);
  EXPECT_EQ(p.rate(), 1.5);
  p.Slower(kStart);
  p.Slower(kStart);
  EXPECT_EQ(p.rate(), Pacer::kSlowest);
  Pacer fast(Pacer::kFastest, kStart);
  fast.Faster(kStart);
  EXPECT_TRUE(fast.unpaced());
  EXPECT_EQ(fast.Due(kStart, 12345), 12345) << "unpaced: the batch the caller asks for";
  fast.Slower(kStart);
  EXPECT_FALSE(fast.unpaced());
  EXPECT_EQ(fast.rate(), Pacer::kFastest);
}

TEST(Pacer, AColonySlowerThanItsRateDoesNotCatchUpInABurst) {
  Pacer p(1000, kStart);
  p.Ran(10, kStart + 1s);  // could run only 10 of the 1,000 due
  EXPECT_LE(p.Due(kStart + 1s + 16ms, 0), 17);
}

TEST(Pacer, AViewerStoppedAndContinuedGoesOnAtItsRate) {
  // Ctrl+Z and fg, or a suspended machine: five seconds pass between two frames.
  for (const double rate : {1.0, 10.0, 1000.0}) {
    Pacer p(rate, kStart);
    auto now = kStart;
    std::int64_t ran = 0;
    const auto frames = [&](Clock::duration span) {
      for (const auto end = now + span; now < end; now += 16'667us) {
        const std::int64_t due = p.Due(now, 0);
        ran += due;
        p.Ran(due, now);
      }
    };
    frames(3s);
    now += 5s;
    const std::int64_t before = ran;
    frames(400ms);
    EXPECT_LE(ran - before, static_cast<std::int64_t>(rate * 0.4 + std::ceil(rate / 10)) + 1)
        << "rate " << rate << ": the stopped time came out in a burst";
    EXPECT_GE(ran - before, static_cast<std::int64_t>(rate * 0.4) - 1) << "rate " << rate;
  }
}

TEST(PictureView, ZoomKeepsThePointUnderThePointer) {
  PictureView v;
  EXPECT_TRUE(v.identity());
  v.ZoomAround(3, 100, 50);  // 4x around window (100, 50), which shows picture (100, 50)
  EXPECT_EQ(v.zoom, 4);
  EXPECT_EQ(v.PictureX(100), 100);
  EXPECT_EQ(v.PictureY(50), 50);
  EXPECT_EQ(v.WindowX(101) - v.WindowX(100), 4) << "a picture pixel is 4 window pixels wide";
  EXPECT_EQ(v.PictureX(static_cast<int>(v.WindowX(101))), 101);
  v.ZoomAround(100, 0, 0);
  EXPECT_EQ(v.zoom, PictureView::kMostZoom);
  v.ZoomAround(-100, 0, 0);
  EXPECT_EQ(v.zoom, 1);
}

TEST(PictureView, DragMovesThePictureWithThePointer) {
  PictureView v;
  v.ZoomAround(1, 0, 0);  // 2x from the corner
  v.Drag(20, -10);        // the picture follows the pointer right and up
  EXPECT_EQ(v.PictureX(20), 0);
  EXPECT_EQ(v.PictureY(0), 5);
  EXPECT_EQ(v.PictureX(0), -10) << "left of the picture";
  v.Reset();
  EXPECT_TRUE(v.identity());
}

TEST(PictureView, AFarPanStaysWhereWindowCoordinatesFit) {
  // About 429 million pixels of dragging, then the largest zoom, each way.
  for (const int sign : {1, -1}) {
    PictureView v;
    for (int i = 0; i < 29'000; ++i)
      v.Drag(sign * 14'800, sign * 14'800);
    v.ZoomAround(PictureView::kMostZoom, 0, 0);
    EXPECT_LE(std::llabs(v.ox), PictureView::kFarthestPan * v.zoom);
    for (const int px : {0, 16'383, 32'767}) {
      const long long wx = v.WindowX(px);
      EXPECT_LT(std::llabs(wx) + v.zoom, static_cast<long long>(INT32_MAX)) << px;
      EXPECT_EQ(v.PictureX(static_cast<int>(wx)), px);
    }
  }
}

TEST(PictureView, EveryPictureColumnIsExactlyZoomWideWhereverTheViewWent) {
  // Zooms in and out around odd points and drags between: at every view each picture pixel
  // takes exactly `zoom` window columns (or each window column `shrink` picture columns), and
  // the outline's corner (WindowX) is the first window pixel showing that picture pixel.
  PictureView v;
  const int points[][2] = {{0, 0}, {333, 17}, {7, 911}, {1919, 1079}, {640, 480}};
  const int steps[] = {2, -3, -2, 4, 1, -6, 3, 9, -15, 2, 5, -1};
  int seen = 0;
  for (int round = 0; round < 48; ++round) {
    const auto& p = points[round % 5];
    v.ZoomAround(steps[round % 12], p[0], p[1]);
    v.Drag(round * 13 % 29 - 14, round * 7 % 23 - 11);
    for (int wx = 0; wx < 400; ++wx) {
      const int px = v.PictureX(wx);
      if (v.shrink == 1) {
        EXPECT_EQ(v.WindowX(px), wx - ((wx + v.ox) % v.zoom + v.zoom) % v.zoom);
        EXPECT_EQ(v.PictureX(static_cast<int>(v.WindowX(px)) + v.zoom), px + 1);
        EXPECT_EQ(v.PictureX(static_cast<int>(v.WindowX(px)) + v.zoom - 1), px);
      } else {
        EXPECT_EQ(v.PictureX(wx + 1) - px, v.shrink);
        EXPECT_EQ(v.WindowX(px), wx);
      }
    }
    seen |= v.shrink > 1 ? 1 : v.zoom > 1 ? 2 : 4;
  }
  EXPECT_EQ(seen, 7) << "the rounds cover shrinks, zooms and one pixel a pixel";
}

TEST(PictureView, ZoomOutHalvesToTheLeastAndBackIn) {
  PictureView v;
  v.ZoomAround(-1, 0, 0);
  EXPECT_EQ(v.Scale(), -2);
  v.ZoomAround(-100, 0, 0);
  EXPECT_EQ(v.Scale(), -PictureView::kMostShrink);
  v.ZoomAround(6, 0, 0);
  EXPECT_EQ(v.Scale(), 1);
  v.ZoomAround(1, 0, 0);
  EXPECT_EQ(v.Scale(), 2);
  for (const int scale : {-64, -4, -3, 1, 5, 32, 99}) {
    v.SetScale(scale);
    const int want = scale == -3 ? -4 : scale == 99 ? 32 : scale;
    EXPECT_EQ(v.Scale(), want) << scale;
  }
}

TEST(PictureView, FitShowsTheWholeAreaCentred) {
  struct Case {
    int w, h, window_w, window_h, scale;
  };
  for (const Case& c :
       {Case{1920, 1011, 800, 600, -4}, Case{1920, 1011, 1920, 1011, 1}, Case{100, 50, 800, 600, 8},
        Case{16384, 16384, 320, 240, -64}, Case{1, 1, 800, 600, 32}}) {
    PictureView v;
    v.Fit(c.w, c.h, c.window_w, c.window_h);
    EXPECT_EQ(v.Scale(), c.scale) << c.w << "x" << c.h << " in " << c.window_w;
    if (c.scale == -64) continue;  // the largest shrink: as much as it can
    // The corners in the window, the margins left and right equal within one pixel.
    const long long left = v.WindowX(0), right = c.window_w - v.WindowX(c.w - 1) - v.zoom;
    const long long top = v.WindowY(0), bottom = c.window_h - v.WindowY(c.h - 1) - v.zoom;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(std::llabs(left - right), 1 + v.shrink) << c.w;
    EXPECT_LE(std::llabs(top - bottom), 1 + v.shrink) << c.h;
  }
}

TEST(PictureView, CenterOnPutsThePixelInTheMiddle) {
  PictureView v;
  v.SetScale(8);
  v.CenterOn(1000, 500, 800, 600);
  EXPECT_EQ(v.PictureX(400), 1000);
  EXPECT_EQ(v.PictureY(300), 500);
}

TEST(RateMeter, TheRateOverTheLastSecond) {
  RateMeter m;
  EXPECT_EQ(m.Rate(), 0);
  // 1,000 a second for three seconds, then 10,000 a second: after a second at the new rate,
  // only the new rate counts.
  double gens = 0;
  Clock::time_point t = kStart;
  for (int i = 0; i < 180; ++i, t += std::chrono::microseconds(16'667)) {
    m.Add(t, gens);
    gens += 1000.0 / 60;
  }
  EXPECT_NEAR(m.Rate(), 1000, 20);
  for (int i = 0; i < 70; ++i, t += std::chrono::microseconds(16'667)) {
    m.Add(t, gens);
    gens += 10000.0 / 60;
  }
  EXPECT_NEAR(m.Rate(), 10000, 200);
  m.Clear();
  EXPECT_EQ(m.Rate(), 0);
}

ColonyRecord AntsAt(const std::vector<std::pair<int, int>>& places) {
  ColonyRecord r;
  r.NumAnts = static_cast<std::int16_t>(places.size());
  r.AntX.assign(1, 0);
  r.AntY.assign(1, 0);
  for (const auto& [x, y] : places) {
    r.AntX.push_back(static_cast<std::int16_t>(x));
    r.AntY.push_back(static_cast<std::int16_t>(y));
  }
  return r;
}

// A click takes the ant whose square is nearest, within a few window pixels of it or three of
// its squares where they are larger; beyond that, none.
TEST(AntPick, AClickTakesTheNearestAntWithinReach) {
  const ColonyRecord r = AntsAt({{10, 10}, {20, 10}});
  PictureView at8;
  at8.SetScale(8);  // ant 1's square is window pixels 80..87 each way, ant 2's 160..167 across
  PictureView shrunk;
  shrunk.SetScale(-2);  // ant 1 in window pixel (5, 5)
  const struct {
    const char* name;
    PictureView view;
    int x, y, ant;
  } cases[] = {
      {"inside the square", at8, 83, 87, 1},
      {"2.5 squares beside it", at8, 100, 84, 1},
      {"nearer the second", at8, 140, 84, 2},
      {"four squares above", at8, 84, 80 - 33, 0},
      {"one pixel a pixel, 11 away", PictureView{}, 10, 21, 1},
      {"one pixel a pixel, 13 away", PictureView{}, 10, 23, 0},
      {"shrunk, beside its block", shrunk, 2, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AntNear(r, c.view, c.x, c.y), c.ant);
  }
}

// n goes round the ants that stand in the picture, passing over those in the rows beyond it.
TEST(AntPick, NextGoesRoundTheAntsInThePicture) {
  const ColonyRecord r = AntsAt({{5, 5}, {-3, 2}, {60, 20}, {10, 49}, {10, 50}});
  EXPECT_EQ(NextAntInPicture(r, 0, 50, 50), 1);
  EXPECT_EQ(NextAntInPicture(r, 1, 50, 50), 4);
  EXPECT_EQ(NextAntInPicture(r, 4, 50, 50), 1);
  EXPECT_EQ(NextAntInPicture(r, 9, 50, 50), 1) << "a number past the count (a restart)";
  EXPECT_EQ(NextAntInPicture(r, 1, 5, 5), 0) << "none in the picture";
  EXPECT_EQ(NextAntInPicture(AntsAt({}), 0, 50, 50), 0);
}

// A screensaver's colony fills its window: given the screen chosen for the window, zorlan's
// own start-up sets its bounds on the window's last column and row, and the ants paint there.
TEST(ScreenForBounds, TheColonyReachesTheWindowsLastColumnAndRow) {
  for (const ScreenSize area : {ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{333, 17},
                                ScreenSize{2, 2}, ScreenSize{16384, 90}, ScreenSize{90, 16384}}) {
    SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
    const ScreenSize screen = ScreenForBounds(area);
    testing::Program p("15", screen, area);
    p.form.Form_Load();
    EXPECT_EQ(p.form.Record().MaxX, area.width - 1);
    EXPECT_EQ(p.form.Record().MaxY, area.height - 1);
  }
  // No 16-bit screen has bounds that far: the area itself, as before.
  EXPECT_EQ(ScreenForBounds({32767, 100}).width, 32767);
}

TEST(WatchTitle, CountAntsRateAndState) {
  EXPECT_EQ(WatchTitle(12345, 15, 998.4, 1000, false, "paused"),
            "Zorlan watch - Gens=12,345 - Ants=15 - 998 gens/s of 1,000 - paused");
  EXPECT_EQ(WatchTitle(0, 32767, 9210, 2, true, "running"),
            "Zorlan watch - Gens=0 - Ants=32,767 - 9,210 gens/s unpaced - running");
  EXPECT_EQ(AntCount(1), "1 ant");
  EXPECT_EQ(AntCount(0), "0 ants");
  EXPECT_EQ(AntCount(1000), "1,000 ants");
}

// The viewer in xscreensaver's list: first, once, with everything else of the user's file kept;
// where the user has no list, xscreensaver's own goes in with it, so its screensavers stay.
TEST(Xscreensaver, TheViewerIsListedOnceAndNothingElseChanges) {
  const std::string stock =
      "*mode:\t\trandom\n"
      "*programs:\t\t\t\t\t\\\n"
      "\t\t\t\tmaze -root\t\t\t\\n\\\n"
      "- GL: \t\t\tsuperquadrics -root\t\\n\\\n"
      "\t\t\t\tqix -root\t\t\t\\n\n"
      "\n"
      "*lock:\tFalse\n";
  const std::string command = "/usr/bin/zorlan-watch --root";
  std::string why;
  // No file: a new one with the stock list, the viewer first, and no other setting.
  const auto made = ListInXscreensaver(std::nullopt, stock, "zorlan-watch", command, &why);
  ASSERT_TRUE(made) << why;
  EXPECT_TRUE(made->changed);
  EXPECT_EQ(made->text,
            "programs:\t\t\t\t\t\\\n"
            "\t\t\t \"Zorlan\"  /usr/bin/zorlan-watch --root\t\t\t    \\n\\\n"
            "\t\t\t\tmaze -root\t\t\t\\n\\\n"
            "- GL: \t\t\tsuperquadrics -root\t\\n\\\n"
            "\t\t\t\tqix -root\t\t\t\\n\n");
  // Again: nothing changes.
  const auto again = ListInXscreensaver(made->text, stock, "zorlan-watch", command, &why);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->changed);
  EXPECT_EQ(again->text, made->text);
  // A file of the user's with settings and a list: the viewer goes first in the list, every
  // other line stays.
  const std::string users =
      "timeout:\t0:05:00\n"
      "programs:\t\\\n"
      "\t\tmaze -root\t\\n\\\n"
      "\t\tqix -root\t\\n\n"
      "lock:\tTrue\n";
  const auto added = ListInXscreensaver(users, std::nullopt, "zorlan-watch", command, &why);
  ASSERT_TRUE(added) << why;
  EXPECT_EQ(added->text,
            "timeout:\t0:05:00\n"
            "programs:\t\\\n"
            "\t\t\t \"Zorlan\"  /usr/bin/zorlan-watch --root\t\t\t    \\n\\\n"
            "\t\tmaze -root\t\\n\\\n"
            "\t\tqix -root\t\\n\n"
            "lock:\tTrue\n");
  // Settings but no list, and no xscreensaver to take the stock list from: refused.
  EXPECT_FALSE(ListInXscreensaver(std::string("lock:\tTrue\n"), std::nullopt, "zorlan-watch",
                                  command, &why));
  EXPECT_NE(why.find("is xscreensaver installed?"), std::string::npos) << why;
  // Settings but no list: the stock list after them.
  const auto appended =
      ListInXscreensaver(std::string("lock:\tTrue\n"), stock, "zorlan-watch", command, &why);
  ASSERT_TRUE(appended);
  EXPECT_EQ(appended->text.rfind("lock:\tTrue\n\nprograms:", 0), 0u) << appended->text;
}

// Against every colour a pixel can hold, the program's and the family's, the outline stands out
// at least 3:1 by the web's contrast rule (yellow, lime and cyan once had white at 1.1-1.8).
TEST(OverlayText, OutlineStandsOutFromEveryColour) {
  const auto luminance = [](std::uint32_t c) {
    const auto linear = [](std::uint32_t v) {
      const double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c >> 16 & 0xFF) + 0.7152 * linear(c >> 8 & 0xFF) +
           0.0722 * linear(c & 0xFF);
  };
  std::vector<std::uint32_t> colours;
  for (int k = 0; k < 16; ++k) {
    colours.push_back(static_cast<std::uint32_t>(kPalette[k]));
    colours.push_back(static_cast<std::uint32_t>(RuleColor(k)));
  }
  for (const std::uint32_t under : colours) {
    const double a = luminance(under), b = luminance(OutlineAbout(under));
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << std::hex << under;
  }
}

TEST(OverlayText, DrawsInsideItsBoxAndNeverOutsideTheFrame) {
  const std::vector<std::string> lines = {"Aa?", "\x01~"};
  const TextBox box = MeasureText(lines);
  ASSERT_GT(box.width, 0);
  constexpr int kW = 64, kH = 48;
  // Whole, then half off each edge and far off: only the frame's own pixels are written (the
  // sanitizers see any other), and what is drawn lies within the box.
  for (const auto& [x, y] : {std::pair{2, 3}, std::pair{-20, -10}, std::pair{50, 40},
                             std::pair{-100000, 5}, std::pair{5, 100000}}) {
    std::vector<std::uint32_t> frame(kW * kH, 0x808080);
    DrawText(frame.data(), kW, kH, x, y, lines);
    int white = 0;
    for (int py = 0; py < kH; ++py) {
      for (int px = 0; px < kW; ++px) {
        const std::uint32_t c = frame[static_cast<std::size_t>(py * kW + px)];
        const bool inside = px >= x && px < x + box.width && py >= y && py < y + box.height;
        if (!inside) {
          EXPECT_EQ(c, 0x808080u) << px << "," << py;
        }
        white += c == 0xFFFFFF ? 1 : 0;
      }
    }
    if (x == 2) {
      EXPECT_GT(white, 20) << "the text shows";
    }
  }
}

TEST(WatchSettings, RoundTripAndDamage) {
  WatchSettings s;
  s.rate = 65536;
  s.unpaced = true;
  s.zoom = -8;
  s.outlines = false;
  s.info = true;
  std::string why;
  for (const char* rule : {"", "random", "llrr", "{{{1,2,0},{0,8,0}}}"}) {
    s.rule = rule;
    const auto back = ParseSettings(FormatSettings(s), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(FormatSettings(*back), FormatSettings(s));
  }
  EXPECT_TRUE(ParseSettings("", &why)) << "an empty file: the defaults";
  for (const char* damaged : {"rate=0\n", "rate=67108865\n", "rate=fast\n", "zoom=33\n",
                              "zoom=1/3\n", "zoom=1/128\n", "info=yes\n", "colour=red\n", "rate\n",
                              "rate=1000\n\x01\x02\n", "rule=LLX\n", "rule={{{1,2,0}\n"}) {
    EXPECT_FALSE(ParseSettings(damaged, &why)) << damaged;
    EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
  }
}

// The user's small files are read only where they are regular and small: a FIFO or a link to
// a device is refused without being opened (an open would wait, a read never end), and so is a
// file larger than such a file can be. Names of any kind count as taken for a new picture.
// The settings box shows the rule kept, whatever it is: a name in any case is the gallery's
// entry, and a rule the list does not name an entry of its own, so OK keeps it.
TEST(WatchSettings, TheSaverBoxOffersTheRuleKept) {
  struct Case {
    std::string kept, word;
  };
  for (const Case& c : {Case{"", ""}, Case{"random", "random"}, Case{"gallery", "gallery"},
                        Case{"LANGTON", "langton"}, Case{"RRLL", "RRLL"},
                        Case{"{{{1,2,0},{0,8,0}}}", "{{{1,2,0},{0,8,0}}}"}}) {
    const RuleChoices choices = SaverRuleChoices(c.kept);
    ASSERT_EQ(choices.labels.size(), choices.words.size());
    EXPECT_EQ(choices.words[static_cast<std::size_t>(choices.current)], c.word) << c.kept;
  }
  EXPECT_EQ(SaverRuleChoices("").words.size(), 3 + Gallery().size()) << "no entry of its own";
}

TEST(WatchSettings, SmallFilesAreReadOnlyWhereTheyAreSmallRegularFiles) {
  const std::string dir = std::string(ZORLAN_TEST_OUT) + "/small_files";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/folder");
  auto write = [&](const std::string& name, const std::string& text) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  };
  write("small", "rate=5000\n");
  write("large", std::string(17, 'x'));
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir + "/zero").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (dir + "/dangling").c_str()), 0);
  struct Case {
    const char* name;
    SmallFile want;
  };
  for (const Case& c : {Case{"small", SmallFile::kRead}, Case{"missing", SmallFile::kAbsent},
                        Case{"large", SmallFile::kRefused}, Case{"fifo", SmallFile::kRefused},
                        Case{"zero", SmallFile::kRefused}, Case{"folder", SmallFile::kRefused}}) {
    std::string text, why;
    EXPECT_EQ(ReadSmallFile(dir + "/" + c.name, &text, &why, 16), c.want) << c.name;
    EXPECT_EQ(why.empty(), c.want != SmallFile::kRefused) << c.name << ": " << why;
    if (c.want == SmallFile::kRead) {
      EXPECT_EQ(text, "rate=5000\n");
    }
  }
  for (const char* name : {"small", "fifo", "zero", "dangling", "folder"})
    EXPECT_TRUE(NameTaken(dir + "/" + name)) << name;
  EXPECT_FALSE(NameTaken(dir + "/missing"));
}

TEST(WatchSettings, PicturesFolderIsReadNeverRun) {
  struct Case {
    const char* text;
    const char* home;
    const char* folder;
  };
  for (const Case& c : {
           Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/a", "/home/a/Pictures"},
           Case{"# c\nXDG_DESKTOP_DIR=\"$HOME/D\"\nXDG_PICTURES_DIR=\"/srv/p\"\n", "/h", "/srv/p"},
           Case{"XDG_PICTURES_DIR=\"$(touch /tmp/x)\"\n", "/h", ""},
           Case{"XDG_PICTURES_DIR=\"$HOMEX/p\"\n", "/h", ""},
           Case{"XDG_PICTURES_DIR=relative\n", "/h", ""},
           Case{"XDG_PICTURES_DIR=\"$HOME/P\"\n", "", ""},
           Case{"", "/h", ""},
       }) {
    EXPECT_EQ(PicturesFolderIn(c.text, c.home), c.folder) << c.text;
  }
}

TEST(ShellQuote, OneWordWhateverTheText) {
  EXPECT_EQ(ShellQuote("15"), "'15'");
  EXPECT_EQ(ShellQuote("it's $x"), "'it'\\''s $x'");
  EXPECT_EQ(ShellQuote(""), "''");
}

}  // namespace
}  // namespace zorlan
