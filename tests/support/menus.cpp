#include "menus.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "files.h"
#include "remote_memory.h"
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

// Runs LoadLibraryW(`dll`) in the process `pid` and waits for it to return.
void LoadInto(DWORD pid, const std::string& dll) {
  const std::wstring path = Utf16(dll);
  UniqueHandle process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                       PROCESS_VM_READ | PROCESS_VM_WRITE,
                                   FALSE, pid));
  if (!process.get()) FailWin32("opening process " + std::to_string(pid));
  const std::size_t size = (path.size() + 1) * sizeof(wchar_t);
  RemoteBuffer remote(process.get(), size);
  if (!WriteProcessMemory(process.get(), remote.get(), path.c_str(), size, nullptr)) FailWin32("WriteProcessMemory");
  // kernel32 lies at the same address in every process.
  auto* load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
  UniqueHandle thread(CreateRemoteThread(process.get(), nullptr, 0, load, remote.get(), 0, nullptr));
  if (!thread.get()) FailWin32("CreateRemoteThread");
  if (WaitForSingleObject(thread.get(), kTimeoutMs) != WAIT_OBJECT_0) Fail(Utf8(path) + " did not finish in the program");
}

}  // namespace

std::vector<std::string> ReadInProgram(const App& app, const std::string& helper_name) {
  // The helper writes what it reads into a file beside itself (<name>.txt,
  // UTF-16): a copy of it in a scratch folder keeps each reading apart.
  const ScratchDir scratch;
  const std::string copy = scratch.File(helper_name + ".dll");
  CopyFileTo(HelperBesideUs(helper_name), copy);
  // The thread's LoadLibraryW answers nothing either way: a helper refuses to
  // stay loaded once it has written its file, or unloads itself after writing
  // it from a thread of its own (the file then appears a little later, whole).
  LoadInto(app.Pid(), copy);
  // Wine shows the file under its final name while the helper's rename still
  // holds it open: it is taken once it opens.
  const std::string written = scratch.File(helper_name + ".txt");
  std::optional<std::string> bytes;
  try {
    WaitUntil([&] { return (bytes = ReadFileBytes(written)).has_value(); }, helper_name + "'s file");
  } catch (const DriverError&) {
    Fail(helper_name + " wrote nothing");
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
