// Start-up: window settings, bounds from the screen size, the ant count from the command line.
#include <string>

#include "core/program/bounds.h"
#include "core/program/form1.h"

namespace zorlan {

namespace {
constexpr std::string_view kContact =
    "Zorlan version " ZORLAN_VERSION_TEXT
    " by Quillan. Report problems on the project's issue tracker.";
}

void Form1::Form_Load() {
  Form_Resize();
  picture.SetRetainedDrawing(false);
  win.SetPixelUnits();
  win.SetMaximized();
  rec.BackgroundColor = PaletteColor(0);
  picture.SetBackgroundColor(rec.BackgroundColor);
  rec.ContactText = kContact;
  rec.DefaultAnts = 15;
  rec.StepSize = 1;
  rec.MinX = 0;
  const ScreenSize screen = win.ScreenSizePixels();
  rec.ScreenWidth = CheckedToInt16(screen.width, "the screen width");
  const double w = rec.ScreenWidth;
  rec.MaxX = CheckedToInt16(BoundOf(w, kRightMargin), "the right bound");
  rec.MinY = 0;
  rec.ScreenHeight = CheckedToInt16(screen.height, "the screen height");
  const double h = rec.ScreenHeight;
  rec.MaxY = CheckedToInt16(BoundOf(h, kBottomMargin), "the bottom bound");
  if (ArgumentText() == "/?") {
    ShowHelp();
    QuitProgram();
  }
  picture.SetFillColor(rec.BackgroundColor);
  picture.SetFillStyleSolid();
  rec.CircleColor = PaletteColor(8);
  const std::string& args = ArgumentText();
  rec.NumAnts = IsNumberText(args) ? TextToInt16(args, "the ant count") : rec.DefaultAnts;
  if (rec.NumAnts < 0) {
    throw RunTimeError("the ant count " + std::to_string(rec.NumAnts) + " is negative: give 0 to " +
                       std::to_string(kMostAnts) + " ants");
  }
  const std::size_t slots = static_cast<std::size_t>(rec.NumAnts) + 1;
  rec.AntX.assign(slots, 0);
  rec.AntY.assign(slots, 0);
  rec.AntColor.assign(slots, 0);
  rec.AntDir.assign(slots, Heading::kNone);
  engine_.Forget();
  // The bounds come from the screen, so on a desktop they reach past the drawing area into
  // the rows a title bar and a panel take. The ants remember those pixels as they do any
  // other; no window shows them.
  picture.Cover(rec.MaxX + 1, rec.MaxY + 1);
  if (mode() == Mode::kCircleRetained) picture.SetRetainedDrawing(true);
  win.ArmTimer(1, true);
}

void Form1::Form_Resize() {
  const ScreenSize area = win.DrawingAreaSize();
  if (area.width != picture.surface().width() || area.height != picture.surface().height())
    picture.ResizeArea(area.width, area.height);
}

}  // namespace zorlan
