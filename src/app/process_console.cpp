#include "app/process_console.h"

#include <string>

namespace kestrove::win {
namespace {

// A handle the program was given and may write to: redirected to a file, a
// pipe or a console.
HANDLE Given(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  return GetFileType(handle) == FILE_TYPE_UNKNOWN ? nullptr : handle;
}

}  // namespace

ProcessConsole::ProcessConsole() : out_(Given(STD_OUTPUT_HANDLE)), error_(Given(STD_ERROR_HANDLE)) {
  if (out_ && error_) return;
  // A program of the window subsystem gets no console of its own: it writes
  // to the console of the program that started it.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  console_.reset(console);
  if (!out_) out_ = console;
  if (!error_) error_ = console;
}

void ProcessConsole::Write(HANDLE handle, std::wstring_view line) {
  if (!handle) return;
  const std::wstring text = std::wstring(line) + L"\r\n";
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0) return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);  // a closed pipe: lost
}

}  // namespace kestrove::win
