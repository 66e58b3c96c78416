// The about window: the program's icon, name and version, the maker's name and
// the link to the maker's home page, which opens the page in a new browser
// window through the browser's automation object.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/layout.h"
#include "automation/com_variant.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"

namespace kestrove::ui {

// The texts fixed when the program is built, in code page 932 like the
// program's other texts.
struct MakerInfo {
  std::string name = KESTROVE_MAKER_NAME;
  std::string home_page = KESTROVE_HOME_PAGE;  // empty: the browser's home page
};

class AboutWindow final : public win::Form {
 public:
  // The window and its controls are made when the window is first needed
  // (HandleNeeded, which Show calls), hidden; a run that never opens the
  // about window does not pay for them. The creation handler runs once both
  // the window exists and the application has called DoCreate.
  explicit AboutWindow(MakerInfo maker = {});
  ~AboutWindow() override;

  // The link's click: opens the home page in a new browser window.
  void OnHomePageClick();
  // The pointer moved onto the link (red) or off it (blue).
  void OnHomePageHover(bool hot);

 protected:
  void Command(int id, int code, HWND control) override;
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void CreateWnd() override;

 private:
  void OpenBrowser(std::wstring url);
  static LRESULT CALLBACK LinkProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR subclass_id,
                                   DWORD_PTR self);

  MakerInfo maker_;

  win::UniqueIcon icon_;
  std::optional<LayoutFonts> fonts_;  // made with the window
  HWND home_page_link_ = nullptr;
  COLORREF link_color_;
  bool link_hot_ = false;  // the pointer is over the link

  // Empty, or the browser's automation object (VT_DISPATCH) while a click is
  // handled and after a click that failed once the object existed.
  win::Variant browser_;
};

// The one about window, set before its creation handler runs.
extern AboutWindow* g_about_window;

}  // namespace kestrove::ui
