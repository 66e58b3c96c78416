#include "keyboard.h"

#include <iterator>
#include <vector>

#include "controls.h"
#include "text.h"
#include "waiting.h"

namespace kestrove::driver {
namespace {

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Sends the keys and returns once the target thread has handled all of them.
// The barrier is a repaint: a thread takes WM_PAINT only when no input and no
// posted message (the characters made from the keys among them) is waiting,
// so once a control it owns has been invalidated after the keys and is valid
// again, everything before has been handled. A key that hides or destroys
// the control leaves nothing to wait for.
void SendKeys(HWND target, const std::vector<INPUT>& inputs) {
  HWND top = GetAncestor(target, GA_ROOT);
  if (GetForegroundWindow() != top) Fail("window " + Describe(top) + " lost the foreground before keys were sent");
  HWND painted = FocusedWindow(top);
  if (!painted || GetAncestor(painted, GA_ROOT) != top) painted = top;
  if (SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT)) !=
      inputs.size()) {
    FailWin32("SendInput");
  }
  auto gone = [&] { return !IsWindow(painted) || !IsWindowVisible(painted); };
  if (gone()) return;
  InvalidateRect(painted, nullptr, FALSE);
  WaitUntil([&] { return gone() || !GetUpdateRect(painted, nullptr, FALSE); },
            "window " + Describe(top) + " to handle the keys sent to it");
  if (IsWindow(top)) Sync(top);
}

}  // namespace

DecoyWindow::DecoyWindow()
    : hwnd_(CreateWindowExW(0, L"STATIC", L"decoy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr)) {
  if (!hwnd_) FailWin32("creating a decoy window");
}

DecoyWindow::~DecoyWindow() { DestroyWindow(hwnd_); }

void BringToFront(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  int stable = 0;
  int polls = 0;
  WaitUntil(
      [&] {
        if (GetForegroundWindow() == top) return ++stable >= 8;  // 160 ms in a row
        stable = 0;
        if (polls++ % 25 == 0) SetForegroundWindow(top);
        return false;
      },
      "window " + Describe(top) + " to become the foreground window");
  Sync(top);
}

void PressKey(HWND target, WORD key, std::initializer_list<WORD> modifiers) {
  BringToFront(target);
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) inputs.push_back(KeyInput(*m, true));
  SendKeys(target, inputs);
}

void TypeText(HWND target, const std::string& text) {
  BringToFront(target);
  std::vector<INPUT> inputs;
  for (char c : text) {
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    if (scan == -1 || static_cast<unsigned char>(c) >= 0x80) Fail(std::string("no key types the character '") + c + "'");
    const WORD key = LOBYTE(scan);
    const bool shift = (HIBYTE(scan) & 1) != 0;
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  }
  SendKeys(target, inputs);
}

}  // namespace kestrove::driver

