// Message boxes on Windows: the system's own (MessageBoxW), the information or the critical
// icon as the program's style says, owned by the program's window.
#include "sdl_host/message_box.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/runtime/box_text.h"
#include "platform/win32/wide_text.h"

namespace zorlan {

namespace {}  // namespace

bool IsBoxProcess(int, char**) {
  return false;
}

int RunBoxProcess() {
  return 1;
}

void ShowMessageBox(MessageStyle style, std::string_view title, std::string_view text, int,
                    unsigned long owner_window, const std::function<void()>&) {
  // The system's box wraps its lines by itself and keeps the owner's window painted (it runs
  // the window's messages while it is up); the owner cannot be closed meanwhile.
  const std::string plain = WrapForBox(text, std::string::npos);
  std::wstring body;
  for (const wchar_t c : WideText(plain)) {
    if (c == L'\n') body += L'\r';
    body += c;
  }
  const UINT icon = style == MessageStyle::kCritical ? MB_ICONERROR : MB_ICONINFORMATION;
  HWND owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner_window));
  if (MessageBoxW(owner, body.c_str(), WideText(title).c_str(), MB_OK | icon | MB_SETFOREGROUND) ==
      0) {
    PrintBox(title, text, 79);
  }
}

namespace {

// A dialog's template in memory: words, each item on a four-byte boundary.
class DialogTemplate {
 public:
  void Words(std::initializer_list<WORD> words) { words_.insert(words_.end(), words); }
  void Long(DWORD v) { Words({LOWORD(v), HIWORD(v)}); }
  void Text(const std::wstring& text) {
    for (const wchar_t c : text)
      words_.push_back(static_cast<WORD>(c));
    words_.push_back(0);
  }
  void Align() {
    if (words_.size() % 2 != 0) words_.push_back(0);
  }
  // An item of a predefined class (0x80 button, 0x82 static, 0x83 list box), in dialog units.
  void Item(DWORD style, short x, short y, short w, short h, WORD id, WORD kind,
            const std::wstring& text) {
    Align();
    Long(style | WS_CHILD | WS_VISIBLE);
    Long(0);
    Words({static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(w), static_cast<WORD>(h),
           id, 0xFFFF, kind});
    Text(text);
    Words({0});
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

constexpr WORD kList = 100;

struct ChoiceState {
  const std::vector<std::string>* choices;
  int current;
};

INT_PTR CALLBACK ChoiceProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* state = reinterpret_cast<const ChoiceState*>(l);
      HWND list = GetDlgItem(dialog, kList);
      for (const std::string& choice : *state->choices)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(choice).c_str()));
      SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state->current), 0);
      SetFocus(list);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(w);
      if (id == IDOK || (id == kList && HIWORD(w) == LBN_DBLCLK)) {
        const LRESULT at = SendMessageW(GetDlgItem(dialog, kList), LB_GETCURSEL, 0, 0);
        EndDialog(dialog, at == LB_ERR ? 0 : at + 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

std::optional<int> ShowChoiceBox(std::string_view title, std::string_view text,
                                 const std::vector<std::string>& choices, int current) {
  DialogTemplate t;
  constexpr short kWidth = 300, kHeight = 200;
  t.Long(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.Long(0);
  t.Words({4, 0, 0, kWidth, kHeight, 0, 0});  // four items, no menu, the standard class
  t.Text(WideText(title));
  t.Words({8});
  t.Text(L"MS Shell Dlg");
  t.Item(SS_LEFT, 7, 7, kWidth - 14, 24, 0xFFFF, 0x0082, WideText(text));
  t.Item(LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 34, kWidth - 14, kHeight - 62, kList,
         0x0083, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - 118, kHeight - 21, 54, 14, IDOK, 0x0080, L"OK");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, kWidth - 61, kHeight - 21, 54, 14, IDCANCEL, 0x0080,
         L"Cancel");
  ChoiceState state{&choices, current};
  const INT_PTR chosen = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), nullptr,
                                                 ChoiceProc, reinterpret_cast<LPARAM>(&state));
  if (chosen <= 0) return std::nullopt;
  return static_cast<int>(chosen - 1);
}

}  // namespace

ChoiceBox ScreensaverSettingsBox() {
  return ShowChoiceBox;
}

void ShowWhereNoConsole(std::string_view title, std::string_view line) {
  ShowMessageBox(MessageStyle::kCritical, title, line, 800, 0, [] {});
}

}  // namespace zorlan
