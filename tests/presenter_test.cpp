// What the window shows of a picture, on SDL's offscreen driver: every view (one pixel a pixel,
// zoomed, shrunk, panned) shows the picture's pixels where it covers the window and the grey
// beside it, after the picture, the view or an overlay changed, however little of the window
// each copy sends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/canvas.h"
#include "core/picture/dirty_rects.h"
#include "sdl_host/decisions/picture_view.h"
#include "sdl_host/decisions/shrunk_picture.h"
#include "sdl_host/presenter.h"

namespace zorlan {
namespace {

constexpr std::uint32_t kGrey = 0x181818;
constexpr int kWindowW = 96, kWindowH = 64;

// What a window pixel must show: the picture's pixel under it (shrunk, the largest colour value
// of its block, so that any lit pixel shows), or the grey beside the picture.
std::uint32_t Expected(const Canvas& c, const PictureView& v, int wx, int wy) {
  const int px = v.PictureX(wx), py = v.PictureY(wy);
  const Surface& s = c.surface();
  if (px < 0 || py < 0 || px >= s.width() || py >= s.height()) return kGrey;
  Color most = 0;
  for (int y = py; y < std::min(py + v.shrink, s.height()); ++y) {
    for (int x = px; x < std::min(px + v.shrink, s.width()); ++x)
      most = std::max(most, c.ReadPixel(x, y));
  }
  return static_cast<std::uint32_t>(most);
}

class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window's plain surface, as on a display without the program's own: no renderer,
    // which would load the system's GL libraries (and their leaks) for nothing. Started once.
    static const bool started = [] {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    ASSERT_TRUE(started) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, kWindowW, kWindowH, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    presenter_ = std::make_unique<Presenter>(window_, 60);
    // A picture smaller than the window, with a few lit pixels and its corners marked.
    picture_.ResizeArea(40, 30);
    for (int i = 0; i < 60; ++i)
      picture_.SetPixel((i * 37) % 40, (i * 11) % 30, Color{0x00FF00 + i});
    picture_.SetPixel(0, 0, Color{0xFF0000});
    picture_.SetPixel(39, 29, Color{0x0000FF});
    presenter_->SetPicture(&picture_);
    presenter_->SetVisible(true);
  }
  void TearDown() override {
    presenter_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  // One copy, as the frame clock would make it.
  void Copy() {
    now_ += std::chrono::seconds(1);
    presenter_->Tick(now_);
  }

  // The window's pixels that differ from what they must show, as "(x,y) shows S, not E".
  std::string Wrong(const PictureView& v) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    std::string wrong;
    int count = 0;
    for (int y = 0; y < kWindowH; ++y) {
      for (int x = 0; x < kWindowW; ++x) {
        std::uint32_t shown = 0;
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Uint8 r = 0, g = 0, b = 0;
        std::memcpy(&shown, p, 4);
        SDL_GetRGB(shown, s->format, &r, &g, &b);
        const std::uint32_t seen = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        const std::uint32_t want = Expected(picture_, v, x, y);
        if (seen != want && ++count <= 3) {
          char line[80];
          std::snprintf(line, sizeof line, "(%d,%d) shows %06x, not %06x; ", x, y, seen, want);
          wrong += line;
        }
      }
    }
    if (count == 0) return "";
    return std::to_string(count).append(" wrong: ").append(wrong);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  Canvas picture_;
  Presenter::Clock::time_point now_{};
};

PictureView View(int scale, long long ox, long long oy) {
  PictureView v;
  v.SetScale(scale);
  v.ox = ox;
  v.oy = oy;
  return v;
}

// Halved, each cell is the largest colour value of the four under it, for colours on either
// side of every step of their bits (a row long enough for the four-at-a-time loop and its tail).
TEST(ShrunkPicture, EachCellIsTheLargestColourUnderIt) {
  const Color pairs[][2] = {{0x000000, 0x000001}, {0x7FFFFF, 0x800000}, {0xFFFFFF, 0x000001},
                            {0x000080, 0x008000}, {0x800000, 0x7FFFFF}, {0xFFFFFE, 0xFFFFFF},
                            {0x000000, 0x000000}, {0x0000FF, 0xFF0000}, {0x123456, 0x123455}};
  Surface s;
  s.ResizeArea(2 * 9 + 1, 2, 0);
  for (int i = 0; i < 9; ++i) {
    s.Write(2 * i, i % 2, pairs[i][0]);
    s.Write(2 * i + 1, 1 - i % 2, pairs[i][1]);
  }
  s.Write(18, 1, 0x0000FE);  // the last cell, one column wide
  ShrunkPicture shrunk;
  shrunk.Build(s, 1);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(shrunk.At(1, i, 0), std::max(pairs[i][0], pairs[i][1])) << i;
  EXPECT_EQ(shrunk.At(1, 9, 0), 0x0000FE);
}

// From one view to the next, the picture changing between copies: a view that covers less of
// the window than the last must not leave the last one's pixels beside the picture.
TEST_F(PresenterTest, EveryViewShowsThePictureAndGreyBesideIt) {
  const struct {
    const char* name;
    PictureView view;
  } views[] = {
      {"one pixel a pixel", PictureView{}},
      {"zoom 3", View(3, 0, 0)},
      {"zoom 2, panned past the corner", View(2, -10, -7)},
      {"one pixel a pixel again", PictureView{}},
      {"1/2, panned", View(-2, -30, -20)},
      {"1/4", View(-4, 0, 0)},
      {"1/16", View(-16, 0, 0)},
      {"1/64, panned", View(-64, -2, -1)},
      {"1/8", View(-8, 0, 0)},
      {"zoom 4, far out", View(4, 150, 100)},
      {"one pixel a pixel, panned", View(1, -5, -3)},
  };
  int step = 0;
  for (const auto& c : views) {
    SCOPED_TRACE(c.name);
    presenter_->SetView(c.view);
    Copy();
    EXPECT_EQ(Wrong(c.view), "");
    // The picture changes: the next copy shows it, and nothing else moves.
    picture_.SetPixel(step % 40, (step * 7) % 30, Color{0xFFFFFF});
    picture_.SetPixel(39 - step, 29, Color{0});
    ++step;
    Copy();
    EXPECT_EQ(Wrong(c.view), "");
  }
}

// The picture's area shrinks under the same view (the screen made smaller): where it was is
// grey at the next copy.
TEST_F(PresenterTest, APictureThatShrinksLeavesGreyWhereItWas) {
  for (const PictureView& v : {View(2, 0, 0), PictureView{}, View(-2, 0, 0)}) {
    SCOPED_TRACE(v.Scale());
    picture_.ResizeArea(40, 30);
    presenter_->SetView(v);
    Copy();
    picture_.ResizeArea(24, 18);
    Copy();
    EXPECT_EQ(Wrong(v), "");
  }
}

// An overlay draws over picture and grey alike; where it no longer draws, both come back.
TEST_F(PresenterTest, WhatAnOverlayCoveredComesBackWhenItGoes) {
  for (const PictureView& v : {View(-2, -20, -10), View(2, 0, 0), PictureView{}}) {
    SCOPED_TRACE(v.Scale());
    presenter_->SetView(v);
    std::vector<PixelRect> boxes = {{5, 5, 60, 10}, {0, 50, 96, 20}};
    presenter_->SetOverlay([&](std::uint32_t* frame, int w, int h, const PictureView&) {
      for (const PixelRect& r : boxes) {
        for (int y = r.y; y < std::min(r.y + r.h, h); ++y) {
          for (int x = r.x; x < std::min(r.x + r.w, w); ++x)
            frame[y * w + x] = 0xABCDEF;
        }
      }
      return boxes;
    });
    Copy();
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[60 * s->pitch / 4 + 90], s->format, &r, &g,
               &b);
    EXPECT_EQ((r << 16) | (g << 8) | b, 0xABCDEF);
    // The box at the bottom goes, the other stays a copy longer, then the overlay goes.
    boxes.pop_back();
    Copy();
    boxes.clear();
    Copy();
    EXPECT_EQ(Wrong(v), "");
    presenter_->SetOverlay(nullptr);
    presenter_->RedrawSoon();
    Copy();
    EXPECT_EQ(Wrong(v), "");
  }
}

}  // namespace
}  // namespace zorlan
