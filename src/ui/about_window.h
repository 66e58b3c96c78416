// The about window: the program's icon, name and version, the maker's name and
// the link to the maker's home page, which opens the page in a new browser
// window through the browser's automation object.
#pragma once

#include <windows.h>

#include <string>

#include "win/com_variant.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/font.h"
#include "win/icon.h"
#include "win/window.h"

namespace kestrove::ui {

// A picture: a STATIC showing an icon at the icon's own size from its top-left
// corner.
class IconImage : public win::Control {
 public:
  // The control does not own the icon: it must outlive the control.
  void Create(HWND parent, int id, const win::Bounds& bounds, HICON icon);
};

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
  // about window does not pay for them. The creation handler (FormCreate)
  // runs once both the window exists and the application has called DoCreate.
  explicit AboutWindow(MakerInfo maker = {});
  ~AboutWindow() override;

  // Event handlers, bound in the constructor's layout.
  void Label3Click();
  void Label3MouseLeave();
  void Label3MouseEnter();
  void FormClose(win::CloseAction& action);
  void FormCreate();

 protected:
  void Command(int id, int code, HWND control) override;
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void CreateWnd() override;

 private:
  void CreateControls(const win::LayoutScale& scale);
  void OpenBrowser(std::wstring url);
  static LRESULT CALLBACK Label3Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR subclass_id, DWORD_PTR self);

  MakerInfo maker_;

  win::Icon icon_;
  win::Font font1_;  // one font per label, as each label has its own
  win::Font font2_;
  win::Font font3_;
  win::Font font4_;

  IconImage Image1;
  win::Label Label1;
  win::Label Label2;
  win::Label Label3;
  win::Label Label4;
  COLORREF label3_color_;
  bool label3_hot_ = false;  // the pointer is over Label3

  // Empty, or the browser's automation object (VT_DISPATCH) while a click is
  // handled and after a click that failed once the object existed.
  win::Variant FBrowser;
};

// The one about window, set before its creation handler runs.
extern AboutWindow* Form2;

}  // namespace kestrove::ui
