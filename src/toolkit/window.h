// The window base class with the one window procedure of the program, and the
// form: a top-level window with the close, show and activate events of a
// classic toolkit form.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "win/unique_handle.h"

namespace kestrove::win {

// A window bound to a C++ object. The object pointer is stored at WM_NCCREATE
// and cleared at WM_NCDESTROY; every message in between goes to WndProc. An
// exception thrown by a handler stops at this boundary and is shown by the
// application's standard error box; the message then answers 0.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Destroys the window if it still exists.
  virtual ~Window();

  HWND Handle() const { return hwnd_; }

  // Registers a Unicode window class whose windows are bound to Window
  // objects. A second registration of the same name is ignored.
  static void RegisterClass(const std::wstring& class_name, HBRUSH background, HICON icon);

 protected:
  Window() = default;

  // Creates the window bound to this object; throws kestrove::Exception with
  // the system's description when the system refuses.
  void CreateHandle(DWORD ex_style, const std::wstring& class_name, const std::wstring& caption, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu);
  void DestroyHandle();

  virtual LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT DefaultProc(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  static LRESULT CALLBACK Thunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;
};

// The child window with the identifier, at any depth below the parent (controls
// may sit inside containers); null when there is none.
HWND FindChild(HWND parent, int id);

enum class CloseAction { None, Hide };

// Everything a form needs to create its window. Sizes are in pixels, already
// scaled for the screen; the window is sized so that its client area has the
// given size below the menu bar.
struct FormParams {
  std::wstring class_name;
  std::wstring caption;
  DWORD style;
  DWORD ex_style;
  int left;
  int top;
  int client_width;
  int client_height;
  HMENU menu;  // the window takes it over; may be null
  HICON icon;  // for the window class; may be null
};

// A top-level window owned by the application window (so it has no taskbar
// button of its own), hidden until shown. It behaves like a dialog for the
// keyboard: the application's message loop runs IsDialogMessage on the
// active form, and the form answers the dialog manager's questions (default
// button, next control).
class Form : public Window {
 public:
  ~Form() override;

  // Events, bound by each form's layout. A handler may rebind its own event.
  std::function<void()> OnCreate;
  std::function<void()> OnShow;      // hidden -> visible by ShowWindow
  std::function<void()> OnActivate;  // the form became the active window
  std::function<void(bool& can_close)> OnCloseQuery;
  std::function<void(CloseAction& action)> OnClose;

  std::wstring Caption() const;
  void SetCaption(const std::wstring& caption);
  void SetEnabled(bool enabled);
  // Makes the form visible, brings it to the top of the z-order and activates it.
  void Show();
  void Hide();

  // The close operation: nothing but bringing the box to the front while a
  // message box of the application is open. Otherwise OnCloseQuery with the
  // permission set to true; when
  // it stays true, OnClose with the action set to hide; then the main form
  // terminates the application, any other form acts on the action. Errors of
  // the handlers go on to the caller, and the rest is skipped; except that
  // when OnClose fails again on the next close after it failed, its error is
  // shown here and the close goes on as if it had succeeded.
  void Close();
  // Only the close query: OnCloseQuery with the permission set to true.
  bool CloseQuery();

  // Runs OnCreate. Called once, after the form's global reference is set; for
  // a form whose window is made when first needed, OnCreate runs as soon as
  // the window has been made.
  void DoCreate();
  // Makes the window of a form that makes it when first needed (CreateWnd);
  // nothing when the window exists. Show calls it first.
  void HandleNeeded();

  // The identifier of the default button, which Enter presses while no other
  // push button has the focus.
  void SetDefaultButton(int id);

  // The form's shortcut keys, which send their commands while it is active.
  void SetShortcuts(UniqueAccelerators table) { shortcuts_ = std::move(table); }
  // For the message loop: true when the message was one of the form's
  // shortcut keys (and has been sent as its command).
  bool TranslateShortcut(MSG& message);

 protected:
  Form();
  void CreateForm(const FormParams& params);
  // A form that does not make its window in its constructor makes it here,
  // with its controls, when it is first needed.
  virtual void CreateWnd() {}

  // A WM_COMMAND that reached the form: a menu item (code 0, no control), a
  // control's notification, or a button pressed by the dialog manager.
  virtual void Command(int id, int code, HWND control);
  // The menu bar is about to open, or a shortcut key to run one of its items
  // (WM_INITMENU): the time to enable or grey items.
  virtual void MenuOpening() {}

  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  bool DialogMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
  void ActivateMessage(WPARAM wparam);
  void Activated();
  void FocusControl(HWND control);
  void ShowAsDefault(HWND button);

  UniqueAccelerators shortcuts_;
  HWND last_focus_ = nullptr;  // the control to give the focus back to
  int default_id_ = 0;
  HWND default_button_ = nullptr;  // the control of default_id_
  HWND shown_default_ = nullptr;  // the push button drawn as the default one
  bool close_failed_ = false;     // the last OnClose that ran threw
  bool create_pending_ = false;   // DoCreate came before the window
};

}  // namespace kestrove::win
