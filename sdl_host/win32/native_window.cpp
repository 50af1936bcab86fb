// The window system under SDL on Windows: the window's own styles (no maximize button, no
// resize handles, no moving), its placement, the work area, and the messages that ask the
// program to end with the session.
#include "sdl_host/native_window.h"
#include "sdl_host/surroundings.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace zorlan {

namespace {

HWND HwndOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

// SDL's own window procedure, which ours passes everything else on to.
WNDPROC g_sdl_procedure = nullptr;

// A maximized window that nobody can move or restore to a smaller size: the system menu's Move
// and Size, a drag on the title (which Windows turns into a move, or a restore), a double
// click on the title. Restoring a minimized window stays, and so does closing it.
LRESULT CALLBACK KeepInPlace(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SYSCOMMAND) {
    const WPARAM command = wparam & 0xFFF0;
    if (command == SC_MOVE || command == SC_SIZE || command == SC_MAXIMIZE) return 0;
    if (command == SC_RESTORE && !IsIconic(w)) return 0;
  }
  if (message == WM_NCLBUTTONDBLCLK && wparam == HTCAPTION) return 0;
  return CallWindowProcW(g_sdl_procedure, w, message, wparam, lparam);
}

}  // namespace

bool DisplayExpected() {
  return true;
}

const char* PreferredVideoDriver() {
  return nullptr;
}

bool IsRealDisplay(const char* driver) {
  return driver != nullptr && std::strcmp(driver, "windows") == 0;
}

DisplayHold PrepareDisplay() {
  return {nullptr, [](void*) {}};
}

bool PrepareFrame(SDL_Window* window) {
  HWND w = HwndOf(window);
  if (w == nullptr) return false;
  LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  style &= ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX | WS_THICKFRAME);
  style |= WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION | WS_MAXIMIZE;
  SetWindowLongPtrW(w, GWL_STYLE, style);
  if (g_sdl_procedure == nullptr) {
    g_sdl_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepInPlace)));
  }
  SetWindowPos(w, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

bool AskMaximized(SDL_Window* window) {
  HWND w = HwndOf(window);
  if (w == nullptr) return false;
  ShowWindow(w, SW_MAXIMIZE);
  return true;
}

bool LookAtFrame(SDL_Window* window, FrameLook* look) {
  HWND w = HwndOf(window);
  if (w == nullptr) return false;
  RECT client{}, outer{};
  POINT origin{0, 0};
  if (!GetClientRect(w, &client) || !ClientToScreen(w, &origin) || !GetWindowRect(w, &outer))
    return false;
  look->x = origin.x;
  look->y = origin.y;
  look->w = client.right - client.left;
  look->h = client.bottom - client.top;
  look->left = origin.x - outer.left;
  look->top = origin.y - outer.top;
  look->right = outer.right - (origin.x + look->w);
  look->bottom = outer.bottom - (origin.y + look->h);
  look->maximized = IsZoomed(w) != 0;
  return true;
}

bool ReadWorkArea(SDL_Window* window, WorkArea* work) {
  HWND w = HwndOf(window);
  if (w == nullptr) return false;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info)) return false;
  const RECT& r = info.rcWork;
  *work = {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
           static_cast<int>(r.bottom - r.top)};
  return true;
}

bool UnmapAtOnce(SDL_Window* window) {
  HWND w = HwndOf(window);
  if (w == nullptr) return false;
  ShowWindow(w, SW_HIDE);
  return true;
}

unsigned long NativeWindowId(SDL_Window* window) {
  // Window handles are 32-bit values, also in 64-bit processes.
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(HwndOf(window)));
}

int WindowDepth(SDL_Window* window) {
  HWND w = HwndOf(window);
  if (w == nullptr) return 0;
  HDC dc = GetDC(w);
  const int bits = dc != nullptr ? GetDeviceCaps(dc, BITSPIXEL) : 0;
  if (dc != nullptr) ReleaseDC(w, dc);
  return bits;
}

unsigned long RootWindowId() {
  // The desktop is no window a program may draw on here.
  return 0;
}

bool WindowExists(unsigned long id) {
  return IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id))) != 0;
}

unsigned long DrawableIn(unsigned long id) {
  HWND parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
  RECT client{};
  if (!GetClientRect(parent, &client)) return 0;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  constexpr const wchar_t* kClass = L"ZorlanPicture";
  WNDCLASSW picture{};
  picture.lpfnWndProc = DefWindowProcW;
  picture.hInstance = instance;
  picture.lpszClassName = kClass;
  picture.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&picture);  // fails harmlessly where it is registered already
  // Disabled: clicks and keys go to the window it shows in, as they would without it.
  HWND child = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0,
                               client.right, client.bottom, parent, nullptr, instance, nullptr);
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(child));
}

bool WatchForeignWindow(SDL_Window* window) {
  return HwndOf(window) != nullptr;
}

void ConfirmConnection(SDL_Window*) {
  // A Windows program's windows and its connection to the window system do not part.
}

NativeHappening ReadNativeEvent(const SDL_SysWMmsg* msg, SDL_Window*) {
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_WINDOWS) return {};
  // Logging off and shutting down end the program as a close does.
  if (msg->msg.win.msg == WM_QUERYENDSESSION || msg->msg.win.msg == WM_ENDSESSION)
    return {NativeHappening::kEndAsked};
  return {};
}

// SDL's surface on Windows is a DIB section that GDI copies from at once: nothing to gain.
std::unique_ptr<NativeSurface> OpenNativeSurface(SDL_Window*, int, int) {
  return nullptr;
}

// The system reports a window's errors to the calls that meet them: nothing to watch.
void WatchDisplayErrors(const char*) {}

}  // namespace zorlan
