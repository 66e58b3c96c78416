#include "stores/remote_desktop_traces.h"

#include <algorithm>
#include <iterator>

#include "core/ascii.h"
#include "core/errors.h"
#include "core/texts.h"
#include "stores/rdp_address.h"

namespace kestrove {
namespace {

bool Lists(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::wstring& listed) { return EqualsIgnoringAsciiCase(listed, name); });
}

// The last part of a key path: "Servers" of "\...\Terminal Server Client\Servers".
std::wstring LastPart(const std::wstring& key_path) { return key_path.substr(key_path.find_last_of(L'\\') + 1); }

// Each subkey or value of the key named as a host is, by the name the
// registry lists it under: a host holding a "\" names none, rather than a
// key further down.
std::vector<std::wstring> Named(const std::vector<std::wstring>& names, const std::vector<std::wstring>& hosts) {
  std::vector<std::wstring> named;
  std::copy_if(names.begin(), names.end(), std::back_inserter(named),
               [&](const std::wstring& name) { return Lists(hosts, name); });
  return named;
}

[[noreturn]] void CannotRemove(const std::wstring& key_path, const std::wstring& name) {
  throw RegistryError(FormatText(text::kErrorCannotSetValue, LastPart(key_path) + L"\\" + name));
}

// A missing key holds nothing to remove; one that exists but cannot be opened
// is the error OpenKey raises.
void RemoveServers(const RemoteDesktopTraces& traces, const std::vector<std::wstring>& hosts) {
  auto key = traces.registry.Create();
  if (!key->OpenKey(traces.servers_key, false)) return;
  for (const std::wstring& name : Named(key->SubkeyNames(), hosts)) {
    if (!key->DeleteKey(name)) CannotRemove(traces.servers_key, name);
  }
}

void RemoveDevices(const RemoteDesktopTraces& traces, const std::vector<std::wstring>& hosts) {
  auto key = traces.registry.Create();
  if (!key->OpenKey(traces.devices_key, false)) return;
  // A value that cannot be deleted is the error DeleteValue raises, naming it.
  for (const std::wstring& name : Named(key->ValueNames(), hosts)) key->DeleteValue(name);
}

void RemoveAddress(RdpFile& file, const std::vector<std::wstring>& hosts) {
  const std::optional<std::wstring> path = file.Path();
  if (!path) return;
  std::optional<RdpBytes> bytes;
  if (!file.Read(*path, bytes)) throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, *path));
  if (!bytes) return;
  const std::optional<RdpBytes> without = WithoutAddressOf(*bytes, hosts);
  if (without && !file.Replace(*path, *without)) {
    throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, *path));
  }
}

}  // namespace

std::vector<std::wstring> RemovedHosts(const std::vector<std::wstring>& read,
                                       const std::vector<std::wstring>& written) {
  std::vector<std::wstring> removed;
  for (const std::wstring& host : read) {
    if (!Lists(written, host) && !Lists(removed, host)) removed.push_back(host);
  }
  return removed;
}

void RemoveTraces(const RemoteDesktopTraces& traces, const std::vector<std::wstring>& hosts) {
  if (hosts.empty()) return;
  RemoveServers(traces, hosts);
  RemoveDevices(traces, hosts);
  if (traces.file) RemoveAddress(*traces.file, hosts);
}

}  // namespace kestrove
