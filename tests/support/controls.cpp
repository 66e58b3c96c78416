/*
 * Reads and drives windows of another process through Win32 calls and messages. Readers that need
 * an answer go through Send, which gives the target kTimeoutMs to reply and turns a missing reply
 * into an error. Actions that may open a modal box go through Notify instead, and Click, Command
 * and SelectComboItem then call Sync so that the next check sees the result. Close and SysClose
 * only queue their message, so the caller has to wait for the outcome itself.
 */
#include "controls.h"

#include <commctrl.h>

#include <algorithm>

#include "remote_memory.h"
#include "text.h"
#include "waiting.h"

namespace kestrove::driver {
namespace {

// Sent without waiting for the handler: the target may open a modal box.
void Notify(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // For a window of another thread this returns at once, and success only says that the message
  // was handed over. Parameters must not point to local data, which could be gone before the
  // handler runs.
  if (!SendNotifyMessageW(window, message, wparam, lparam)) {
    FailWin32("sending message " + Hex(message) + " to window " + Describe(window));
  }
}

void Post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!PostMessageW(window, message, wparam, lparam)) {
    FailWin32("posting message " + Hex(message) + " to window " + Describe(window));
  }
}

// `param` is the vector on the stack of Descendants, alive for the whole enumeration. Returning
// FALSE would end it early.
BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  // A zero return means a timeout or a failed send. The handler's own answer arrives in `result`,
  // so a handler that answers 0 is not an error.
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kTimeoutMs, &result)) {
    FailWin32("sending message " + Hex(message) + " to window " + Describe(window));
  }
  // The cast restores negative answers: CB_ERR comes back as -1, which ComboItems tests with `<
  // 0`.
  return static_cast<LRESULT>(result);
}

// ---------------------------------------------------------------- reading

std::string ClassOf(HWND window) {
  wchar_t name[256];
  // A failed call leaves n at 0 and gives an empty name, not an error.
  const int n = GetClassNameW(window, name, 256);
  return Utf8(std::wstring(name, n > 0 ? static_cast<std::size_t>(n) : 0));
}

std::string WindowText(HWND window) {
  const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXT counts the terminating null in the buffer size but not in its answer: "Save" has
  // length 4, needs 5 characters and reports 4 copied.
  std::wstring text(length + 1, L'\0');
  const auto copied =
      static_cast<std::size_t>(Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  // The text can shrink between the two messages; cutting to what was copied drops the unused
  // nulls.
  text.resize(std::min(copied, length));
  return Utf8(text);
}

HWND Control(HWND parent, int id) {
  for (HWND child : Descendants(parent)) {
    // Nested controls count too, and when an identifier occurs twice the first one enumerated
    // wins.
    if (GetDlgCtrlID(child) == id) return child;
  }
  Fail("no control with identifier " + std::to_string(id) + " in window " + Describe(parent));
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::vector<std::string> ComboItems(HWND combo) {
  const LRESULT count = Send(combo, CB_GETCOUNT, 0, 0);
  if (count < 0) Fail("CB_GETCOUNT failed on window " + Describe(combo));
  std::vector<std::string> items;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0) Fail("CB_GETLBTEXTLEN failed for item " + std::to_string(i));
    // CB_GETLBTEXT is given no buffer size, so the room has to come from the length asked for just
    // before, plus the null.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) Fail("CB_GETLBTEXT failed for item " + std::to_string(i));
    text.resize(static_cast<std::size_t>(copied));
    items.push_back(Utf8(text));
  }
  return items;
}

int ComboSelection(HWND combo) { return static_cast<int>(Send(combo, CB_GETCURSEL, 0, 0)); }

// The third state, BST_INDETERMINATE, counts as not checked.
bool IsChecked(HWND button) { return Send(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string StatusText(HWND status_bar) {
  DWORD pid = 0;
  GetWindowThreadProcessId(status_bar, &pid);
  UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process.get()) FailWin32("opening process " + std::to_string(pid));
  // The low word is the length and the high word the drawing style: 0x02000005 means 5 characters.
  const std::size_t length = LOWORD(Send(status_bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(length + 1, L'\0');
  // Declared after `process`, so it is destroyed first, while that handle is still open.
  RemoteBuffer remote(process.get(), text.size() * sizeof(wchar_t));
  // The address is valid only in the target process, so the text has to be fetched with
  // ReadProcessMemory afterwards.
  Send(status_bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote.get()));
  SIZE_T read = 0;
  if (!ReadProcessMemory(process.get(), remote.get(), text.data(), text.size() * sizeof(wchar_t), &read)) {
    FailWin32("ReadProcessMemory");
  }
  // For "Ready", 12 bytes are read and the null is at 5, so min(5, 6) keeps 5 characters. Without
  // a null, find gives npos and the count read decides.
  text.resize(std::min(text.find(L'\0'), static_cast<std::size_t>(read) / sizeof(wchar_t)));
  return Utf8(text);
}

RECT RectIn(HWND form, HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) FailWin32("GetWindowRect");
  // The RECT is passed as two points, its top left and bottom right corners. With the form's
  // client area at (100, 200) on the screen, a corner at (110, 230) becomes (10, 30).
  MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ClientRectOf(HWND window) {
  RECT rect{};
  if (!GetClientRect(window, &rect)) FailWin32("GetClientRect");
  return rect;
}

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The focus belongs to a thread's input queue; GetFocus would see only that of the calling
  // thread.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) FailWin32("GetGUIThreadInfo");
  return info.hwndFocus;
}

HWND ForegroundWindow() { return GetForegroundWindow(); }

// ---------------------------------------------------------------- acting

void Sync(HWND window) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing in the target; only its answer matters, as it shows that the thread is
  // taking messages again.
  if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &result)) return;
  // A window that the message destroyed (a box closed by its button) has
  // nothing left to wait for.
  if (IsWindow(window)) FailWin32("waiting for window " + Describe(window) + " to handle its messages");
}

void Click(HWND button) {
  // Send would be stuck here until its time limit if the click opened a modal box.
  Notify(button, BM_CLICK, 0, 0);
  Sync(button);
}

void Command(HWND form, int id) {
  Notify(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  Sync(form);
}

void SetText(HWND window, const std::string& text) {
  const std::wstring wide = Utf16(text);
  // Send waits for the handler, so `wide` outlives its use. An answer of 0 is taken as a refusal.
  if (!Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()))) {
    Fail("WM_SETTEXT refused by window " + Describe(window));
  }
}

void SelectComboItem(HWND combo, int index) {
  // The box answers the index it selected, or -1 when there is no such entry. An index of -1
  // clears the selection and passes this test, as the answer is -1 as well.
  if (Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) {
    Fail("CB_SETCURSEL " + std::to_string(index) + " refused by window " + Describe(combo));
  }
  // A combo box does not notify its parent of CB_SETCURSEL. The notice follows the selection so
  // that the handler reads the new entry. The identifier goes in the low word and the code in the
  // high word.
  Notify(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Sync(combo);
}

void Close(HWND window) { Post(window, WM_CLOSE, 0, 0); }

// Takes the route of the system menu's Close entry, which default handling turns into WM_CLOSE.
void SysClose(HWND window) { Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace kestrove::driver
