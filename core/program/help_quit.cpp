// The help box and the two ways the program ends on purpose.
#include <string>

#include "core/program/form1.h"

namespace zorlan {

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kNotice = "Zorlan - ant cellular automata on your screen.";
}  // namespace

void Form1::ShowHelp() {
  std::string& h = rec.HelpText;
  h = std::string(kNotice) + std::string(kCrLf) + rec.ContactText + std::string(kCrLf) +
      std::string(kCrLf);
  h += "Based on a description of Ant Cellular Automata";
  h += " published in Scientific American, July 1994.";
  h += "  Modes are activated by parming ";
  h += "in the specified number of Ants on the command line.  ";
  h += "e.g.  ZORLAN.EXE ";
  h += "\"n\"";
  h += kCrLf;
  h += kCrLf;
  h += "Default number of Ants: " + std::to_string(rec.DefaultAnts) + std::string(kCrLf);
  h += "Current Screen Res: " + std::to_string(rec.ScreenWidth) + "x" +
       std::to_string(rec.ScreenHeight) + std::string(kCrLf) + std::string(kCrLf);
  h += "- 14 ANTS:  Benchmark Mode.  Ants start with same position ";
  h += "and direction each time. ";
  h += "After 10K cycles, elapsed wall-time in seconds is ";
  h += "displayed.  Circle Mode is active. ";
  h += kCrLf;
  h += "NT Use: START /REALTIME ZORLAN.EXE 14";
  h += kCrLf;
  h += kCrLf;
  h += "- 15 ANTS:  Circle Mode.  A centered circle acts as if filled ";
  h += "with fluid.  The Ants float ";
  h += "through the circle to the other edge.  If two ";
  h += "Ants collide in the circle they may get stuck until ";
  h += "another Ant knocks them out.";
  h += kCrLf;
  h += kCrLf;
  h += "- 16 ANTS:  Autoredraw on, refreshing screen after minimize.  ";
  h += "Default is off which runs faster.";
  h += kCrLf;
  h += kCrLf;
  h += "- ANY OTHER # OF ANTS: ";
  h += "No Benchmark or Circle.  # of Ants is only limited ";
  h += "by CPU and Memory.  Random ";
  h += "position, direction and color each execution.";
  rec.MsgResult = win.ShowMessage(h, "HELP SCREEN - Zorlan V1.0d", MessageStyle::kInformation);
}

void Form1::QuitProgram() {
  win.UnloadWindow();
  win.EndProgram();
}

void Form1::Form_Unload(std::int16_t& /*cancel*/) {
  // The close always goes ahead: the cancel flag is never set.
  win.UnloadWindow();
  win.EndProgram();
}

}  // namespace zorlan
