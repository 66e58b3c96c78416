// Registry keys and values, set up and checked through the W functions, so
// that values are set and read with exactly the bytes asked for (the A
// functions add or drop terminating zeros). Paths and names are UTF-8.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrove::driver {

// A value as stored: its type and its raw data (UTF-16 for the string types).
struct RegValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;

  // `utf8` as UTF-16 with one terminating zero, as the program stores a
  // string; without it when `terminated` is false.
  static RegValue String(const std::string& utf8, DWORD type = REG_SZ, bool terminated = true);
  // Exactly the UTF-16 units `units` (a lone surrogate included) and one
  // terminating zero.
  static RegValue WideString(const std::wstring& units, DWORD type = REG_SZ);
  static RegValue Dword(DWORD value);
  static RegValue Binary(const std::vector<BYTE>& bytes, DWORD type = REG_BINARY);
  // Exactly `bytes`, of any type.
  static RegValue Raw(DWORD type, const std::string& bytes);

  // A string value's text, up to its first zero.
  std::string Text() const;

  bool operator==(const RegValue&) const = default;
};
// How GoogleTest prints a value in a failure: type name, then text or bytes.
void PrintTo(const RegValue& value, std::ostream* out);

// The registry view the program under test writes in, and the other one.
// These tests are built for the program's architecture. A 32-bit program's
// writes under HKEY_LOCAL_MACHINE\Software land in the 32-bit view
// (Software\WOW6432Node on 64-bit Windows), a 64-bit program's in the 64-bit
// view; HKEY_CURRENT_USER\Software\Microsoft is one for both. The functions
// below take a view where the test must name it (0: the test's own).
inline constexpr REGSAM kProgramView = sizeof(void*) == 4 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
inline constexpr REGSAM kOtherView = sizeof(void*) == 4 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;

bool RegKeyExists(HKEY root, const std::string& path);
void RegCreateKey(HKEY root, const std::string& path);
// Deletes the key with its values and subkeys; a missing key is no error.
// Throws when the key is still there afterwards.
void RegDeleteKeyTree(HKEY root, const std::string& path);
// Creates the key when missing and sets the value.
void RegSet(HKEY root, const std::string& path, const std::string& name, const RegValue& value, REGSAM view = 0);
void RegSetString(HKEY root, const std::string& path, const std::string& name, const std::string& utf8,
                  REGSAM view = 0);
// Nothing when the key or the value is missing.
std::optional<RegValue> RegGet(HKEY root, const std::string& path, const std::string& name, REGSAM view = 0);
void RegDeleteValueIfAny(HKEY root, const std::string& path, const std::string& name, REGSAM view = 0);
// Every value of the key by name (empty when the key is missing).
std::map<std::string, RegValue> RegValues(HKEY root, const std::string& path, REGSAM view = 0);
// The key's value names and subkey names, in the registry's order (empty when
// the key is missing).
std::vector<std::string> RegValueNames(HKEY root, const std::string& path);
std::vector<std::string> RegSubkeys(HKEY root, const std::string& path);

// The key's access list, in the security descriptor string form ("D:..."),
// which Wine enforces. kReadOnlyKey is what a standard user meets on a
// machine key: every one may read, no one may set or delete values or
// subkeys, and every one may set the list back (kOpenKey).
inline constexpr wchar_t kReadOnlyKey[] =
    L"D:P(D;OICI;0x00010006;;;WD)(D;OICI;0x00010006;;;BA)(A;OICI;KR;;;WD)(A;OICI;0x00060000;;;WD)";
inline constexpr wchar_t kOpenKey[] = L"D:(A;OICI;KA;;;WD)";
void RegSetAccess(HKEY root, const std::string& path, const wchar_t* access_list);

// ---------------------------------------------------------------- the histories

// The keys the program reads and writes, under HKEY_CURRENT_USER (the run key
// under either root), as the tests set them up and check them.
inline constexpr char kTypedUrlsKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr char kTypedUrlsTimeKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLsTime";
inline constexpr char kTypedPathsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\TypedPaths";
inline constexpr char kRunMruKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
inline constexpr char kRemoteDesktopKey[] = "Software\\Microsoft\\Terminal Server Client\\Default";
// Beside Remote Desktop's history: what it keeps of each computer, removed with the computer.
inline constexpr char kRemoteDesktopServersKey[] = "Software\\Microsoft\\Terminal Server Client\\Servers";
inline constexpr char kNetworkDriveKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Map Network Drive MRU";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\run";

// Replaces the typed-address history by url1 .. urlN = `urls` (REG_SZ); an
// empty key for none.
void SeedHistory(const std::vector<std::string>& urls);
// The history as the program writes it: url1 .. urlN (REG_SZ) and nothing else.
std::map<std::string, RegValue> HistoryValues(const std::vector<std::string>& urls);

}  // namespace kestrove::driver
