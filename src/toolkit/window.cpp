#include "toolkit/window.h"

#include <utility>

#include "core/errors.h"
#include "toolkit/application.h"
#include "win/system_error.h"
#include "toolkit/window_text.h"

namespace kestrove::win {

// ---- Window -------------------------------------------------------------

Window::~Window() { DestroyHandle(); }

void Window::RegisterClass(const std::wstring& class_name, HBRUSH background, HICON icon) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &Window::Thunk;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = class_name.c_str();
  RegisterClassExW(&wc);  // fails harmlessly when already registered
}

void Window::CreateHandle(DWORD ex_style, const std::wstring& class_name, const std::wstring& caption,
                           DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu) {
  // hwnd_ is set by the thunk at WM_NCCREATE, before WM_CREATE arrives.
  if (!CreateWindowExW(ex_style, class_name.c_str(), caption.c_str(), style, x, y, width, height, parent, menu,
                       GetModuleHandleW(nullptr), this)) {
    const DWORD error = GetLastError();
    if (menu) DestroyMenu(menu);
    throw Exception(SystemErrorMessage(error));
  }
}

void Window::DestroyHandle() {
  if (hwnd_) DestroyWindow(hwnd_);  // WM_NCDESTROY clears hwnd_
}

LRESULT Window::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefaultProc(message, wparam, lparam);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::Thunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);

  LRESULT result = 0;
  try {
    result = self->WndProc(message, wparam, lparam);
  } catch (...) {
    try {
      App().ShowCurrentException();
    } catch (...) {  // nothing may leave the window procedure, not even this box's failure
    }
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

// ---- Form ---------------------------------------------------------------

Form::Form() { App().AddForm(this); }

Form::~Form() {
  DestroyHandle();
  App().RemoveForm(this);
}

void Form::CreateForm(const FormParams& params) {
  RegisterClass(params.class_name, GetSysColorBrush(COLOR_BTNFACE), params.icon);
  RECT frame{0, 0, params.client_width, params.client_height};
  AdjustWindowRectEx(&frame, params.style, params.menu != nullptr, params.ex_style);
  CreateHandle(params.ex_style, params.class_name, params.caption.c_str(), params.style & ~WS_VISIBLE,
               params.left, params.top, frame.right - frame.left, frame.bottom - frame.top,
               App().Handle(), params.menu);
  // A menu bar that wraps to a second line takes client height: grow by it.
  RECT client;
  GetClientRect(Handle(), &client);
  if (client.bottom < params.client_height) {
    RECT window;
    GetWindowRect(Handle(), &window);
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left,
                 window.bottom - window.top + params.client_height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

std::wstring Form::Caption() const { return WindowText(Handle()); }

void Form::SetCaption(const std::wstring& caption) { SetWindowTextW(Handle(), caption.c_str()); }

void Form::SetEnabled(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

void Form::Show() {
  HandleNeeded();
  ShowWindow(Handle(), SW_SHOW);
  BringWindowToTop(Handle());
  SetActiveWindow(Handle());
}

void Form::Hide() { ShowWindow(Handle(), SW_HIDE); }

bool Form::CloseQuery() {
  bool can_close = true;
  if (auto handler = OnCloseQuery) handler(can_close);
  return can_close;
}

void Form::Close() {
  // One question at a time: a close asked for while a box is open (from the
  // taskbar, say) only brings that box back to the front.
  if (App().BringBoxToFront()) return;
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  try {
    if (auto handler = OnClose) handler(action);
    close_failed_ = false;
  } catch (...) {
    // The first failure keeps the window open, so the user can remove its
    // cause (the main form's handler writes the settings file, which a
    // standard user may not be allowed to write). A user who cannot must still
    // be able to close it: the next close runs the handler again (so a cause
    // removed meanwhile is honoured), and if it fails again its error is
    // shown here and the close goes on.
    if (!std::exchange(close_failed_, true)) throw;
    App().ShowCurrentException();
  }
  if (action == CloseAction::None) return;
  if (App().MainForm() == this) {
    App().Terminate();
  } else {
    Hide();
  }
}

void Form::DoCreate() {
  if (!Handle()) {
    create_pending_ = true;
    return;
  }
  if (auto handler = OnCreate) handler();
}

void Form::HandleNeeded() {
  if (Handle()) return;
  CreateWnd();
  if (std::exchange(create_pending_, false)) DoCreate();
}

void Form::SetDefaultButton(int id) {
  default_id_ = id;
  default_button_ = id ? FindChild(Handle(), id) : nullptr;
  ShowAsDefault(default_button_);
}

void Form::Command(int, int, HWND) {}

bool Form::TranslateShortcut(MSG& message) {
  return shortcuts_ && TranslateAcceleratorW(Handle(), shortcuts_.get(), &message) != 0;
}

namespace {

bool IsPushButton(HWND control) {
  wchar_t name[16] = {};
  if (!control || !GetClassNameW(control, name, 16) || lstrcmpiW(name, L"Button") != 0) return false;
  const auto type = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void SetPushButtonLook(HWND button, DWORD type) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
  SendMessageW(button, BM_SETSTYLE, (style & ~BS_TYPEMASK & 0xFFFF) | type, TRUE);
}

}  // namespace

namespace {

struct ChildSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM param) {
  auto& search = *reinterpret_cast<ChildSearch*>(param);
  if (GetDlgCtrlID(child) != search.id) return TRUE;
  search.found = child;
  return FALSE;
}

}  // namespace

// Controls may sit inside containers, so every depth is searched. One
// enumeration lists each container's children at once, where walking the tree
// window by window asks the system once per window.
HWND FindChild(HWND parent, int id) {
  ChildSearch search{id, nullptr};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// As in a dialog, the push button with the focus is drawn as the default one
// and Enter presses it; otherwise the form's default button is.
void Form::ShowAsDefault(HWND button) {
  if (button == shown_default_) return;
  if (shown_default_ && IsWindow(shown_default_)) SetPushButtonLook(shown_default_, BS_PUSHBUTTON);
  shown_default_ = button;
  if (button) SetPushButtonLook(button, BS_DEFPUSHBUTTON);
}

void Form::FocusControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  // Like the dialog manager: an edit field reached by the keyboard has its
  // text selected.
  HWND focus = GetFocus();
  if (focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
    SendMessageW(focus, EM_SETSEL, 0, -1);
  }
}

void Form::Activated() {
  HWND target = last_focus_;
  if (!target || !IsWindow(target) || !IsChild(Handle(), target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
  }
  if (target) {
    SetFocus(target);
  } else {
    SetFocus(Handle());
  }
}

// The dialog manager's questions and the push buttons' focus changes: what a
// dialog's own window procedure would answer. True when the message was one.
bool Form::DialogMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  switch (message) {
    case DM_GETDEFID: {
      // The push button with the focus stands in for the default button
      // while it has it: IsDialogMessage presses this one for Enter.
      const int id = shown_default_ ? GetDlgCtrlID(shown_default_) : default_id_;
      result = id ? MAKELRESULT(id, DC_HASDEFID) : 0;
      return true;
    }
    case DM_SETDEFID:
      SetDefaultButton(static_cast<int>(wparam));
      result = TRUE;
      return true;
    case WM_NEXTDLGCTL:
      // Sent by IsDialogMessage for Tab and Shift+Tab.
      FocusControl(LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                  : GetNextDlgTabItem(Handle(), GetFocus(), wparam != 0));
      return true;
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lparam);
      if (!control || !IsPushButton(control)) return false;
      if (HIWORD(wparam) == BN_SETFOCUS) {
        ShowAsDefault(control);
        return true;
      }
      if (HIWORD(wparam) == BN_KILLFOCUS) {
        ShowAsDefault(default_button_);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void Form::ActivateMessage(WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus)) last_focus_ = focus;
    return;
  }
  if (HIWORD(wparam) == 0) Activated();  // not minimised
  if (auto handler = OnActivate) handler();
}

LRESULT Form::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (LRESULT result; DialogMessage(message, wparam, lparam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      // Windows asks whether the session may end: only the close query runs.
      return CloseQuery() ? TRUE : FALSE;
    case WM_SHOWWINDOW:
      // lparam 0: ShowWindow on this form, not the owner being restored.
      if (wparam && lparam == 0) {
        if (auto handler = OnShow) handler();
      }
      break;
    case WM_ACTIVATE:
      ActivateMessage(wparam);
      return 0;
    case WM_INITMENU:
      MenuOpening();
      return 0;
    case WM_SYSCOMMAND:
      // The main form minimises with the application window, which owns the
      // taskbar button; Windows hides the owned forms with it.
      if ((wparam & 0xFFF0) == SC_MINIMIZE && App().MainForm() == this) {
        App().Minimize();
        return 0;
      }
      break;
    case WM_COMMAND:
      // Escape: the form has no cancel button.
      if (!(LOWORD(wparam) == IDCANCEL && HIWORD(wparam) == 0)) {
        Command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      }
      return 0;
    default:
      break;
  }
  return DefaultProc(message, wparam, lparam);
}

}  // namespace kestrove::win
