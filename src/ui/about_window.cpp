#include "ui/about_window.h"

#include <commctrl.h>

#include <utility>

#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "ui/control_ids.h"
#include "win/application.h"
#include "win/com_bstr.h"
#include "win/dispatch.h"
#include "win/ole_error.h"

namespace kestrove::ui {

AboutWindow* Form2 = nullptr;

namespace {

constexpr int kDesignFontHeight = -12;
constexpr int kIconSize = 32;
// Colours with red in the lowest byte.
constexpr COLORREF kClBlue = 0xFF0000;
constexpr COLORREF kClRed = 0x0000FF;

}  // namespace

void IconImage::Create(HWND parent, int id, const win::Bounds& bounds, HICON icon) {
  // SS_ICON sizes the control to the icon and draws it from the top-left corner.
  CreateChild(0, L"STATIC", L"", SS_ICON, bounds, parent, id);
  SendMessageW(Handle(), STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

AboutWindow::AboutWindow(MakerInfo maker) : maker_(std::move(maker)), label3_color_(kClBlue) {
  OnClose = [this](win::CloseAction& action) { FormClose(action); };
  OnCreate = [this] { FormCreate(); };
}

void AboutWindow::CreateWnd() {
  const auto scale = win::LayoutScale::ForScreen(kDesignFontHeight);
  CreateForm({FromCp932(kAboutWindowClass), FromCp932(text::kAboutCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU,
              WS_EX_DLGMODALFRAME, 239, 307, scale(287), scale(103), nullptr, nullptr});
  CreateControls(scale);
}

// The controls go before the fonts and the icon they use.
AboutWindow::~AboutWindow() { DestroyHandle(); }

void AboutWindow::CreateControls(const win::LayoutScale& s) {
  HWND form = Handle();
  auto at = [&s](int left, int top, int width, int height) {
    return win::Bounds{s(left), s(top), s(width), s(height)};
  };
  auto font = [&s](int height, bool underline = false) {
    return win::CreateUiFont({FromCp932(text::kFontFace), SHIFTJIS_CHARSET, s.FontHeight(height), underline});
  };

  // The application's icon at its own size, whatever the system's icon size.
  icon_.Reset(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
  Image1.Create(form, id::kAboutIcon, at(16, 8, 33, 33), icon_.Get());

  font1_ = font(-19);
  Label1.Create(form, id::kAboutNameLabel, at(64, 16, 176, 19), FromCp932(text::kAboutName), font1_.Get());
  font2_ = font(-15);
  Label2.Create(form, id::kAboutMakerLabel, at(24, 56, 144, 15), FromCp932(maker_.name), font2_.Get());
  font3_ = font(-12, true);
  Label3.Create(form, id::kAboutHomePageLink, at(96, 80, 163, 12), FromCp932(maker_.home_page), font3_.Get());
  // SS_NOTIFY: the label takes the mouse (a plain STATIC lets it through to
  // the form) and reports clicks as STN_CLICKED. The subclass sees the
  // pointer arrive and leave.
  SetWindowLongPtrW(Label3.Handle(), GWL_STYLE, GetWindowLongPtrW(Label3.Handle(), GWL_STYLE) | SS_NOTIFY);
  SetWindowSubclass(Label3.Handle(), &AboutWindow::Label3Proc, 0, reinterpret_cast<DWORD_PTR>(this));
  font4_ = font(-19);
  Label4.Create(form, id::kAboutVersionLabel, at(248, 16, 6, 19), L"", font4_.Get());
}

void AboutWindow::FormCreate() { Label4.SetCaption(FromCp932(text::kVersion)); }

// Gives the input back to the main window, which disabled itself when it
// opened this one. The main window is reached as the application's main form,
// so this window needs nothing of the main window's class.
void AboutWindow::FormClose(win::CloseAction&) {
  Hide();
  if (win::Form* main_window = win::App().MainForm()) {
    main_window->SetEnabled(true);
    main_window->Show();
  }
}

void AboutWindow::Label3MouseEnter() {
  label3_color_ = kClRed;
  InvalidateRect(Label3.Handle(), nullptr, TRUE);
}

void AboutWindow::Label3MouseLeave() {
  label3_color_ = kClBlue;
  InvalidateRect(Label3.Handle(), nullptr, TRUE);
}

void AboutWindow::Label3Click() {
  OpenBrowser(FromCp932(maker_.home_page));
  FBrowser.reset();
}

// A new browser window is made only when FBrowser is empty; a click that failed
// after making one leaves it there for the next click to use as it is.
void AboutWindow::OpenBrowser(std::wstring url) {
  if (FBrowser.empty()) {
    win::OleCheck(win::App().EnsureCom());
    FBrowser = win::Variant::Dispatch(win::CreateOleObject(name::kBrowserProgId));
    IDispatch& browser = *FBrowser.dispatch();
    win::PutProperty(browser, name::kMenuBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kStatusBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kToolBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kVisibleProperty, win::Variant::Boolean(true));
  }
  IDispatch& browser = *FBrowser.dispatch();
  if (!url.empty()) {
    // The method's own copy of the address: what the browser writes back
    // into it is dropped with it.
    win::Bstr address(url);
    const win::Variant argument = win::Variant::StringRef(address);
    win::CallMethod(browser, name::kNavigateMethod, {&argument});
  } else {
    win::CallMethod(browser, name::kGoHomeMethod, {});
  }
}

void AboutWindow::Command(int id, int code, HWND) {
  if (id == id::kAboutHomePageLink && code == STN_CLICKED) Label3Click();
}

LRESULT AboutWindow::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lparam) == Label3.Handle()) {
    HDC dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, label3_color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return Form::WndProc(message, wparam, lparam);
}

// Label3's subclass: the mouse entering and leaving the label. The handlers
// only change a colour and cannot throw.
LRESULT CALLBACK AboutWindow::Label3Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                    DWORD_PTR self_param) {
  auto* self = reinterpret_cast<AboutWindow*>(self_param);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!self->label3_hot_) {
        self->label3_hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        self->Label3MouseEnter();
      }
      break;
    case WM_MOUSELEAVE:
      self->label3_hot_ = false;
      self->Label3MouseLeave();
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &AboutWindow::Label3Proc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace kestrove::ui
