#include "toolkit/application.h"

#include <algorithm>

#include "core/cp932.h"
#include "win/system_error.h"

namespace kestrove::win {

namespace {

Application* g_application = nullptr;

// Disables the thread's visible, enabled top-level windows (except one) for
// its lifetime and enables them again afterwards: what a modal box needs.
class TaskWindowsDisabled {
 public:
  explicit TaskWindowsDisabled(HWND except) : except_(except) {
    EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    for (HWND window : disabled_) EnableWindow(window, FALSE);
  }
  ~TaskWindowsDisabled() {
    for (HWND window : disabled_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM self_param) {
    auto* self = reinterpret_cast<TaskWindowsDisabled*>(self_param);
    if (window != self->except_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
      // No exception may leave the callback: when the list cannot grow, the
      // windows collected so far are the ones disabled.
      try {
        self->disabled_.push_back(window);
      } catch (...) {
        return FALSE;
      }
    }
    return TRUE;
  }

  HWND except_;
  std::vector<HWND> disabled_;
};

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsCtrlZ(const MSG& message) {
  return message.message == WM_KEYDOWN && message.wParam == 'Z' && KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) &&
         !KeyDown(VK_MENU);
}

bool EditCanUndo(HWND window) {
  wchar_t name[8] = {};
  return window && GetClassNameW(window, name, 8) && lstrcmpiW(name, L"Edit") == 0 &&
         SendMessageW(window, EM_CANUNDO, 0, 0) != 0;
}

}  // namespace

Application& App() { return *g_application; }

// The application window. Its system menu (the taskbar button's menu) closes
// the main form by the form's own close operation, also while the main form is
// disabled by another form.
class Application::HostWindow : public Window {
 public:
  HostWindow(Application& owner, const std::wstring& class_name, const wchar_t* icon_name) : owner_(owner) {
    RegisterClass(class_name, nullptr, icon_name ? LoadIconW(GetModuleHandleW(nullptr), icon_name) : nullptr);
    CreateHandle(0, class_name, L"",
                 WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                 GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr);
  }

 protected:
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0) == SC_CLOSE) {
          CloseMainForm();
          return 0;
        }
        if ((wparam & 0xFFF0) == SC_RESTORE) {
          const LRESULT result = DefaultProc(message, wparam, lparam);
          ActivateForm();
          return result;
        }
        break;
      case WM_CLOSE:
        CloseMainForm();
        return 0;
      case WM_SIZE:
        // The forms go and come back with the minimised application window
        // (Windows hides owned windows with their owner, Wine does not).
        if (wparam == SIZE_MINIMIZED) ShowOwnedPopups(Handle(), FALSE);
        if (wparam == SIZE_RESTORED) ShowOwnedPopups(Handle(), TRUE);
        break;
      case WM_ACTIVATE:
        // The application window itself takes no input: pass the activation
        // on to the form (or box) that was last active.
        if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0) {
          PostMessageW(Handle(), kActivateForm, 0, 0);
        }
        return 0;
      case kActivateForm:
        ActivateForm();
        return 0;
      default:
        break;
    }
    return DefaultProc(message, wparam, lparam);
  }

 private:
  static constexpr UINT kActivateForm = WM_APP + 1;

  void CloseMainForm() {
    if (Form* form = owner_.MainForm()) form->Close();
  }

  void ActivateForm() {
    if (GetActiveWindow() != Handle() || IsIconic(Handle())) return;
    HWND popup = GetLastActivePopup(Handle());
    if (popup == Handle() && owner_.MainForm()) popup = owner_.MainForm()->Handle();
    if (popup && popup != Handle() && IsWindowVisible(popup) && IsWindowEnabled(popup)) {
      SetActiveWindow(popup);
    }
  }

  Application& owner_;
};

Application::Application(const std::wstring& class_name, const wchar_t* icon_name) {
  g_application = this;
  window_ = std::make_unique<HostWindow>(*this, class_name, icon_name);
}

Application::~Application() {
  while (!forms_.empty()) forms_.pop_back();
  window_.reset();
  g_application = nullptr;
}

HWND Application::Handle() const { return window_->Handle(); }

void Application::SetTitle(const std::wstring& title) {
  title_ = title;
  SetWindowTextW(Handle(), title.c_str());
}

void Application::AddForm(Form* form) { live_forms_.push_back(form); }

void Application::RemoveForm(Form* form) {
  live_forms_.erase(std::remove(live_forms_.begin(), live_forms_.end(), form), live_forms_.end());
  if (main_form_ == form) main_form_ = nullptr;
}

Form* Application::FormOf(HWND hwnd) const {
  const auto found = std::find_if(live_forms_.begin(), live_forms_.end(),
                                  [hwnd](const Form* form) { return hwnd && form->Handle() == hwnd; });
  return found == live_forms_.end() ? nullptr : *found;
}

int Application::Run() {
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  if (main_form_) main_form_->Show();
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);  // WM_QUIT
    if (got == -1) return 0;
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::Minimize() { ShowWindow(Handle(), SW_MINIMIZE); }

// Keyboard handling that a form needs before the message is dispatched.
// Returns true when the message has been handled.
bool Application::PreTranslate(MSG& message) {
  // Enter with Shift or Ctrl presses no button: the key goes to its window
  // untranslated, past the dialog manager, so no stray character follows it.
  // (An open drop-down list needs nothing here: its edit field asks the
  // dialog manager for Enter and Escape and closes the list with them.)
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && (KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL))) {
    DispatchMessageW(&message);
    return true;
  }
  HWND active = GetActiveWindow();
  Form* form = FormOf(active);
  if (!form) return false;
  // An edit field with typing of its own to undo keeps Ctrl+Z, as in any
  // edit box; the form's shortcut for it applies everywhere else.
  if (!(IsCtrlZ(message) && EditCanUndo(message.hwnd)) && form->TranslateShortcut(message)) return true;
  return IsDialogMessageW(active, &message) != 0;
}

int Application::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  HWND active = GetActiveWindow();
  int answer = 0;
  {
    struct Counted {
      int& count;
      explicit Counted(int& c) : count(c) { ++count; }
      ~Counted() { --count; }
    } open(open_boxes_);
    TaskWindowsDisabled disabled(Handle());
    answer = ::MessageBoxW(Handle(), text.c_str(), caption.c_str(), flags);
  }
  if (active && IsWindow(active) && IsWindowEnabled(active)) SetActiveWindow(active);
  return answer;
}

bool Application::BringBoxToFront() {
  if (open_boxes_ == 0) return false;
  // The box is owned by the application window and was the last of its
  // windows to be active: the program's other windows are disabled.
  HWND box = GetLastActivePopup(Handle());
  if (box != Handle()) SetForegroundWindow(box);
  return true;
}

void Application::ShowException(const Exception& error) {
  MessageBox(ErrorBoxText(error.Message()), title_, MB_ICONERROR | MB_OK);
}

void Application::ShowCurrentException() {
  try {
    throw;
  } catch (const Exception& error) {
    ShowException(error);
  } catch (const std::exception& error) {
    ShowException(Exception(FromCp932(error.what())));
  } catch (...) {
    ShowException(Exception(SystemErrorMessage(ERROR_INTERNAL_ERROR)));
  }
}

}  // namespace kestrove::win
