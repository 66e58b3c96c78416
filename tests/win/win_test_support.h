// Scratch registry keys and files for the platform-layer tests, set up and
// checked with the wide functions so that the exact stored bytes show.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kestrove::wintest {

// Every test needs the Japanese ANSI code page: run Wine with LANG=ja_JP.UTF-8.
class CodePage932 : public testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "run the tests with LANG=ja_JP.UTF-8"; }
};
inline testing::Environment* const kCodePageCheck = testing::AddGlobalTestEnvironment(new CodePage932);

// Text in the ANSI code page (932 here), for building files byte by byte.
inline std::string Ansi(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string ansi(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), n, nullptr, nullptr);
  return ansi;
}

// Text in the ANSI code page, decoded.
inline std::wstring Widen(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  return wide;
}

// The text of ASCII bytes, unit for byte.
inline std::wstring Ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The bytes of a wide string, its terminating zero included when asked.
inline std::string WideBytes(const std::wstring& text, bool with_terminator = true) {
  const auto* bytes = reinterpret_cast<const char*>(text.c_str());
  return std::string(bytes, (text.size() + (with_terminator ? 1 : 0)) * sizeof(wchar_t));
}

// A file in the UTF-16 form: the byte-order mark, then the text's units.
inline std::string Utf16File(const std::wstring& text) { return "\xFF\xFE" + WideBytes(text, false); }

// Removes the key with everything below it; true when it is gone afterwards.
inline bool DeleteScratchKey(HKEY root, const std::wstring& path) {
  RegDeleteTreeW(root, path.c_str());
  RegDeleteKeyW(root, path.c_str());
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return false;
  }
  return true;
}

inline bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

inline void CreateKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << Ansi(path);
  RegCloseKey(key);
}

// Stores exactly `data` (RegSetValueExW adds nothing to it).
inline void SetRawValue(HKEY root, const std::wstring& path, const std::wstring& name, DWORD type,
                        const std::string& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << Ansi(path);
  const LSTATUS status = RegSetValueExW(key, name.c_str(), 0, type,
                                        reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  ASSERT_EQ(status, ERROR_SUCCESS) << Ansi(name);
}

inline void SetWideString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& text,
                          DWORD type = REG_SZ) {
  SetRawValue(root, path, name, type, WideBytes(text));
}

struct RawValue {
  bool found = false;
  DWORD type = REG_NONE;
  std::string data;  // as stored: strings in UTF-16
  bool operator==(const RawValue&) const = default;
};

inline RawValue ReadRawValue(HKEY root, const std::wstring& path, const std::wstring& name) {
  RawValue value;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                                   reinterpret_cast<BYTE*>(value.data.data()), &size) == ERROR_SUCCESS;
    value.data.resize(size);
  }
  RegCloseKey(key);
  return value;
}

// The key's value names and subkey names, in the registry's order.
struct KeyContents {
  std::vector<std::wstring> values;
  std::vector<std::wstring> subkeys;
};

inline KeyContents ReadKeyContents(HKEY root, const std::wstring& path) {
  KeyContents contents;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return contents;
  wchar_t name[16384];
  for (DWORD i = 0;; ++i) {
    DWORD length = 16384;
    if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    contents.values.emplace_back(name, length);
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = 16384;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    contents.subkeys.emplace_back(name, length);
  }
  RegCloseKey(key);
  return contents;
}

inline void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// A folder of its own under the temporary folder, with a trailing "\". What an
// earlier run left there is removed at the first call of a run.
inline std::wstring ScratchFolder(const std::wstring& leaf) {
  static std::set<std::wstring> emptied;
  wchar_t temp[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, temp);
  const std::wstring parent = std::wstring(temp, n) + L"KestroveTest";
  const std::wstring folder = parent + L"\\" + leaf;
  if (emptied.insert(leaf).second) RemoveTree(folder);
  CreateDirectoryW(parent.c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\";
}

// Wine keeps profile files cached for a while: every case gets a file name
// never used before in this run.
inline std::wstring FreshName(const std::wstring& stem) {
  static int counter = 0;
  return stem + L"-" + std::to_wstring(++counter);
}

inline bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadFileBytes(const std::wstring& path) {
  std::string bytes;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << Ansi(path);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size()) << Ansi(path);
}

}  // namespace kestrove::wintest
