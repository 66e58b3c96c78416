#include "toolkit/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "core/errors.h"
#include "toolkit/combo_completion.h"
#include "toolkit/combo_delete_key.h"
#include "win/system_error.h"
#include "toolkit/window_text.h"

namespace kestrove::win {

namespace {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// ---- containers ------------------------------------------------------------

constexpr wchar_t kGroupBoxClass[] = L"TGroupBox";
constexpr wchar_t kPanelClass[] = L"TPanel";

WNDPROC g_button_proc = nullptr;
WNDPROC g_static_proc = nullptr;

// What both containers do beyond their base class: pass the children's
// notifications on, count as client area for the mouse (the base classes
// answer HTTRANSPARENT), and paint their own background.
bool ContainerMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      result = SendMessageW(GetParent(hwnd), message, wparam, lparam);
      return true;
    case WM_NCHITTEST:
      result = HTCLIENT;
      return true;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wparam), &client, GetSysColorBrush(COLOR_BTNFACE));
      result = 1;
      return true;
    }
    default:
      return false;
  }
}

LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (ContainerMessage(hwnd, message, wparam, lparam, result)) return result;
  return CallWindowProcW(g_button_proc, hwnd, message, wparam, lparam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (ContainerMessage(hwnd, message, wparam, lparam, result)) return result;
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return CallWindowProcW(g_static_proc, hwnd, message, wparam, lparam);
}

// Registers `name` as a Unicode superclass of the system class `base`, once.
void RegisterSuperclass(const wchar_t* base, const wchar_t* name, WNDPROC proc, WNDPROC& base_proc) {
  if (base_proc) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(nullptr, base, &wc)) return;
  base_proc = wc.lpfnWndProc;
  wc.style &= ~CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace

// ---- Control ----------------------------------------------------------------

void Control::SetFont(HFONT font) { SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

HWND Control::CreateChild(DWORD ex_style, const wchar_t* class_name, const std::wstring& text, DWORD style,
                          const Bounds& bounds, HWND parent, int id) {
  HWND hwnd = CreateWindowExW(ex_style, class_name, text.c_str(), style | WS_CHILD | WS_VISIBLE, bounds.left,
                              bounds.top, bounds.width, bounds.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  if (!hwnd) throw Exception(SystemErrorMessage(GetLastError()));
  return hwnd;
}

// ---- buttons ---------------------------------------------------------------

HWND Button::Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption) {
  return CreateChild(0, L"BUTTON", caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, bounds, parent, id);
}

HWND CheckBox::Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption) {
  return CreateChild(0, L"BUTTON", caption, BS_AUTOCHECKBOX | WS_TABSTOP, bounds, parent, id);
}

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetCaption(const std::wstring& caption) {
  SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void CheckBox::SetChecked(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- label -----------------------------------------------------------------

namespace {

// How far right of the layout box's left edge the text's glyphs reach when
// drawn as on the screen (anti-aliased, 32 bits a pixel), at most `limit`.
// Wine draws some fonts wider than their advance widths add up to (Liberation
// Sans at 12 pixels: 223 pixels of ink for 219 of advance), so a label sized
// by the advances alone loses the end of its text.
int InkWidth(HDC dc, const std::wstring& text, int limit, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = limit;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, limit, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &all, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  int reach = 0;
  for (int x = limit - 1; x >= 0 && reach == 0; --x) {
    for (int y = 0; y < height; ++y) {
      if ((pixels[y * limit + x] & 0xFFFFFF) != 0xFFFFFF) {
        reach = x + 1;
        break;
      }
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  return reach;
}

// The size of one line of text in the font (the system font when null), as a
// label draws it: its advances, or its glyphs where they reach further.
// Measured in a memory DC like the screen: a window's DC would ask the system
// for the window's visible region first.
SIZE TextSize(const std::wstring& text, HFONT font) {
  RECT extent{0, 0, 0, 0};
  int ink = 0;
  if (HDC dc = CreateCompatibleDC(nullptr)) {
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    DrawTextW(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    // Room for glyphs that reach past the advances by an eighth and more.
    if (extent.right > 0 && extent.bottom > 0) {
      ink = InkWidth(dc, text, extent.right + extent.right / 8 + extent.bottom, extent.bottom);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  return {std::max<LONG>(extent.right, ink), extent.bottom};
}

}  // namespace

// Made at the size of its text, as SetCaption sizes it.
HWND Label::Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, HFONT font,
                   bool link) {
  const SIZE size = TextSize(caption, font);
  Label label(CreateChild(0, L"STATIC", caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX | (link ? SS_NOTIFY : 0),
                          {bounds.left, bounds.top, size.cx, size.cy}, parent, id));
  label.SetFont(font);
  return label.Handle();
}

HWND IconImage::Create(HWND parent, int id, const Bounds& bounds, HICON icon) {
  // SS_ICON sizes the control to the icon and draws it from the top-left corner.
  HWND hwnd = CreateChild(0, L"STATIC", L"", SS_ICON, bounds, parent, id);
  SendMessageW(hwnd, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  return hwnd;
}

// Measured in the label's own font; a label given none draws with the system
// font.
void Label::SetCaption(const std::wstring& caption) {
  SetWindowTextW(Handle(), caption.c_str());
  const SIZE size = TextSize(caption, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- containers ------------------------------------------------------------

HWND GroupBox::Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption) {
  RegisterSuperclass(L"BUTTON", kGroupBoxClass, &GroupBoxProc, g_button_proc);
  return CreateChild(WS_EX_CONTROLPARENT, kGroupBoxClass, caption, BS_GROUPBOX | WS_CLIPCHILDREN, bounds, parent, id);
}

HWND Panel::Create(HWND parent, int id, const Bounds& bounds) {
  RegisterSuperclass(L"STATIC", kPanelClass, &PanelProc, g_static_proc);
  return CreateChild(WS_EX_CONTROLPARENT, kPanelClass, L"", SS_LEFT | WS_CLIPCHILDREN, bounds, parent, id);
}

// ---- combo box -------------------------------------------------------------

HWND ComboBox::Create(HWND parent, int id, const Bounds& bounds) {
  HWND hwnd =
      CreateChild(0, L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, bounds, parent, id);
  SendMessageW(hwnd, CB_LIMITTEXT, 0, 0);  // 0: as long as the system allows
  return hwnd;
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::wstring ComboBox::Item(int index) const { return ComboItemText(Handle(), index); }

namespace {

// Every item's text of a list box (LB_ messages) or a combo box (CB_
// messages), which answer these alike (LB_ERR and CB_ERR are both -1).
std::vector<std::wstring> ItemTexts(HWND box, UINT get_count, UINT get_length, UINT get_text) {
  const auto count = static_cast<int>(SendMessageW(box, get_count, 0, 0));
  std::vector<std::wstring> items;
  items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(box, get_length, static_cast<WPARAM>(i), 0);
    std::wstring text(length < 0 ? 0 : static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        length < 0 ? -1 : SendMessageW(box, get_text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    items.push_back(std::move(text));
  }
  return items;
}

}  // namespace

std::vector<std::wstring> ComboBox::Items() const {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(Handle(), &info) && info.hwndList) {
    return ItemTexts(info.hwndList, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
  }
  return ItemTexts(Handle(), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

LRESULT ComboBox::AddItem(const wchar_t* text) {
  return SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void ComboBox::DeleteItem(int index) { SendMessageW(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index), 0); }

void ComboBox::Clear() { SendMessageW(Handle(), CB_RESETCONTENT, 0, 0); }

int ComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

std::wstring ComboBox::Text() const { return WindowText(Handle()); }

void ComboBox::SetText(const std::wstring& text) {
  SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ComboBox::SetRedraw(bool redraw) { SendMessageW(Handle(), WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }

void ComboBox::SetDropDownCount(int count) {
  // Common controls 6 size the list by CB_SETMINVISIBLE; older ones by the
  // window height given to the combo box, which its field does not use.
  SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(count), 0);
  const auto item = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  RECT field;
  GetWindowRect(Handle(), &field);
  SetWindowPos(Handle(), nullptr, 0, 0, field.right - field.left, field.bottom - field.top + count * item + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::EnableAutoComplete() { EnableCompletion(Handle()); }

void ComboBox::EnableDeleteKey() { EnableDeleteFromList(Handle()); }

bool ComboBox::Dropped() const { return SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

void ComboBox::ShowDropDown(bool show) { SendMessageW(Handle(), CB_SHOWDROPDOWN, show ? TRUE : FALSE, 0); }

void ComboBox::Highlight(int index) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(Handle(), &info) && info.hwndList) {
    SendMessageW(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// ---- status bar ------------------------------------------------------------

HWND StatusBar::Create(HWND parent, int id, const Bounds& bounds) {
  return CreateChild(0, STATUSCLASSNAMEW, L"", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, bounds, parent, id);
}

void StatusBar::SetSimple(bool simple) { SendMessageW(Handle(), SB_SIMPLE, simple ? TRUE : FALSE, 0); }

void StatusBar::SetSimpleText(const std::wstring& text) {
  SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

void StatusBar::SetSinglePanel(int width) {
  int edges[1] = {width};
  SendMessageW(Handle(), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(edges));
}

void StatusBar::SetPanelText(const std::wstring& text) {
  SendMessageW(Handle(), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace kestrove::win
