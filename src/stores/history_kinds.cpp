#include "stores/history_kinds.h"

#include <array>

#include "core/ascii.h"
#include "core/names.h"
#include "stores/browser_history_store.h"
#include "stores/lettered_store.h"
#include "stores/mru_numbered_store.h"
#include "stores/numbered_history_store.h"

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
  return std::make_unique<LetteredStore>(context.registry, std::move(key_path), LetteredStore::Suffix::Run);
}

std::unique_ptr<HistoryStore> Lettered(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<LetteredStore>(context.registry, std::move(key_path));
}

std::unique_ptr<HistoryStore> MruNumbered(const StoreContext& context, std::wstring key_path) {
  return std::make_unique<MruNumberedStore>(context.registry, std::move(key_path));
}

constexpr std::array kKinds = {
    // View=  menu item  caption suffix  log-on option  key  store  [copied by File Explorer's windows]
    HistoryKind{L"", &text::kMenuViewBrowser, nullptr, &text::kCheckClearAtStart, name::kTypedUrlsKey, &Browser},
    HistoryKind{L"Explorer", &text::kMenuViewExplorer, &text::kCaptionExplorer, &text::kCheckClearHistoryAtStart,
                name::kTypedPathsKey, &Numbered, true},
    HistoryKind{L"Run", &text::kMenuViewRun, &text::kCaptionRun, &text::kCheckClearHistoryAtStart, name::kRunMruKey,
                &RunCommands},
    HistoryKind{L"RemoteDesktop", &text::kMenuViewRemoteDesktop, &text::kCaptionRemoteDesktop,
                &text::kCheckClearHistoryAtStart, name::kRemoteDesktopKey, &MruNumbered},
    HistoryKind{L"NetworkDrive", &text::kMenuViewNetworkDrive, &text::kCaptionNetworkDrive,
                &text::kCheckClearHistoryAtStart, name::kMapNetworkDriveMruKey, &Lettered},
};

}  // namespace

std::span<const HistoryKind> HistoryKinds() { return kKinds; }

std::optional<History> HistoryNamed(std::wstring_view view_name) {
  if (view_name.empty()) return std::nullopt;
  for (History history = 0; history < kKinds.size(); ++history) {
    if (EqualsIgnoringAsciiCase(view_name, kKinds[history].view_name)) return history;
  }
  return std::nullopt;
}

std::unique_ptr<HistoryStore> MakeStore(History history, const StoreContext& context) {
  const HistoryKind& kind = KindOf(history);
  return kind.make_store(context, context.places(kind.key_path));
}

}  // namespace kestrove
