// In-memory stand-ins for the window and the platform, with failures on demand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commands/main_form_port.h"
#include "stores/history_kinds.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/texts.h"
#include "stores/profile_file.h"
#include "stores/registry.h"

namespace kestrove::fake {

// Registry and profile names compare without regard to letter case; the
// names used here are ASCII.
inline std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return s;
}

// The histories the tests name, by their rows in the kinds table.
inline const HistoryRow kBrowser = kDefaultHistory;
inline const HistoryRow kExplorer = *HistoryNamed(L"Explorer");

// What the fake window shows and answers; every member starts at the value
// of a window just made.
struct FormState {
  std::vector<std::wstring> items;
  std::wstring edit_text;
  int item_index = -1;
  std::wstring status = FromCp932(text::kStatusPleaseLoad.japanese);
  std::wstring caption = FromCp932(text::kCaption.japanese);
  bool option = false;
  std::wstring option_text = FromCp932(text::kCheckClearAtStart.japanese);
  bool activation_bound = false;
  QuestionAnswer answer = QuestionAnswer::No;
  int questions_asked = 0;
  std::optional<HistoryRow> marked_history;  // where the View menu's radio mark is
  QuestionAnswer switch_answer = QuestionAnswer::No;
  int switch_questions_asked = 0;
  bool overwrite = true;  // the answer to the overwrite question
  int overwrite_questions = 0;
  bool yes = false;  // the answer to a Yes/No question
  std::vector<std::wstring> yes_no_questions;
  std::size_t refuse_from = SIZE_MAX;  // the box refuses an entry at this count
  mutable std::size_t item_reads = 0;  // entries read back through Item and Items
};

// The main window as the commands see it. The clicks it runs through
// (on_click_...) are wired by the test that makes it; the fake cannot be
// copied or assigned over, which would drop them: Reset() brings back the
// state of a window just made and keeps the wiring.
class Form : public MainFormPort, public FormState {
 public:
  Form() = default;
  Form(Form&&) = default;
  Form& operator=(const Form&) = delete;
  Form& operator=(Form&&) = delete;
  void Reset() { static_cast<FormState&>(*this) = FormState{}; }

  std::function<void()> on_click_clear_all;
  std::function<void()> on_click_write;
  // Runs before each batch the box takes, when set.
  std::function<void()> on_append;

  std::size_t Count() const override { return items.size(); }
  std::wstring Item(std::size_t i) const override {
    ++item_reads;
    return items.at(i);
  }
  std::vector<std::wstring> Items() const override {
    item_reads += items.size();
    return items;
  }
  void Append(const std::vector<std::wstring>& entries) override {
    if (on_append) on_append();
    for (const auto& e : entries) {
      if (items.size() >= refuse_from) throw OutOfResourcesError(FromCp932(text::kErrorCannotInsertLine.japanese));
      items.push_back(e);
    }
  }
  void Remove(std::size_t i) override {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    item_index = -1;
  }
  void Clear() override {
    items.clear();
    item_index = -1;
  }
  void ReplaceTexts(std::span<const wchar_t* const> entries) override {
    Clear();
    Append(std::vector<std::wstring>(entries.begin(), entries.end()));
  }
  int ItemIndex() const override { return item_index; }
  std::wstring EditText() const override { return edit_text; }
  void SetEditText(const std::wstring& t) override { edit_text = t; }
  void SetStatus(const std::wstring& s) override { status = s; }
  std::wstring Caption() const override { return caption; }
  void SetCaption(const std::wstring& c) override { caption = c; }
  bool OptionChecked() const override { return option; }
  void SetOptionChecked(bool c) override { option = c; }
  void SetOptionText(const std::wstring& t) override { option_text = t; }
  void ClickClearAll() override { on_click_clear_all(); }
  void ClickWrite() override { on_click_write(); }
  void BindActivationToExit() override { activation_bound = true; }
  QuestionAnswer AskCloseQuestion() override {
    ++questions_asked;
    return answer;
  }
  void MarkShownHistory(HistoryRow shown) override { marked_history = shown; }
  QuestionAnswer AskSwitchQuestion() override {
    ++switch_questions_asked;
    return switch_answer;
  }
  bool AskOverwriteQuestion() override {
    ++overwrite_questions;
    return overwrite;
  }
  bool AskYesNo(const std::wstring& question) override {
    yes_no_questions.push_back(question);
    return yes;
  }
};

using Bytes = std::vector<std::uint8_t>;

// Text as the registry stores it: UTF-16, little-endian, no terminator added.
inline Bytes Utf16(const std::wstring& text) {
  Bytes bytes;
  auto unit = [&](std::uint32_t u) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return bytes;
}

// The text of UTF-16 data up to its first NUL or the end; an odd last byte is
// ignored, as the registry's wide read does.
inline std::wstring FromUtf16(const Bytes& bytes) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t u = bytes[i] | (static_cast<std::uint32_t>(bytes[i + 1]) << 8);
    if (u == 0) break;
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = bytes[i + 2] | (static_cast<std::uint32_t>(bytes[i + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    text.push_back(static_cast<wchar_t>(u));
  }
  return text;
}

// A registry of keys ("HKCU\path\..." compared without regard to case) holding
// typed values.
struct RegistryData {
  static constexpr std::uint32_t kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kMultiSz = 7;
  struct Value {
    std::uint32_t type;
    Bytes data;  // raw bytes, a string's terminating NUL included
    bool operator==(const Value&) const = default;
  };
  std::map<std::wstring, std::map<std::wstring, Value>> keys;  // lower-case path -> values by lower name
  std::set<std::wstring> locked_keys;    // cannot be opened, created or deleted
  std::set<std::wstring> read_only_keys;  // open for reading only: as a standard user meets HKLM
  std::set<std::wstring> undeletable_values;  // lower-case names: deleting the value fails
  std::set<std::wstring> sticky_keys;    // can be opened but not deleted
  std::set<std::wstring> failing_values; // writing this value name fails
  std::set<std::wstring> failing_binary; // writing binary data under this name fails
  std::set<std::wstring> sticky_subkeys; // subkeys (full lower-case paths) that cannot be deleted
  int open_objects = 0;
  // A process killed part way: after this many more changes (values written
  // or deleted) every further change throws Killed and does nothing.
  std::optional<int> changes_left;
  struct Killed {};
  void Change() {
    if (!changes_left) return;
    if (*changes_left == 0) throw Killed{};
    --*changes_left;
  }
  // A key's last-write time: the clock's count at its last change through
  // these functions or the fake registry's own.
  std::map<std::wstring, std::uint64_t> written;
  std::uint64_t clock = 0;
  void Touch(const std::wstring& key) { written[Lower(key)] = ++clock; }

  static std::wstring Path(RootKey root, const std::wstring& path) {
    std::wstring p = path;
    if (!p.empty() && p.front() == L'\\') p.erase(0, 1);
    return Lower((root == RootKey::CurrentUser ? L"HKCU\\" : L"HKLM\\") + p);
  }
  static Value Sz(const std::wstring& text, std::uint32_t type = kSz) {
    Bytes data = Utf16(text);
    data.insert(data.end(), {0, 0});
    return Value{type, std::move(data)};
  }
  void SetString(const std::wstring& key, const std::wstring& name, const std::wstring& text,
                 std::uint32_t type = kSz) {
    keys[Lower(key)][Lower(name)] = Sz(text, type);
    Touch(key);
  }
  void SetRaw(const std::wstring& key, const std::wstring& name, std::uint32_t type, Bytes data) {
    keys[Lower(key)][Lower(name)] = Value{type, std::move(data)};
    Touch(key);
  }
  bool HasKey(const std::wstring& key) const { return keys.count(Lower(key)) != 0; }
  const Value* Find(const std::wstring& key, const std::wstring& name) const {
    auto k = keys.find(Lower(key));
    if (k == keys.end()) return nullptr;
    auto v = k->second.find(Lower(name));
    return v == k->second.end() ? nullptr : &v->second;
  }
};

// For failure messages: "type 3 <01 00 ...>".
inline void PrintTo(const RegistryData::Value& value, std::ostream* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *out << "type " << value.type << " <";
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    *out << (i ? " " : "") << kHex[value.data[i] >> 4] << kHex[value.data[i] & 0xF];
  }
  *out << ">";
}

class Registry : public kestrove::Registry {
 public:
  explicit Registry(RegistryData& data) : data_(data) { ++data_.open_objects; }
  ~Registry() override { --data_.open_objects; }

  void SetRootKey(RootKey root) override { root_ = root; }
  bool OpenKey(const std::wstring& path, bool create) override {
    CloseKey();
    const std::wstring full = RegistryData::Path(root_, path);
    if (data_.locked_keys.count(full) || data_.read_only_keys.count(full)) {
      throw RegistryError(FormatText(create ? text::kErrorCannotSetValue : text::kErrorCannotGetData, KeyName(path)));
    }
    if (!data_.keys.count(full)) {
      if (!create) return false;
      data_.keys[full];
      data_.Touch(full);
    }
    open_ = full;
    read_only_ = false;
    return true;
  }
  bool OpenKeyToRead(const std::wstring& path) override {
    CloseKey();
    const std::wstring full = RegistryData::Path(root_, path);
    if (data_.locked_keys.count(full)) throw RegistryError(FormatText(text::kErrorCannotGetData, KeyName(path)));
    if (!data_.keys.count(full)) return false;
    open_ = full;
    read_only_ = true;
    return true;
  }
  void CloseKey() override { open_.clear(); }
  std::wstring ReadString(const std::wstring& name) override {
    const auto* value = open_.empty() ? nullptr : data_.Find(open_, name);
    if (!value || value->data.empty()) return L"";
    if (value->type != RegistryData::kSz && value->type != RegistryData::kExpandSz) {
      throw RegistryError(FormatText(text::kErrorWrongDataType, name));
    }
    return FromUtf16(value->data);
  }
  void WriteString(const std::wstring& name, const std::wstring& value) override {
    data_.Change();
    if (open_.empty() || read_only_ || data_.failing_values.count(name)) {
      throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
    }
    data_.SetString(open_, name, value);
  }
  std::optional<Bytes> ReadBinary(const std::wstring& name) override {
    const auto* value = open_.empty() ? nullptr : data_.Find(open_, name);
    if (!value) return std::nullopt;
    if (value->type != RegistryData::kBinary) throw RegistryError(FormatText(text::kErrorWrongDataType, name));
    return value->data;
  }
  void WriteBinary(const std::wstring& name, const Bytes& data) override {
    data_.Change();
    if (open_.empty() || read_only_ || data_.failing_binary.count(name)) {
      throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
    }
    data_.SetRaw(open_, name, RegistryData::kBinary, data);
  }
  std::vector<std::wstring> ValueNames() override {
    std::vector<std::wstring> names;
    if (open_.empty()) return names;
    for (const auto& [name, value] : data_.keys[open_]) names.push_back(name);
    return names;
  }
  std::vector<std::wstring> SubkeyNames() override {
    std::vector<std::wstring> names;
    if (open_.empty()) return names;
    const std::wstring prefix = open_ + L"\\";
    for (const auto& [key, values] : data_.keys) {
      if (key.rfind(prefix, 0) == 0 && key.find(L'\\', prefix.size()) == std::wstring::npos) {
        names.push_back(key.substr(prefix.size()));
      }
    }
    return names;
  }
  std::optional<std::uint64_t> LastWriteTime() override {
    if (open_.empty()) return std::nullopt;
    const auto found = data_.written.find(open_);
    return found == data_.written.end() ? 0 : found->second;
  }
  bool DeleteKey(const std::wstring& path) override {
    data_.Change();
    const bool from_open = !open_.empty() && (path.empty() || path.front() != L'\\');
    const std::wstring full = from_open ? open_ + L"\\" + Lower(path) : RegistryData::Path(root_, path);
    if (!data_.keys.count(full) || data_.locked_keys.count(full) || data_.read_only_keys.count(full) ||
        data_.sticky_keys.count(full) || data_.sticky_subkeys.count(full)) {
      return false;
    }
    for (auto it = data_.keys.begin(); it != data_.keys.end();) {
      const bool inside = it->first == full || it->first.rfind(full + L"\\", 0) == 0;
      it = inside ? data_.keys.erase(it) : std::next(it);
    }
    return true;
  }
  bool DeleteValue(const std::wstring& name) override {
    data_.Change();
    const bool refused = read_only_ || data_.undeletable_values.count(Lower(name));
    if (!open_.empty() && refused && data_.keys[open_].count(Lower(name))) {
      throw RegistryError(FormatText(text::kErrorCannotSetValue, name));
    }
    if (open_.empty() || data_.keys[open_].erase(Lower(name)) == 0) return false;
    data_.Touch(open_);
    return true;
  }

 private:
  RegistryData& data_;
  RootKey root_ = RootKey::CurrentUser;
  std::wstring open_;
  bool read_only_ = false;
};

class RegistryFactory : public kestrove::RegistryFactory {
 public:
  RegistryData data;
  std::unique_ptr<kestrove::Registry> Create() override { return std::make_unique<Registry>(data); }
};

// Profile files by name: sections and keys in file order, names compared
// without regard to case; reading trims as the platform does.
struct ProfileData {
  using Section = std::vector<std::pair<std::wstring, std::wstring>>;
  std::map<std::wstring, std::vector<std::pair<std::wstring, Section>>> files;
  std::set<std::wstring> unwritable;  // writes to it, and to its copy, are refused
  // Files that cannot be copied beside themselves, or replaced.
  std::set<std::wstring> uncopyable, unreplaceable;
  int copies_made = 0;
  // Characters the files' encoding has no code for: CanStore refuses a text
  // holding one.
  std::set<wchar_t> unstorable;
  int open_objects = 0;
  // Calls that reach the file, for telling the whole-section way from the
  // per-key way.
  int key_reads = 0, key_writes = 0, section_reads = 0, section_writes = 0;
  // What ReadStoredText gives for a file instead of its lines written out, to
  // stand for text the platform does not list (comments, blank lines, ...).
  std::map<std::wstring, std::wstring> stored_text;

  // The file as the platform writes it: "[section]" and "key=value" lines, CR LF.
  std::optional<std::wstring> Text(const std::wstring& file) const {
    if (auto raw = stored_text.find(file); raw != stored_text.end()) return raw->second;
    auto f = files.find(file);
    if (f == files.end()) return std::nullopt;
    std::wstring text;
    for (const auto& [name, keys] : f->second) {
      text += L"[" + name + L"]\r\n";
      for (const auto& [key, value] : keys) text += key + L"=" + value + L"\r\n";
    }
    return text;
  }

  Section* FindSection(const std::wstring& file, const std::wstring& section) {
    auto f = files.find(file);
    if (f == files.end()) return nullptr;
    for (auto& [name, keys] : f->second) {
      if (Lower(name) == Lower(section)) return &keys;
    }
    return nullptr;
  }
  std::wstring* FindValue(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    Section* s = FindSection(file, section);
    if (!s) return nullptr;
    for (auto& [name, value] : *s) {
      if (Lower(name) == Lower(key)) return &value;
    }
    return nullptr;
  }
};

class Profile : public ProfileFile {
 public:
  Profile(ProfileData& data, std::wstring file) : data_(data), file_(std::move(file)) { ++data_.open_objects; }
  ~Profile() override { --data_.open_objects; }

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    ++data_.key_reads;
    const std::wstring* raw = data_.FindValue(file_, section, key);
    if (!raw) return fallback;
    std::wstring v = *raw;
    const auto first = v.find_first_not_of(L" \t");
    v = first == std::wstring::npos ? L"" : v.substr(first, v.find_last_not_of(L" \t") - first + 1);
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    return v.substr(0, 2047);
  }
  void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) override {
    ++data_.key_writes;
    if (data_.unwritable.count(file_)) throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_));
    data_.stored_text.erase(file_);
    if (std::wstring* existing = data_.FindValue(file_, section, key)) {
      *existing = value;
      return;
    }
    ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) s = &data_.files[file_].emplace_back(section, ProfileData::Section{}).second;
    s->emplace_back(key, value);
  }
  void DeleteKey(const std::wstring& section, const std::wstring& key) override {
    ++data_.key_writes;
    if (data_.unwritable.count(file_)) throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_));
    ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) return;
    // The platform removes the first line of the key only.
    const auto line = std::find_if(s->begin(), s->end(), [&](const auto& l) { return Lower(l.first) == Lower(key); });
    if (line != s->end()) s->erase(line);
    data_.stored_text.erase(file_);
  }
  // The platform lists the section's key names into kKeyNamesBufferChars
  // characters, each with its NUL; a name beyond is not found.
  bool ValueExists(const std::wstring& section, const std::wstring& key) override {
    const ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) return false;
    std::size_t listed = 0;
    for (const auto& [name, value] : *s) {
      listed += name.size() + 1;
      if (listed + 1 > kKeyNamesBufferChars) return false;
      if (Lower(name) == Lower(key)) return true;
    }
    return false;
  }
  bool CanStore(const std::wstring& value) override {
    return std::none_of(value.begin(), value.end(), [&](wchar_t c) { return data_.unstorable.count(c) != 0; });
  }
  std::vector<wchar_t> ReadSectionBlock(const std::wstring& section) override {
    ++data_.section_reads;
    std::vector<wchar_t> block;
    if (const ProfileData::Section* s = data_.FindSection(file_, section)) {
      for (const auto& [key, value] : *s) {
        const std::wstring line = key + L"=" + value;
        block.insert(block.end(), line.begin(), line.end());
        block.push_back(L'\0');
      }
    }
    return block;
  }
  void WriteSectionValues(const std::wstring& section, const std::vector<std::wstring>& lines) override {
    ++data_.section_writes;
    if (data_.unwritable.count(file_)) throw ProfileFileError(FormatText(text::kErrorCannotWriteFile, file_));
    ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) s = &data_.files[file_].emplace_back(section, ProfileData::Section{}).second;
    s->clear();
    for (const std::wstring& line : lines) {
      const auto equals = line.find(L'=');
      s->emplace_back(line.substr(0, equals), equals == std::wstring::npos ? L"" : line.substr(equals + 1));
    }
    data_.stored_text.erase(file_);
  }
  std::optional<std::wstring> ReadStoredText() override { return data_.Text(file_); }

 private:
  ProfileData& data_;
  std::wstring file_;
};

class ProfileFactory : public kestrove::ProfileFactory {
 public:
  ProfileData data;
  std::unique_ptr<ProfileFile> Open(const std::wstring& file) override {
    return std::make_unique<Profile>(data, file);
  }
  // The copy is named "<file>~<n>.tmp".
  std::optional<std::wstring> CopyBeside(const std::wstring& file) override {
    if (data.uncopyable.count(file)) return std::nullopt;
    const std::wstring copy = file + L"~" + std::to_wstring(++data.copies_made) + L".tmp";
    auto original = data.files.find(file);
    data.files[copy] = original == data.files.end() ? decltype(original->second){} : original->second;
    if (auto raw = data.stored_text.find(file); raw != data.stored_text.end()) data.stored_text[copy] = raw->second;
    if (data.unwritable.count(file)) data.unwritable.insert(copy);
    return copy;
  }
  bool ReplaceWith(const std::wstring& file, const std::wstring& copy) override {
    if (data.unreplaceable.count(file) || !data.files.count(copy)) return false;
    data.files[file] = std::move(data.files[copy]);
    data.stored_text.erase(file);
    if (auto raw = data.stored_text.find(copy); raw != data.stored_text.end()) data.stored_text[file] = raw->second;
    Remove(copy);
    return true;
  }
  void Remove(const std::wstring& file) override {
    data.files.erase(file);
    data.stored_text.erase(file);
    data.unwritable.erase(file);
  }
};

}  // namespace kestrove::fake
