// What Remote Desktop Connection keeps of a computer besides its place in the
// Computer box's list: its Servers subkey (the user-name hint and the choice
// not to be warned about its certificate), its LocalDevices value (the local
// devices it may use) and, in the connection file, the address line that
// fills the Computer box when the program opens.
#pragma once

#include <string>
#include <vector>

#include "stores/rdp_file.h"
#include "stores/registry.h"

namespace kestrove {

struct RemoteDesktopTraces {
  RegistryFactory& registry;
  std::wstring servers_key;  // its subkeys are named by computer
  std::wstring devices_key;  // its values are named by computer
  RdpFile* file;             // null: no connection file is looked at
};

// The entries of `read` that no entry of `written` equals, ignoring ASCII
// letter case (as the registry compares the names the computers' traces are
// kept under), each once, in the order of `read`.
std::vector<std::wstring> RemovedHosts(const std::vector<std::wstring>& read, const std::vector<std::wstring>& written);

// Removes the traces of `hosts`, in this order: every subkey of the Servers
// key whose name equals a host ignoring ASCII letter case, with everything
// under it; every LocalDevices value so named; the connection file's address
// line naming one (rdp_address.h), the file replaced once. Nothing else of
// those keys or the file changes; a key or a file that is missing, or that
// names none of them, is no error. The first trace that cannot be removed
// stops it: RegistryError "'%s' の設定に失敗しました" naming the subkey or the
// value as "Servers\<name>" or "LocalDevices\<name>", or ProfileFileError
// "%s に書き込めません" naming the file.
void RemoveTraces(const RemoteDesktopTraces& traces, const std::vector<std::wstring>& hosts);

}  // namespace kestrove
