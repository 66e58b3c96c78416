#include "registry.h"

#include <sddl.h>

#include <iomanip>
#include <utility>

#include "text.h"
#include "waiting.h"

namespace kestrove::driver {
namespace {

// An open key, closed on destruction; empty for a key that does not exist.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  // Leaves `other` empty, so only one of the two destructors closes the handle. Declaring this
  // also rules out copying.
  Key(Key&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  // Assigning over a Key that holds a handle would lose that handle unclosed, hence no assignment.
  Key& operator=(Key&&) = delete;
  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

// Registry functions return their error code and do not promise to set the last error, so the
// status is handed on instead of using FailWin32's GetLastError() default.
[[noreturn]] void FailStatus(const std::string& what, LSTATUS status) {
  FailWin32(what, static_cast<DWORD>(status));
}

// A missing key is an answer here, not a failure: the caller tests the returned Key before using
// it. Other errors, such as a denied access, throw.
Key OpenKey(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(root, Utf16(path).c_str(), 0, access, &key);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) FailStatus("opening registry key " + path, status);
  return Key(key);
}

Key CreateKey(HKEY root, const std::string& path, REGSAM view = 0) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExW(root, Utf16(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) FailStatus("creating registry key " + path, status);
  return Key(key);
}

const char* TypeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_QWORD: return "REG_QWORD";
    default: return "REG_?";
  }
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

// The terminator is pushed into the string so that size() counts it: "ab" gives 6 bytes, or 4 with
// `terminated` false.
RegValue RegValue::String(const std::string& utf8, DWORD type, bool terminated) {
  std::wstring wide = Utf16(utf8);
  if (terminated) wide.push_back(L'\0');
  const auto* bytes = reinterpret_cast<const BYTE*>(wide.data());
  return RegValue{type, std::vector<BYTE>(bytes, bytes + wide.size() * sizeof(wchar_t))};
}

RegValue RegValue::WideString(const std::wstring& units, DWORD type) {
  const auto* bytes = reinterpret_cast<const BYTE*>(units.c_str());
  // The extra unit read is the zero that c_str() guarantees after the text, so an empty `units`
  // still gives 2 bytes.
  return RegValue{type, std::vector<BYTE>(bytes, bytes + (units.size() + 1) * sizeof(wchar_t))};
}

RegValue RegValue::Dword(DWORD number) {
  // Taken in memory order, low byte first: 1 is stored as 01 00 00 00.
  const auto* bytes = reinterpret_cast<const BYTE*>(&number);
  return RegValue{REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof number)};
}

RegValue RegValue::Binary(const std::vector<BYTE>& bytes, DWORD type) { return RegValue{type, bytes}; }

RegValue RegValue::Raw(DWORD type, const std::string& bytes) {
  return RegValue{type, std::vector<BYTE>(bytes.begin(), bytes.end())};
}

std::string RegValue::Text() const {
  // Only whole units count: 5 bytes make 2 units and the odd last byte is dropped, so malformed
  // data can still be shown.
  std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(wide.size() * sizeof(wchar_t)),
            reinterpret_cast<BYTE*>(wide.data()));
  // Without a zero the whole data is the text. Of a REG_MULTI_SZ only the first string is
  // returned.
  const std::size_t end = wide.find(L'\0');
  if (end != std::wstring::npos) wide.resize(end);
  return Utf8(wide);
}

void PrintTo(const RegValue& value, std::ostream* out) {
  *out << TypeName(value.type) << " (" << value.data.size() << " bytes)";
  if (IsStringType(value.type)) {
    *out << " \"" << value.Text() << "\"";
    // The size test comes first because the indexes would wrap below zero on shorter data. A
    // terminator needs both of the last bytes to be zero.
    if (value.data.size() < 2 || value.data[value.data.size() - 1] != 0 || value.data[value.data.size() - 2] != 0) {
      *out << " without terminator";
    }
  } else {
    *out << std::hex << std::setfill('0');
    // The width lasts for one output only and is set again for each byte; the cast prints a number
    // where a BYTE would print as a character.
    for (BYTE b : value.data) *out << ' ' << std::setw(2) << static_cast<unsigned>(b);
    *out << std::dec;
  }
}

void RegSetAccess(HKEY root, const std::string& path, const wchar_t* access_list) {
  PSECURITY_DESCRIPTOR security = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(access_list, SDDL_REVISION_1, &security, nullptr)) {
    FailWin32("ConvertStringSecurityDescriptorToSecurityDescriptorW", GetLastError());
  }
  HKEY opened = nullptr;
  LSTATUS status = RegOpenKeyExW(root, Utf16(path).c_str(), 0, WRITE_DAC, &opened);
  if (status == ERROR_SUCCESS) {
    status = RegSetKeySecurity(opened, DACL_SECURITY_INFORMATION, security);
    RegCloseKey(opened);
  }
  LocalFree(security);
  if (status != ERROR_SUCCESS) FailStatus("RegSetKeySecurity " + path, status);
}

// False means that the key was not found; a key that cannot be opened for another reason throws.
bool RegKeyExists(HKEY root, const std::string& path) { return static_cast<bool>(OpenKey(root, path, KEY_READ)); }

void RegCreateKey(HKEY root, const std::string& path) { CreateKey(root, path); }

void RegDeleteKeyTree(HKEY root, const std::string& path) {
  const LSTATUS status = RegDeleteTreeW(root, Utf16(path).c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) FailStatus("deleting registry key " + path, status);
  // RegDeleteTreeW empties the key; the key itself may remain.
  RegDeleteKeyW(root, Utf16(path).c_str());
  // The result of RegDeleteKeyW is not looked at, since the key may already be gone by then. This
  // check decides whether the deletion worked.
  if (RegKeyExists(root, path)) Fail("registry key " + path + " is still there after deleting it");
}

void RegSet(HKEY root, const std::string& path, const std::string& name, const RegValue& value, REGSAM view) {
  const Key key = CreateKey(root, path, view);
  // Non-zero bytes after the data: the registry appends a terminator to string
  // data that is directly followed by a zero character.
  std::vector<BYTE> data = value.data;
  data.insert(data.end(), {0xFF, 0xFF});
  const LSTATUS status = RegSetValueExW(key.get(), Utf16(name).c_str(), 0, value.type, data.data(),
                                        static_cast<DWORD>(value.data.size()));
  if (status != ERROR_SUCCESS) FailStatus("setting registry value " + name, status);
}

void RegSetString(HKEY root, const std::string& path, const std::string& name, const std::string& utf8,
                  REGSAM view) {
  RegSet(root, path, name, RegValue::String(utf8), view);
}

std::optional<RegValue> RegGet(HKEY root, const std::string& path, const std::string& name, REGSAM view) {
  const Key key = OpenKey(root, path, KEY_READ | view);
  if (!key) return std::nullopt;
  const std::wstring wide_name = Utf16(name);
  for (int attempt = 0; attempt < 5; ++attempt) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) FailStatus("reading registry value " + name, status);
    RegValue value{type, std::vector<BYTE>(size)};
    status = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, value.data.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) FailStatus("reading registry value " + name, status);
    value.type = type;
    value.data.resize(size);
    return value;
  }
  Fail("registry value " + name + " keeps growing while it is read");
}

void RegDeleteValueIfAny(HKEY root, const std::string& path, const std::string& name, REGSAM view) {
  const Key key = OpenKey(root, path, KEY_ALL_ACCESS | view);
  if (!key) return;
  const LSTATUS status = RegDeleteValueW(key.get(), Utf16(name).c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) FailStatus("deleting registry value " + name, status);
}

std::map<std::string, RegValue> RegValues(HKEY root, const std::string& path, REGSAM view) {
  std::map<std::string, RegValue> values;
  const Key key = OpenKey(root, path, KEY_READ | view);
  if (!key) return values;
  DWORD count = 0, max_name = 0, max_data = 0;
  LSTATUS status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                    &max_name, &max_data, nullptr, nullptr);
  if (status != ERROR_SUCCESS) FailStatus("querying registry key " + path, status);
  for (DWORD i = 0; i < count; ++i) {
    std::wstring name(max_name + 1, L'\0');
    DWORD name_size = max_name + 1;
    RegValue value{REG_NONE, std::vector<BYTE>(max_data)};
    DWORD data_size = max_data;
    status = RegEnumValueW(key.get(), i, name.data(), &name_size, nullptr, &value.type, value.data.data(), &data_size);
    if (status != ERROR_SUCCESS) FailStatus("listing registry values of " + path, status);
    name.resize(name_size);
    value.data.resize(data_size);
    values.emplace(Utf8(name), std::move(value));
  }
  return values;
}

std::vector<std::string> RegValueNames(HKEY root, const std::string& path) {
  std::vector<std::string> names;
  const Key key = OpenKey(root, path, KEY_READ);
  if (!key) return names;
  // No count is taken beforehand: the loop runs until the registry reports that there are no more
  // items.
  for (DWORD i = 0;; ++i) {
    wchar_t name[16384];  // the longest value name
    // Counts the terminator, so names of up to 16383 characters fit. The call overwrites it with
    // the length found, so it starts afresh each time.
    DWORD size = 16384;
    const LSTATUS status = RegEnumValueW(key.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) FailStatus("listing registry values of " + path, status);
    names.push_back(Utf8(std::wstring(name, size)));
  }
  return names;
}

std::vector<std::string> RegSubkeys(HKEY root, const std::string& path) {
  std::vector<std::string> names;
  const Key key = OpenKey(root, path, KEY_READ);
  if (!key) return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];  // the longest key name
    DWORD size = 256;
    const LSTATUS status = RegEnumKeyExW(key.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) FailStatus("listing subkeys of " + path, status);
    names.push_back(Utf8(std::wstring(name, size)));
  }
  return names;
}

void SeedHistory(const std::vector<std::string>& urls) {
  // Deleting first removes leftovers such as a url5 when only three addresses are seeded; the key
  // is created again so that it exists even for an empty list.
  RegDeleteKeyTree(HKEY_CURRENT_USER, kTypedUrlsKey);
  RegCreateKey(HKEY_CURRENT_USER, kTypedUrlsKey);
  for (std::size_t i = 0; i < urls.size(); ++i) {
    RegSetString(HKEY_CURRENT_USER, kTypedUrlsKey, "url" + std::to_string(i + 1), urls[i]);
  }
}

// Has the same map type as RegValues, so the two compare with ==. {"a", "b"} gives url1 and url2,
// each a terminated REG_SZ.
std::map<std::string, RegValue> HistoryValues(const std::vector<std::string>& urls) {
  std::map<std::string, RegValue> values;
  for (std::size_t i = 0; i < urls.size(); ++i) values["url" + std::to_string(i + 1)] = RegValue::String(urls[i]);
  return values;
}

}  // namespace kestrove::driver
