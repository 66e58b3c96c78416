/*
 * Swaps the browser's ProgID entry under HKEY_CLASSES_ROOT for the life of an object and restores
 * it afterwards. The constructor first undoes any leftover swap, then saves the entry, deletes it
 * and, if given a class, writes a new one. The state between the two steps lives in the registry,
 * not in the object, so a later process can finish the restoring.
 */
#include "automation_registry.h"

#include <windows.h>

#include <stdexcept>

#include "core/names.h"

namespace kestrove::test {

namespace {

// This key's existence marks a swap in progress. The Tree key below it is present only if there
// was an entry to save.
constexpr wchar_t kSavedKey[] = L"Software\\Kestrove tests\\Saved ProgID";
constexpr wchar_t kSavedTree[] = L"Software\\Kestrove tests\\Saved ProgID\\Tree";

std::wstring ProgId() { return name::kBrowserProgId; }

void Check(LSTATUS status, const char* what) {
  if (status != ERROR_SUCCESS)
    throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
}

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void DeleteTree(HKEY root, const std::wstring& path) {
  const LSTATUS status = RegDeleteTreeW(root, path.c_str());
  // A missing key counts as already deleted.
  if (status != ERROR_FILE_NOT_FOUND) Check(status, "RegDeleteTreeW");
}

// Copies root\from with all it holds to root_to\to (created when missing).
void CopyTree(HKEY root_from, const std::wstring& from, HKEY root_to, const std::wstring& to) {
  HKEY source;
  Check(RegOpenKeyExW(root_from, from.c_str(), 0, KEY_READ, &source), "RegOpenKeyExW");
  HKEY target;
  const LSTATUS created =
      RegCreateKeyExW(root_to, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target, nullptr);
  // Closed before Check can throw, so the handle does not leak.
  if (created != ERROR_SUCCESS) RegCloseKey(source);
  Check(created, "RegCreateKeyExW");
  const LSTATUS copied = RegCopyTreeW(source, nullptr, target);
  RegCloseKey(source);
  RegCloseKey(target);
  Check(copied, "RegCopyTreeW");
}

}  // namespace

void RestoreSavedProgId() {
  if (!KeyExists(HKEY_CURRENT_USER, kSavedKey)) return;
  // The substitute goes first, because copying over it would merge the two entries.
  DeleteTree(HKEY_CLASSES_ROOT, ProgId());
  if (KeyExists(HKEY_CURRENT_USER, kSavedTree))
    CopyTree(HKEY_CURRENT_USER, kSavedTree, HKEY_CLASSES_ROOT, ProgId());
  // The marker goes last: if the copy throws, it stays and the next call starts again.
  DeleteTree(HKEY_CURRENT_USER, kSavedKey);
}

ProgIdRedirect::ProgIdRedirect(const std::wstring& class_id) {
  RestoreSavedProgId();
  HKEY saved;
  Check(RegCreateKeyExW(HKEY_CURRENT_USER, kSavedKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &saved,
                        nullptr),
        "RegCreateKeyExW");
  RegCloseKey(saved);
  if (KeyExists(HKEY_CLASSES_ROOT, ProgId()))
    CopyTree(HKEY_CLASSES_ROOT, ProgId(), HKEY_CURRENT_USER, kSavedTree);
  DeleteTree(HKEY_CLASSES_ROOT, ProgId());
  if (class_id.empty()) return;

  const std::wstring path = ProgId() + L"\\CLSID";
  HKEY key;
  Check(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr),
        "RegCreateKeyExW");
  // The null name sets the key's default value. The size is in bytes with the terminator: 38
  // characters give 39 * 2 = 78.
  const LSTATUS set = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(class_id.c_str()),
                                     static_cast<DWORD>((class_id.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  Check(set, "RegSetValueExW");
}

ProgIdRedirect::~ProgIdRedirect() {
  // An exception leaving a destructor would end the process.
  try {
    RestoreSavedProgId();
  } catch (const std::exception&) {
    // A destructor cannot report it; the next run puts the copy back first.
  }
}

}  // namespace kestrove::test
