// The console of a script command: the standard output and error the program
// was given when they are redirected, otherwise the console of the program
// that started it. A console gets UTF-16 as it is; a file or a pipe gets
// UTF-8. Each line ends in CR LF.
#pragma once

#include <windows.h>

#include <string_view>

#include "commands/script_commands.h"
#include "win/unique_handle.h"

namespace kestrove::win {

class ProcessConsole final : public ScriptConsole {
 public:
  ProcessConsole();
  ProcessConsole(const ProcessConsole&) = delete;
  ProcessConsole& operator=(const ProcessConsole&) = delete;

  void Out(std::wstring_view line) override { Write(out_, line); }
  void Error(std::wstring_view line) override { Write(error_, line); }
  bool HasOutput() const override { return out_ != nullptr; }

 private:
  static void Write(HANDLE handle, std::wstring_view line);

  UniqueKernelHandle console_;  // CONOUT$ of the parent's console, when opened
  HANDLE out_ = nullptr;
  HANDLE error_ = nullptr;
};

}  // namespace kestrove::win
