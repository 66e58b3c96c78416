// The application object: the hidden window that owns the taskbar button and
// the forms, the message loop, message boxes and the standard error box.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "win/com_on_demand.h"
#include "toolkit/window.h"

namespace kestrove::win {

class Application {
 public:
  // One per program; App() refers to it while it exists. Creates the
  // application window: a zero-size visible popup of the given window class
  // whose caption is the title, with the icon of this name from the program's
  // resources (none for nullptr). It owns every form, so the forms get no
  // taskbar button of their own and the program has exactly one.
  Application(const std::wstring& class_name, const wchar_t* icon_name);
  // Destroys the forms, newest first, then the application window.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  HWND Handle() const;

  void SetTitle(const std::wstring& title);

  // Creates a form owned by the application: `reference` is set as soon as the
  // object exists, before its OnCreate runs. An error of OnCreate is shown by
  // the standard error box and the form is kept. The first form created is
  // the main form: closing it ends the program.
  template <class F, class... Args>
  F& CreateForm(F*& reference, Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    reference = form.get();
    Form* base = form.get();
    forms_.push_back(std::move(form));
    if (!main_form_) main_form_ = base;
    try {
      base->DoCreate();
    } catch (...) {
      ShowCurrentException();
    }
    return *reference;
  }
  Form* MainForm() const { return main_form_; }

  // Shows the application window and the main form, then dispatches messages
  // until Terminate. Returns the exit code that Terminate posted.
  int Run();
  // Ends the message loop (PostQuitMessage(0)).
  void Terminate();
  void Minimize();

  // MessageBoxW owned by the application window; the program's other windows
  // are disabled until it is answered. Returns the button pressed (IDYES ...),
  // or 0 when the box could not be shown.
  // (windows.h makes the name MessageBoxA; callers see the same macro.)
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);
  // While a box of MessageBox is open: brings it to the front and returns
  // true. False when none is open.
  bool BringBoxToFront();
  // The standard error box: the message with ErrorBoxText's full stop, the
  // title as caption, an error icon and an OK button.
  void ShowException(const Exception& error);
  // The standard error box for the exception being handled; call it only
  // inside a catch block. A standard exception shows its what() (the C++
  // library's texts are ASCII); anything else the system's text for an
  // internal error.
  void ShowCurrentException();

  // COM for the program's thread, initialised by the first call that
  // succeeds (ComOnDemand) and released after the forms and the application
  // window are gone. Returns what the initialisation answered.
  HRESULT EnsureCom() { return com_.Ensure(); }

  // Every Form registers itself, so the message loop knows which active
  // window is a form (and whose shortcut keys apply).
  void AddForm(Form* form);
  void RemoveForm(Form* form);

 private:
  class HostWindow;
  Form* FormOf(HWND hwnd) const;
  bool PreTranslate(MSG& message);

  ComOnDemand com_;  // first, so that it goes last
  std::unique_ptr<HostWindow> window_;
  std::wstring title_;
  std::vector<std::unique_ptr<Form>> forms_;  // owned, in creation order
  std::vector<Form*> live_forms_;             // every form object that exists
  Form* main_form_ = nullptr;
  int open_boxes_ = 0;  // boxes of MessageBox now open, nested ones included
};

// The application object of the program.
Application& App();

}  // namespace kestrove::win
