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

inline std::wstring Widen(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  return wide;
}

// The bytes of a wide string, its terminating zero included when asked.
inline std::string WideBytes(const std::wstring& text, bool with_terminator = true) {
  const auto* bytes = reinterpret_cast<const char*>(text.c_str());
  return std::string(bytes, (text.size() + (with_terminator ? 1 : 0)) * sizeof(wchar_t));
}

// Removes the key with everything below it; true when it is gone afterwards.
inline bool DeleteScratchKey(HKEY root, const std::string& path) {
  const std::wstring wide = Widen(path);
  RegDeleteTreeW(root, wide.c_str());
  RegDeleteKeyW(root, wide.c_str());
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return false;
  }
  return true;
}

inline bool KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

inline void CreateKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, Widen(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  RegCloseKey(key);
}

// Stores exactly `data` (RegSetValueExW adds nothing to it).
inline void SetRawValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                        const std::string& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, Widen(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << path;
  const LSTATUS status = RegSetValueExW(key, Widen(name).c_str(), 0, type,
                                        reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  ASSERT_EQ(status, ERROR_SUCCESS) << name;
}

inline void SetWideString(HKEY root, const std::string& path, const std::string& name, const std::wstring& text,
                          DWORD type = REG_SZ) {
  SetRawValue(root, path, name, type, WideBytes(text));
}

struct RawValue {
  bool found = false;
  DWORD type = REG_NONE;
  std::string data;  // as stored: strings in UTF-16
  bool operator==(const RawValue&) const = default;
};

inline RawValue ReadRawValue(HKEY root, const std::string& path, const std::string& name) {
  RawValue value;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  const std::wstring wide_name = Widen(name);
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = RegQueryValueExW(key, wide_name.c_str(), nullptr, &value.type,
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

inline KeyContents ReadKeyContents(HKEY root, const std::string& path) {
  KeyContents contents;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return contents;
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

inline void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// A folder of its own under the temporary folder, with a trailing "\". What an
// earlier run left there is removed at the first call of a run.
inline std::string ScratchFolder(const std::string& leaf) {
  static std::set<std::string> emptied;
  char temp[MAX_PATH];
  const DWORD n = GetTempPathA(MAX_PATH, temp);
  const std::string parent = std::string(temp, n) + "KestroveTest";
  const std::string folder = parent + "\\" + leaf;
  if (emptied.insert(leaf).second) RemoveTree(folder);
  CreateDirectoryA(parent.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\";
}

// Wine keeps profile files cached for a while: every case gets a file name
// never used before in this run.
inline std::string FreshName(const std::string& stem) {
  static int counter = 0;
  return stem + "-" + std::to_string(++counter);
}

inline bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(ok && written == bytes.size()) << path;
}

}  // namespace kestrove::wintest
