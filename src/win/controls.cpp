#include "win/controls.h"

#include <commctrl.h>

#include "core/errors.h"
#include "win/system_error.h"

namespace kestrove::win {

namespace {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// ---- containers ------------------------------------------------------------

constexpr char kGroupBoxClass[] = "TGroupBox";
constexpr char kPanelClass[] = "TPanel";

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
      result = SendMessageA(GetParent(hwnd), message, wparam, lparam);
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
  return CallWindowProcA(g_button_proc, hwnd, message, wparam, lparam);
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
  return CallWindowProcA(g_static_proc, hwnd, message, wparam, lparam);
}

// Registers `name` as a superclass of the system class `base`, once.
void RegisterSuperclass(const char* base, const char* name, WNDPROC proc, WNDPROC& base_proc) {
  if (base_proc) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExA(nullptr, base, &wc)) return;
  base_proc = wc.lpfnWndProc;
  wc.style &= ~CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

// ---- combo box completion -------------------------------------------------

constexpr UINT_PTR kCompletionId = 1;

std::wstring WideText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring WideItem(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

HWND ListOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// The selected index lives in the combo box's list; setting it there leaves
// the edit field alone (CB_SETCURSEL would replace the text).
void SelectInList(HWND combo, int index) {
  if (HWND list = ListOf(combo)) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Positions are counted in UTF-16 units throughout, so double-byte text
// needs no special care.
void Complete(HWND combo, HWND edit) {
  const std::wstring typed = WideText(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (typed.empty() || start != end || end != typed.size()) return;  // only when typing at the end
  // CB_FINDSTRING: the first item, from the top, that begins with the text,
  // ignoring letter case.
  const LRESULT found = SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(typed.c_str()));
  if (found == CB_ERR) return;
  const std::wstring item = WideItem(combo, static_cast<int>(found));
  if (item.size() < typed.size()) return;
  const std::wstring completed = typed + item.substr(typed.size());
  if (completed != typed) SetWindowTextW(edit, completed.c_str());
  SelectInList(combo, static_cast<int>(found));
  SendMessageW(edit, EM_SETSEL, typed.size(), -1);
}

LRESULT CALLBACK CompletionProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR combo_param) {
  HWND combo = reinterpret_cast<HWND>(combo_param);
  switch (message) {
    case WM_CHAR: {
      const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);  // types the character
      if (wparam == VK_BACK) {
        SelectInList(combo, -1);
      } else if (wparam >= 0x20 && wparam != 0x7F && !(wparam < 0x100 && IsDBCSLeadByte(static_cast<BYTE>(wparam)))) {
        Complete(combo, edit);
      }
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &CompletionProc, kCompletionId);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

// ---- TControl ----------------------------------------------------------------

void TControl::SetFont(HFONT font) { SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

void TControl::CreateChild(DWORD ex_style, const char* class_name, const char* text, DWORD style,
                           const Bounds& bounds, HWND parent, int id) {
  hwnd_ = CreateWindowExA(ex_style, class_name, text, style | WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                          bounds.width, bounds.height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  if (!hwnd_) throw Exception(SystemErrorMessage(GetLastError()));
}

// ---- buttons ---------------------------------------------------------------

void TButton::Create(HWND parent, int id, const Bounds& bounds, const char* caption) {
  CreateChild(0, "BUTTON", caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, bounds, parent, id);
}

void TCheckBox::Create(HWND parent, int id, const Bounds& bounds, const char* caption) {
  CreateChild(0, "BUTTON", caption, BS_AUTOCHECKBOX | WS_TABSTOP, bounds, parent, id);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- label -----------------------------------------------------------------

void TLabel::Create(HWND parent, int id, const Bounds& bounds, const char* caption, HFONT font) {
  CreateChild(0, "STATIC", caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds, parent, id);
  SetFont(font);
  RECT text{0, 0, 0, 0};
  if (HDC dc = GetDC(Handle())) {
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    DrawTextA(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
  }
  SetWindowPos(Handle(), nullptr, 0, 0, text.right, text.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- containers ------------------------------------------------------------

void TGroupBox::Create(HWND parent, int id, const Bounds& bounds, const char* caption) {
  RegisterSuperclass("BUTTON", kGroupBoxClass, &GroupBoxProc, g_button_proc);
  CreateChild(WS_EX_CONTROLPARENT, kGroupBoxClass, caption, BS_GROUPBOX | WS_CLIPCHILDREN, bounds, parent, id);
}

void TPanel::Create(HWND parent, int id, const Bounds& bounds) {
  RegisterSuperclass("STATIC", kPanelClass, &PanelProc, g_static_proc);
  CreateChild(WS_EX_CONTROLPARENT, kPanelClass, "", SS_LEFT | WS_CLIPCHILDREN, bounds, parent, id);
}

// ---- combo box -------------------------------------------------------------

void TComboBox::Create(HWND parent, int id, const Bounds& bounds) {
  CreateChild(0, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, bounds, parent, id);
  SendMessageA(Handle(), CB_LIMITTEXT, 0, 0);  // 0: as long as the system allows
}

int TComboBox::Count() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }

std::string TComboBox::Item(int index) const {
  // Read as UTF-16 and converted here: Wine's common-controls-6 combo box
  // faults on an ANSI CB_GETLBTEXT of an item longer than 512 characters.
  // The box keeps its items in UTF-16 anyway, so the ANSI text is the same.
  const std::wstring wide = WideItem(Handle(), index);
  if (wide.empty()) return {};
  const int wide_length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, text.data(), size, nullptr, nullptr);
  return text;
}

LRESULT TComboBox::AddItem(const std::string& text) {
  return SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TComboBox::DeleteItem(int index) { SendMessageA(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index), 0); }

void TComboBox::Clear() { SendMessageA(Handle(), CB_RESETCONTENT, 0, 0); }

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }

std::string TComboBox::Text() const {
  const LRESULT length = SendMessageA(Handle(), WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(Handle(), WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void TComboBox::SetText(const std::string& text) {
  SendMessageA(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TComboBox::SetRedraw(bool redraw) { SendMessageA(Handle(), WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }

bool TComboBox::DroppedDown() const { return SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

void TComboBox::SetDropDownCount(int count) {
  // Common controls 6 size the list by CB_SETMINVISIBLE; older ones by the
  // window height given to the combo box, which its field does not use.
  SendMessageA(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(count), 0);
  const auto item = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, 0, 0));
  RECT field;
  GetWindowRect(Handle(), &field);
  SetWindowPos(Handle(), nullptr, 0, 0, field.right - field.left, field.bottom - field.top + count * item + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TComboBox::EnableAutoComplete() {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(Handle(), &info) && info.hwndItem) {
    SetWindowSubclass(info.hwndItem, &CompletionProc, kCompletionId, reinterpret_cast<DWORD_PTR>(Handle()));
  }
}

// ---- status bar ------------------------------------------------------------

void TStatusBar::Create(HWND parent, int id, const Bounds& bounds) {
  CreateChild(0, STATUSCLASSNAMEA, "", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, bounds, parent, id);
}

void TStatusBar::SetSimple(bool simple) { SendMessageA(Handle(), SB_SIMPLE, simple ? TRUE : FALSE, 0); }

void TStatusBar::SetSimpleText(const std::string& text) {
  SendMessageA(Handle(), SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

void TStatusBar::SetSinglePanel(int width) {
  int edges[1] = {width};
  SendMessageA(Handle(), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(edges));
}

void TStatusBar::SetPanelText(const std::string& text) {
  SendMessageA(Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace kestrove::win
