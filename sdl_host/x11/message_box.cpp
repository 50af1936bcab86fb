// Message boxes on X: the box process (posix/box_process.h) shows a GTK message dialog, or SDL's
// box where GTK cannot open, and reports through its exit status whether it was answered. The
// owner waits for it while its own window goes on.
#include "sdl_host/message_box.h"

#include "core/runtime/box_text.h"
#include "sdl_host/posix/box_process.h"
#include "sdl_host/x11/gtk_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string_view>

namespace zorlan {

namespace {

// The desktop's own box (GTK), or SDL's simpler one.
enum class BoxKind { kDesktop = 0, kSimple = 1 };

// The box's style, the columns that fit the screen, the owner window and the kind on the first
// line, the title on the second, the text after.
std::string BoxInput(BoxKind kind, MessageStyle style, int columns, unsigned long owner_window,
                     const std::string& title, const std::string& text) {
  std::string input = std::to_string(static_cast<int>(style)) + " " + std::to_string(columns);
  input.append(" ").append(std::to_string(owner_window));
  input.append(" ").append(std::to_string(static_cast<int>(kind))).append("\n");
  input.append(title).append("\n").append(text);
  return input;
}

}  // namespace

int RunBoxProcess() {
  EndBoxGroupOnTerm();
  std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const std::size_t first = input.find('\n');
  const std::size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
  if (second == std::string::npos) return 2;
  int style = 0, columns = 0, kind = 0;
  unsigned long owner_window = 0;
  if (std::sscanf(input.substr(0, first).c_str(), "%d %d %lu %d", &style, &columns, &owner_window,
                  &kind) != 4)
    return 2;
  const bool error = style == static_cast<int>(MessageStyle::kCritical);
  const std::string title = input.substr(first + 1, second - first - 1);
  const std::string text = input.substr(second + 1);
  if (kind == static_cast<int>(BoxKind::kDesktop) && ShowGtkBox(error, title, text, owner_window))
    return BoxProcess::kShown;
  // Where GTK cannot open: SDL's own box, which does not wrap, so the text comes wrapped to
  // the columns that fit the screen.
  const std::string wrapped = WrapForBox(text, static_cast<std::size_t>(columns));
  SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonOk,
      "OK"};
  SDL_MessageBoxData data{};
  data.flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  data.title = title.c_str();
  data.message = wrapped.c_str();
  data.numbuttons = 1;
  data.buttons = &ok;
  int button = kButtonOk;
  return SDL_ShowMessageBox(&data, &button) == 0 ? BoxProcess::kShown : 2;
}

void ShowMessageBox(MessageStyle style, std::string_view title, std::string_view text,
                    int screen_width, unsigned long owner_window,
                    const std::function<void()>& while_waiting) {
  // Lines as long as a box on this screen can show, about 7 pixels a character with margins
  // (GTK's box wraps by itself; SDL's and standard error do not).
  const int columns = std::max(20, (screen_width - 80) / 7);
  const std::string plain = WrapForBox(text, std::string::npos);
  const std::string title_text(title);
  // The box is a process of its own, so that the program keeps answering its window while the
  // box is up: a close request then ends the program at once (the box goes with it).
  BoxProcess box;
  bool answered = false, died = false;
  // The desktop's box first; where its process dies (GTK aborts on a broken icon theme, say),
  // SDL's simpler one.
  for (const BoxKind kind : {BoxKind::kDesktop, BoxKind::kSimple}) {
    if (!box.Start(BoxInput(kind, style, columns, owner_window, title_text, plain))) break;
    while (!box.Finished(&answered, &died)) {
      while_waiting();
      SDL_Delay(10);
    }
    if (!died) break;
  }
  if (!answered) PrintBox(title, text, static_cast<std::size_t>(columns));
}

ChoiceBox ScreensaverSettingsBox() {
  return nullptr;
}

void ShowWhereNoConsole(std::string_view, std::string_view) {}

}  // namespace zorlan
