#include "ui/about_window.h"

#include <commctrl.h>

#include <utility>

#include "core/cp932.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "ui/control_ids.h"
#include "toolkit/application.h"
#include "automation/com_bstr.h"
#include "automation/dispatch.h"
#include "automation/ole_error.h"

namespace kestrove::ui {

AboutWindow* g_about_window = nullptr;

namespace {

using win::ControlKind;
using W = AboutWindow;

constexpr int kIconSize = 32;
// Colours with red in the lowest byte.
constexpr COLORREF kClBlue = 0xFF0000;
constexpr COLORREF kClRed = 0x0000FF;

// The maker's name and home page are set from MakerInfo, the version by the
// creation handler.
constexpr ControlRow<W> kControls[] = {
    // design name kind                 id                       parent left top width height  text                font underline on_click
    {"Image1", ControlKind::Icon,  id::kAboutIcon,         0, {16, 8, 33, 33},    nullptr,            0,   false, nullptr},
    {"Label1", ControlKind::Label, id::kAboutNameLabel,    0, {64, 16, 176, 19},  &text::kAboutName,   -19, false, nullptr},
    {"Label2", ControlKind::Label, id::kAboutMakerLabel,   0, {24, 56, 144, 15},  nullptr,            -15, false, nullptr},
    {"Label3", ControlKind::Link,  id::kAboutHomePageLink, 0, {96, 80, 163, 12},  nullptr,            -12, true,  &W::OnHomePageClick},
    {"Label4", ControlKind::Label, id::kAboutVersionLabel, 0, {248, 16, 6, 19},   nullptr,            -19, false, nullptr},
};

}  // namespace

AboutWindow::AboutWindow(MakerInfo maker) : maker_(std::move(maker)), link_color_(kClBlue) {
  OnClose = [this](win::CloseAction&) {
    // Gives the input back to the main window, which disabled itself when it
    // opened this one, reached as the application's main form.
    Hide();
    if (win::Form* main_window = win::App().MainForm()) {
      main_window->SetEnabled(true);
      main_window->Show();
    }
  };
  OnCreate = [this] {
    win::Label(win::FindChild(Handle(), id::kAboutVersionLabel)).SetCaption(Localized(text::kVersion));
  };
}

void AboutWindow::CreateWnd() {
  const auto scale = win::LayoutScale::ForScreen(kDesignFontHeight);
  CreateForm({FromCp932(kAboutWindowClass), Localized(text::kAboutCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU,
              WS_EX_DLGMODALFRAME, 239, 307, scale(287), scale(103), nullptr, nullptr});
  // The application's icon at its own size, whatever the system's icon size.
  icon_.reset(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name::kMainIcon, IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
  fonts_.emplace(scale);
  const win::MadeControls made = CreateControls<W>(Handle(), kControls, scale, *fonts_, icon_.get());
  win::Label(made.Find(id::kAboutMakerLabel)).SetCaption(FromCp932(maker_.name));
  home_page_link_ = made.Find(id::kAboutHomePageLink);
  win::Label(home_page_link_).SetCaption(FromCp932(maker_.home_page));
  // The subclass sees the pointer arrive and leave.
  SetWindowSubclass(home_page_link_, &AboutWindow::LinkProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

// The controls go before the fonts and the icon they use.
AboutWindow::~AboutWindow() { DestroyHandle(); }

void AboutWindow::OnHomePageHover(bool hot) {
  link_color_ = hot ? kClRed : kClBlue;
  InvalidateRect(home_page_link_, nullptr, TRUE);
}

void AboutWindow::OnHomePageClick() {
  OpenBrowser(FromCp932(maker_.home_page));
  browser_.reset();
}

// A new browser window is made only when browser_ is empty; a click that
// failed after making one leaves it there for the next click to use as it is.
void AboutWindow::OpenBrowser(std::wstring url) {
  if (browser_.empty()) {
    win::OleCheck(win::App().EnsureCom());
    browser_ = win::Variant::Dispatch(win::CreateOleObject(name::kBrowserProgId));
    IDispatch& browser = *browser_.dispatch();
    win::PutProperty(browser, name::kMenuBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kStatusBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kToolBarProperty, win::Variant::Int32(1));
    win::PutProperty(browser, name::kVisibleProperty, win::Variant::Boolean(true));
  }
  IDispatch& browser = *browser_.dispatch();
  if (!url.empty()) {
    // The method's own copy of the address: what the browser writes back
    // into it is dropped with it.
    win::Bstr address = win::MakeBstr(url);
    const win::Variant argument = win::Variant::StringRef(address);
    win::CallMethod(browser, name::kNavigateMethod, {&argument});
  } else {
    win::CallMethod(browser, name::kGoHomeMethod, {});
  }
}

void AboutWindow::Command(int id, int code, HWND) {
  if (code == STN_CLICKED) RunClick(*this, kControls, id);
}

LRESULT AboutWindow::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lparam) == home_page_link_) {
    HDC dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, link_color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return Form::WndProc(message, wparam, lparam);
}

// The link's subclass: the mouse entering and leaving it. The handler only
// changes a colour and cannot throw.
LRESULT CALLBACK AboutWindow::LinkProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                       DWORD_PTR self_param) {
  auto* self = reinterpret_cast<AboutWindow*>(self_param);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!self->link_hot_) {
        self->link_hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        self->OnHomePageHover(true);
      }
      break;
    case WM_MOUSELEAVE:
      self->link_hot_ = false;
      self->OnHomePageHover(false);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &AboutWindow::LinkProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace kestrove::ui
