// The box process: started with the box's style, title and text on a pipe, shows a GTK message
// dialog (or SDL's box where GTK cannot open) and reports through its exit status whether it
// was answered. The owner waits for it while its own window goes on.
#include "sdl_host/message_box.h"

#include "core/runtime/box_text.h"
#include "sdl_host/x11/gtk_box.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/types.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string_view>

namespace zorlan {

namespace {

// The desktop's own box (GTK), or SDL's simpler one.
enum class BoxKind { kDesktop = 0, kSimple = 1 };

class BoxProcess {
 public:
  BoxProcess() = default;
  BoxProcess(const BoxProcess&) = delete;
  BoxProcess& operator=(const BoxProcess&) = delete;
  // A box still up when its owner goes (an error, the end of the program) goes with it.
  ~BoxProcess() { Stop(); }

  // Starts the box; false if no process could be started. The text has plain line breaks;
  // `columns` is how wide a line may be where the box does not wrap by itself;
  // `owner_window` the X window the box belongs to and stays above (0 for none).
  bool Start(BoxKind kind, MessageStyle style, int columns, unsigned long owner_window,
             const std::string& title, const std::string& text);
  // True once the box is gone; `answered` tells whether a person answered it, `died` whether
  // its process was ended by a signal (its own crash, or anyone's kill).
  bool Finished(bool* answered, bool* died);
  void Stop();

 private:
  pid_t pid_ = -1;
};

// The box process is this program started again under this name, with the box on a pipe for
// its standard input: nothing in a user's environment or command line can make `zorlan 13`
// into a box.
constexpr const char* kBoxName = "zorlan (message box)";
constexpr int kBoxShown = 10;  // the child's exit status when the box was shown and answered

// The box process ends its whole group (itself and the helper SDL forks to show the box) when
// told to: by its owner, or by the kernel when its owner dies, however that happens.
void EndBoxGroup(int) {
  kill(0, SIGKILL);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool IsBoxProcess(int argc, char** argv) {
  struct stat in {};
  return argc == 1 && std::strcmp(argv[0], kBoxName) == 0 && fstat(STDIN_FILENO, &in) == 0 &&
         S_ISFIFO(in.st_mode);
}

int RunBoxProcess() {
  signal(SIGTERM, EndBoxGroup);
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
    return kBoxShown;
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
  return SDL_ShowMessageBox(&data, &button) == 0 ? kBoxShown : 2;
}

bool BoxProcess::Start(BoxKind kind, MessageStyle style, int columns, unsigned long owner_window,
                       const std::string& title, const std::string& text) {
  Stop();
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t owner = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // A group of its own: SDL shows the box from a child of this child, and a close must end both.
    setpgid(0, 0);
    // The box goes when its owner goes, SIGKILL included.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != owner) _exit(127);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/proc/self/exe", kBoxName, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  if (pid > 0) {
    setpgid(pid, pid);
    // The child reads all of it before it shows anything, so this cannot block for long.
    WriteAll(fds[1], std::to_string(static_cast<int>(style)) + " " + std::to_string(columns) + " " +
                         std::to_string(owner_window) + " " +
                         std::to_string(static_cast<int>(kind)) + "\n" + title + "\n" + text);
  }
  close(fds[1]);
  pid_ = pid;
  return pid > 0;
}

bool BoxProcess::Finished(bool* answered, bool* died) {
  *answered = false;
  *died = false;
  if (pid_ <= 0) return true;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  pid_ = -1;
  *answered = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kBoxShown;
  *died = done > 0 && WIFSIGNALED(status);
  return true;
}

void BoxProcess::Stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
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
    if (!box.Start(kind, style, columns, owner_window, title_text, plain)) break;
    while (!box.Finished(&answered, &died)) {
      while_waiting();
      SDL_Delay(10);
    }
    if (!died) break;
  }
  if (!answered) PrintBox(title, text, static_cast<std::size_t>(columns));
}

}  // namespace zorlan
