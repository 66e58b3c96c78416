// Thin views of the child controls. Each is a window of a standard Windows
// control class (or a superclass of one, for the containers), so screen
// readers and automation tools recognise it. The views do not own their
// windows: the parent destroys them. Each method is one message, or the few a
// question takes, and says what it returns.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrove::win {

struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

// A view of a control: the window handle and the messages it takes. Views
// do not own their windows (the parent destroys them); each static Create
// makes the control and throws kestrove::Exception with the system's
// description when the system refuses.
class Control {
 public:
  explicit Control(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  // WM_SETFONT without redrawing: fonts are set while a window is being built,
  // before it is shown. The font must outlive the control.
  void SetFont(HFONT font);

 protected:
  static HWND CreateChild(DWORD ex_style, const wchar_t* class_name, const std::wstring& text, DWORD style,
                          const Bounds& bounds, HWND parent, int id);

 private:
  HWND hwnd_;
};

// A push button (BS_NOTIFY, so its form learns when it takes the focus).
class Button : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption);
};

// An automatic check box.
class CheckBox : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption);
  // BM_GETCHECK: true when ticked.
  bool Checked() const;
  // BM_SETCHECK.
  void SetChecked(bool checked);
  // WM_SETTEXT.
  void SetCaption(const std::wstring& caption);
};

// A single-line STATIC text without access-key prefixes that sizes itself to
// its text in its font (the given width and height are replaced), when
// created and whenever its text is set. A link label also takes the mouse (a
// plain STATIC lets it through to its parent) and reports clicks as
// STN_CLICKED (SS_NOTIFY).
class Label : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption, HFONT font,
                     bool link);
  // WM_SETTEXT, then the label takes the size of the new text.
  void SetCaption(const std::wstring& caption);
};

// A STATIC showing an icon at the icon's own size from its top-left corner.
// The control does not own the icon: it must outlive the control.
class IconImage : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds, HICON icon);
};

// A group box that is also a container: the controls inside are its children.
// A superclass of BUTTON (BS_GROUPBOX) named "TGroupBox" with
// WS_EX_CONTROLPARENT, so dialog navigation descends into it; it passes its
// children's notifications (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) on to its
// parent.
class GroupBox : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds, const std::wstring& caption);
};

// A container with a raised edge: a superclass of STATIC named "TPanel",
// otherwise like GroupBox.
class Panel : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds);
};

// A drop-down combo box (edit field plus list), unsorted, with no length limit
// on its text. Items and text are UTF-16, exactly as the box holds them.
// Optional completion of typed text from the list (win/combo_completion.h).
class ComboBox : public Control {
 public:
  using Control::Control;
  // `bounds.height` is the height of the edit field as designed; the dropped
  // list is sized by SetDropDownCount.
  static HWND Create(HWND parent, int id, const Bounds& bounds);

  // CB_GETCOUNT: the number of items.
  int Count() const;
  // CB_GETLBTEXTLEN + CB_GETLBTEXT: the item's text, however long; empty for
  // an index out of range.
  std::wstring Item(int index) const;
  // Every item's text, in order. Read from the drop-down list itself, which
  // holds the items: one message per question instead of two.
  std::vector<std::wstring> Items() const;
  // CB_ADDSTRING: the new item's index, or CB_ERR / CB_ERRSPACE when the box
  // refused it.
  LRESULT AddItem(const wchar_t* text);
  // CB_DELETESTRING.
  void DeleteItem(int index);
  // CB_RESETCONTENT: removes every item.
  void Clear();
  // CB_GETCURSEL: index of the selected item, or CB_ERR (-1) when none is.
  int ItemIndex() const;
  // WM_GETTEXT: the edit field's text, however long.
  std::wstring Text() const;
  // WM_SETTEXT.
  void SetText(const std::wstring& text);
  // WM_SETREDRAW.
  void SetRedraw(bool redraw);
  // Sizes the dropped list to show this many items before it scrolls.
  void SetDropDownCount(int count);
  // Completion while typing, as EnableCompletion (win/combo_completion.h) describes.
  void EnableAutoComplete();
  // Delete on the open list's item notifies the parent, as
  // EnableDeleteFromList (toolkit/combo_delete_key.h) describes.
  void EnableDeleteKey();
  // CB_GETDROPPEDSTATE: whether the list is open.
  bool Dropped() const;
  // CB_SHOWDROPDOWN: opens or closes the list.
  void ShowDropDown(bool show);
  // LB_SETCURSEL on the list: highlights and selects the item without
  // putting its text into the edit field (CB_SETCURSEL would).
  void Highlight(int index);
};

// A status bar that shows one simple text across its whole width, placed
// where the layout puts it (it neither aligns nor sizes itself).
class StatusBar : public Control {
 public:
  using Control::Control;
  static HWND Create(HWND parent, int id, const Bounds& bounds);
  // SB_SIMPLE: one text across the whole bar (true) or the panels.
  void SetSimple(bool simple);
  // SB_SETTEXTW with SB_SIMPLEID: the simple text.
  void SetSimpleText(const std::wstring& text);
  // SB_SETPARTS with one panel ending at `width`.
  void SetSinglePanel(int width);
  // SB_SETTEXTW for panel 0.
  void SetPanelText(const std::wstring& text);
};

}  // namespace kestrove::win
