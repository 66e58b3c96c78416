#include "stores/history_kinds.h"

#include <array>

#include "core/ascii.h"
#include "core/names.h"
#include "stores/browser_history_store.h"
#include "stores/command_history_store.h"
#include "stores/lettered_store.h"
#include "stores/numbered_history_store.h"
#include "stores/remote_desktop_store.h"

namespace kestrove {
namespace {

std::unique_ptr<HistoryStore> Browser(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<BrowserHistoryStore>(context.registry, std::move(key_path),
                                               context.places(name::kTypedUrlsTimeKey), context.now);
}

std::unique_ptr<HistoryStore> Numbered(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<NumberedHistoryStore>(context.registry, std::move(key_path),
                                                NumberedHistoryStore::AfterReadError::KeepUnreached);
}

std::unique_ptr<HistoryStore> RunCommands(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<LetteredStore>(context.registry, std::move(key_path), LetteredStore::Suffix::BackslashOne);
}

std::unique_ptr<HistoryStore> Lettered(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<LetteredStore>(context.registry, std::move(key_path));
}

std::unique_ptr<HistoryStore> RemoteDesktop(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<RemoteDesktopStore>(
      context.registry, std::move(key_path),
      RemoteDesktopTraces{context.registry, context.places(name::kRemoteDesktopServersKey),
                          context.places(name::kRemoteDesktopDevicesKey), context.rdp_file});
}

// Without the folder, the path is empty: nothing is read, and a write fails.
std::unique_ptr<HistoryStore> CommandHistory(const StoreContext& context, std::wstring) {
  const std::wstring folder = context.files->RoamingAppData();
  return std::make_unique<CommandHistoryStore>(
      *context.files, folder.empty() ? std::wstring() : folder + L"\\" + name::kPowerShellHistoryFile);
}

constexpr std::array kKinds = {
    // View=  menu item  caption suffix  log-on option  key  store  [copied by File Explorer's windows, words, most
    //   entries the Add command makes, read and written sentences, remembered by open PowerShell windows]
    HistoryKind{L"", &text::kMenuViewBrowser, nullptr, &text::kCheckClearAtStart, name::kTypedUrlsKey, &Browser, false,
                &text::kAddressWords, 15},
    HistoryKind{L"Explorer", &text::kMenuViewExplorer, &text::kCaptionExplorer, &text::kCheckClearHistoryAtStart,
                name::kTypedPathsKey, &Numbered, true, &text::kEntryWords, 25},
    HistoryKind{L"Run", &text::kMenuViewRun, &text::kCaptionRun, &text::kCheckClearHistoryAtStart, name::kRunMruKey,
                &RunCommands, false, &text::kEntryWords, 26},
    HistoryKind{L"RemoteDesktop", &text::kMenuViewRemoteDesktop, &text::kCaptionRemoteDesktop,
                &text::kCheckClearHistoryAtStart, name::kRemoteDesktopKey, &RemoteDesktop, false, &text::kEntryWords, 10},
    HistoryKind{L"NetworkDrive", &text::kMenuViewNetworkDrive, &text::kCaptionNetworkDrive,
                &text::kCheckClearHistoryAtStart, name::kMapNetworkDriveMruKey, &Lettered, false, &text::kEntryWords,
                26},
    HistoryKind{L"PowerShell", &text::kMenuViewPowerShell, &text::kCaptionPowerShell, &text::kCheckClearHistoryAtStart,
                nullptr, &CommandHistory, false, &text::kEntryWords, std::nullopt, &text::kStatusHistoryFileRead,
                &text::kStatusHistoryFileWritten, true},
};

}  // namespace

std::span<const HistoryKind> HistoryKinds() { return kKinds; }

std::optional<HistoryRow> HistoryNamed(std::wstring_view view_name) {
  if (view_name.empty()) return std::nullopt;
  for (HistoryRow history = 0; history < kKinds.size(); ++history) {
    if (EqualsIgnoringAsciiCase(view_name, kKinds[history].view_name)) return history;
  }
  return std::nullopt;
}

std::unique_ptr<HistoryStore> MakeStore(HistoryRow history, const StoreContext& context) {
  const HistoryKind& kind = KindOf(history);
  return kind.make_store(context, kind.key_path ? context.places(kind.key_path) : std::wstring());
}

}  // namespace kestrove
