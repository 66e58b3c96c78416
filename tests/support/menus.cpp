#include "menus.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "e2e/reader_hook/reader_hook.h"
#include "files.h"
#include "text.h"
#include "waiting.h"

namespace kestrove::driver {
namespace {

// <helper_name>.dll beside the running test program.
std::string HelperBesideUs(const std::string& helper_name) {
  wchar_t own[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, own, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) FailWin32("GetModuleFileNameW");
  std::wstring helper(own, n);
  helper.resize(helper.find_last_of(L'\\') + 1);
  return Utf8(helper) + helper_name + ".dll";
}

// Hooks the program's window thread with the helper DLL `dll` and wakes the
// thread, which loads the DLL, whose DllMain reads there and refuses to stay
// (e2e/reader_hook/reader_hook.h): no thread is made in the program for a
// reading. A thread made from here (CreateRemoteThread of LoadLibraryW), and
// the program ended just after the thread its DLL started had ended, can
// leave Wine's process hung with its heap broken (tests/wine/). Unhooked on
// destruction.
class HookedHelper {
 public:
  HookedHelper(const App& app, const std::string& dll) {
    module_ = LoadLibraryW(Utf16(dll).c_str());
    if (!module_) FailWin32("loading " + dll);
    auto proc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(module_, e2e::reader::kHookProcName)));
    if (!proc) FailWin32(std::string("finding ") + e2e::reader::kHookProcName + " in " + dll);
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, proc, module_, app.MainThreadId());
    if (!hook_) FailWin32("SetWindowsHookExW");
    if (!PostThreadMessageW(app.MainThreadId(), WM_NULL, 0, 0)) FailWin32("PostThreadMessageW");
  }
  ~HookedHelper() {
    UnhookWindowsHookEx(hook_);
    FreeLibrary(module_);
  }
  HookedHelper(const HookedHelper&) = delete;
  HookedHelper& operator=(const HookedHelper&) = delete;

 private:
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace

std::vector<std::string> ReadInProgram(const App& app, const std::string& helper_name) {
  // The helper writes what it reads into a file beside itself (<name>.txt,
  // UTF-16): a copy of it in a scratch folder keeps each reading apart.
  const ScratchDir scratch;
  const std::string copy = scratch.File(helper_name + ".dll");
  CopyFileTo(HelperBesideUs(helper_name), copy);
  const std::string written = scratch.File(helper_name + ".txt");
  std::optional<std::string> bytes;
  {
    const HookedHelper helper(app, copy);
    // Wine shows the file under its final name while the helper's rename
    // still holds it open: it is taken once it opens.
    try {
      WaitUntil([&] { return (bytes = ReadFileBytes(written)).has_value(); }, helper_name + "'s file");
    } catch (const DriverError&) {
      Fail(helper_name + " wrote nothing");
    }
  }
  // The scratch folder goes once the helper has left the program.
  const std::wstring copy_w = Utf16(copy);
  WaitUntil([&] { return DeleteFileW(copy_w.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; },
            helper_name + " to leave the program");
  std::wstring all(bytes->size() / sizeof(wchar_t), L'\0');
  std::copy(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(all.size() * sizeof(wchar_t)),
            reinterpret_cast<char*>(all.data()));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = all.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    lines.push_back(Utf8(all.substr(start, end - start)));
  }
  return lines;
}

std::vector<std::string> MenuTexts(const App& app) { return ReadInProgram(app, "menu_reader"); }

}  // namespace kestrove::driver
