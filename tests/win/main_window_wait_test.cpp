// The main window's commands that reach the history show the wait pointer
// for as long as they work, and put back the pointer shown before. A fake
// registry factory notes the pointer each time a store opens the registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/names.h"
#include "stores/registry.h"
#include "ui/control_ids.h"
#include "ui/main_window.h"
#include "toolkit/application.h"
#include "adapters/profile_file.h"
#include "adapters/registry.h"

namespace kestrove {
namespace {

constexpr wchar_t kScratchKey[] = L"Software\\KestroveTest\\WaitPointer";

// The system's registry, noting whether the wait pointer was shown whenever a
// store asked for a registry object.
class PointerWatchingRegistry : public RegistryFactory {
 public:
  std::unique_ptr<Registry> Create() override {
    ++created;
    if (GetCursor() != LoadCursor(nullptr, IDC_WAIT)) ++created_without_wait;
    return system_.Create();
  }
  int created = 0;
  int created_without_wait = 0;

 private:
  win::SystemRegistryFactory system_;
};

class MainWindowWaitPointerTest : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring url = L"http://wait.example/";
    RegSetValueExW(key, L"url1", 0, REG_SZ, reinterpret_cast<const BYTE*>(url.c_str()),
                   static_cast<DWORD>((url.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    exe_ = std::wstring(temp) + L"kestrove-wait-pointer.exe";  // no settings file beside it
    const std::wstring scratch = std::wstring(L"\\") + kScratchKey;
    environment_.places.moved = {{name::kTypedUrlsKey, scratch},
                                 {name::kTypedUrlsTimeKey, scratch + L"Time"},
                                 {name::kTypedPathsKey, scratch + L"Paths"}};
    application_ = std::make_unique<win::Application>(FromCp932(ui::kApplicationClass), name::kMainIcon);
    window_ = std::make_unique<ui::MainWindow>(environment_);
  }
  void TearDown() override {
    window_.reset();
    application_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
  }

  PointerWatchingRegistry registry_;
  win::SystemProfileFactory profiles_;
  std::wstring exe_;
  CommandEnvironment environment_{
      registry_,
      profiles_,
      [this] { return exe_; },
      [] { return std::vector<std::wstring>(); },
      [] { return std::wstring(L"."); },
      [] { return std::uint64_t{1}; },
  };
  std::unique_ptr<win::Application> application_;
  std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(MainWindowWaitPointerTest, CommandsThatReachTheHistoryShowItWhileTheyWork) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"start", [this] { window_->DoCreate(); }},
      {"reload", [this] { window_->OnReload(); }},
      {"write", [this] { window_->OnWrite(); }},
  };
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  for (const Case& c : cases) {
    SetCursor(arrow);
    registry_.created = registry_.created_without_wait = 0;
    c.run();
    EXPECT_GT(registry_.created, 0) << c.name << ": the command did not reach the registry";
    EXPECT_EQ(registry_.created_without_wait, 0) << c.name << ": the registry was reached without the wait pointer";
    EXPECT_EQ(GetCursor(), arrow) << c.name << ": the pointer shown before was not put back";
  }
}

}  // namespace
}  // namespace kestrove
