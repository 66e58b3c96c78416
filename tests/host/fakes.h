// In-memory stand-ins for the window and the platform, with failures on demand.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main_form_port.h"
#include "core/errors.h"
#include "core/texts.h"
#include "stores/profile_file.h"
#include "stores/registry.h"

namespace kestrove::fake {

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The main window as the commands see it.
class Form : public MainFormPort {
 public:
  std::vector<std::string> items;
  std::string edit_text;
  int item_index = -1;
  std::string status = text::kStatusPleaseLoad;
  std::string caption = text::kCaption;
  bool option = false;
  bool activation_bound = false;
  CloseAnswer answer = CloseAnswer::No;
  int questions_asked = 0;
  std::size_t refuse_from = SIZE_MAX;  // the box refuses an entry at this count
  std::function<void()> on_click_clear_all;
  std::function<void()> on_click_write;

  std::size_t Count() const override { return items.size(); }
  std::string Item(std::size_t i) const override { return items.at(i); }
  std::vector<std::string> Items() const override { return items; }
  void Append(const std::vector<std::string>& entries) override {
    for (const auto& e : entries) {
      if (items.size() >= refuse_from) throw EOutOfResources(text::kErrorCannotInsertLine);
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
  void Replace(const std::vector<std::string>& entries) override {
    Clear();
    Append(entries);
  }
  int ItemIndex() const override { return item_index; }
  std::string EditText() const override { return edit_text; }
  void SetEditText(const std::string& t) override { edit_text = t; }
  void SetStatus(const std::string& s) override { status = s; }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& c) override { caption = c; }
  bool OptionChecked() const override { return option; }
  void SetOptionChecked(bool c) override { option = c; }
  void ClickClearAll() override { on_click_clear_all(); }
  void ClickWrite() override { on_click_write(); }
  void BindActivationToExit() override { activation_bound = true; }
  CloseAnswer AskCloseQuestion() override {
    ++questions_asked;
    return answer;
  }
};

// A registry of keys ("HKCU\path\..." compared without regard to case) holding
// typed values.
struct RegistryData {
  static constexpr std::uint32_t kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kMultiSz = 7;
  struct Value {
    std::uint32_t type;
    std::string data;  // raw bytes, a string's terminating NUL included
  };
  std::map<std::string, std::map<std::string, Value>> keys;  // lower-case path -> values by lower name
  std::set<std::string> locked_keys;    // cannot be opened, created or deleted
  std::set<std::string> sticky_keys;    // can be opened but not deleted
  std::set<std::string> failing_values; // writing this value name fails
  int open_objects = 0;

  static std::string Path(RootKey root, const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.front() == '\\') p.erase(0, 1);
    return Lower((root == RootKey::CurrentUser ? "HKCU\\" : "HKLM\\") + p);
  }
  void SetString(const std::string& key, const std::string& name, const std::string& text,
                 std::uint32_t type = kSz) {
    keys[Lower(key)][Lower(name)] = Value{type, text + '\0'};
  }
  void SetRaw(const std::string& key, const std::string& name, std::uint32_t type, std::string data) {
    keys[Lower(key)][Lower(name)] = Value{type, std::move(data)};
  }
  bool HasKey(const std::string& key) const { return keys.count(Lower(key)) != 0; }
  const Value* Find(const std::string& key, const std::string& name) const {
    auto k = keys.find(Lower(key));
    if (k == keys.end()) return nullptr;
    auto v = k->second.find(Lower(name));
    return v == k->second.end() ? nullptr : &v->second;
  }
};

class Registry : public kestrove::Registry {
 public:
  explicit Registry(RegistryData& data) : data_(data) { ++data_.open_objects; }
  ~Registry() override { --data_.open_objects; }

  void SetRootKey(RootKey root) override { root_ = root; }
  bool OpenKey(const std::string& path, bool create) override {
    CloseKey();
    const std::string full = RegistryData::Path(root_, path);
    if (data_.locked_keys.count(full)) return false;
    if (!data_.keys.count(full)) {
      if (!create) return false;
      data_.keys[full];
    }
    open_ = full;
    return true;
  }
  void CloseKey() override { open_.clear(); }
  std::string ReadString(const std::string& name) override {
    const auto* value = open_.empty() ? nullptr : data_.Find(open_, name);
    if (!value || value->data.empty()) return "";
    if (value->type != RegistryData::kSz && value->type != RegistryData::kExpandSz) {
      throw ERegistryException(FormatText(text::kErrorWrongDataType, name));
    }
    return value->data.substr(0, value->data.find('\0'));
  }
  void WriteString(const std::string& name, const std::string& value) override {
    if (open_.empty() || data_.failing_values.count(name)) {
      throw ERegistryException(FormatText(text::kErrorCannotSetValue, name));
    }
    data_.SetString(open_, name, value);
  }
  bool DeleteKey(const std::string& path) override {
    const std::string full = RegistryData::Path(root_, path);
    if (!data_.keys.count(full) || data_.locked_keys.count(full) || data_.sticky_keys.count(full)) {
      return false;
    }
    for (auto it = data_.keys.begin(); it != data_.keys.end();) {
      const bool inside = it->first == full || it->first.rfind(full + "\\", 0) == 0;
      it = inside ? data_.keys.erase(it) : std::next(it);
    }
    return true;
  }
  bool DeleteValue(const std::string& name) override {
    if (open_.empty()) return false;
    return data_.keys[open_].erase(Lower(name)) != 0;
  }

 private:
  RegistryData& data_;
  RootKey root_ = RootKey::CurrentUser;
  std::string open_;
};

class RegistryFactory : public kestrove::RegistryFactory {
 public:
  RegistryData data;
  // Each object refers to the factory's data, so the factory has to outlive it.
  std::unique_ptr<kestrove::Registry> Create() override { return std::make_unique<Registry>(data); }
};

// Profile files by name: sections and keys in file order, names compared
// without regard to case; reading trims as the platform does.
struct ProfileData {
  using Section = std::vector<std::pair<std::string, std::string>>;
  std::map<std::string, std::vector<std::pair<std::string, Section>>> files;
  std::set<std::string> unwritable;
  int open_objects = 0;
  // Calls that reach the file, for telling the whole-section way from the
  // per-key way.
  int key_reads = 0, key_writes = 0, section_reads = 0, section_writes = 0;
  // What ReadStoredText gives for a file instead of its lines written out, to
  // stand for bytes the platform does not list (comments, blank lines, ...).
  std::map<std::string, std::string> stored_text;

  // The file as the platform writes it: "[section]" and "key=value" lines, CR LF.
  std::optional<std::string> Text(const std::string& file) const {
    if (auto raw = stored_text.find(file); raw != stored_text.end()) return raw->second;
    auto f = files.find(file);
    if (f == files.end()) return std::nullopt;
    std::string text;
    for (const auto& [name, keys] : f->second) {
      text += "[" + name + "]\r\n";
      for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
    }
    return text;
  }

  Section* FindSection(const std::string& file, const std::string& section) {
    auto f = files.find(file);
    if (f == files.end()) return nullptr;
    for (auto& [name, keys] : f->second) {
      if (Lower(name) == Lower(section)) return &keys;
    }
    return nullptr;
  }
  std::string* FindValue(const std::string& file, const std::string& section, const std::string& key) {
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
  Profile(ProfileData& data, std::string file) : data_(data), file_(std::move(file)) { ++data_.open_objects; }
  ~Profile() override { --data_.open_objects; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override {
    ++data_.key_reads;
    const std::string* raw = data_.FindValue(file_, section, key);
    if (!raw) return fallback;
    std::string v = *raw;
    const auto first = v.find_first_not_of(" \t");
    v = first == std::string::npos ? "" : v.substr(first, v.find_last_not_of(" \t") - first + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    return v.substr(0, 2047);
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    ++data_.key_writes;
    if (data_.unwritable.count(file_)) throw EIniFileException(FormatText(text::kErrorCannotWriteFile, file_));
    data_.stored_text.erase(file_);
    if (std::string* existing = data_.FindValue(file_, section, key)) {
      *existing = value;
      return;
    }
    ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) s = &data_.files[file_].emplace_back(section, ProfileData::Section{}).second;
    s->emplace_back(key, value);
  }
  bool ValueExists(const std::string& section, const std::string& key) override {
    return data_.FindValue(file_, section, key) != nullptr;
  }
  std::vector<std::string> ReadSectionValues(const std::string& section) override {
    ++data_.section_reads;
    std::vector<std::string> lines;
    if (const ProfileData::Section* s = data_.FindSection(file_, section)) {
      for (const auto& [key, value] : *s) lines.push_back(key + "=" + value);
    }
    return lines;
  }
  void WriteSectionValues(const std::string& section, const std::vector<std::string>& lines) override {
    ++data_.section_writes;
    if (data_.unwritable.count(file_)) throw EIniFileException(FormatText(text::kErrorCannotWriteFile, file_));
    ProfileData::Section* s = data_.FindSection(file_, section);
    if (!s) s = &data_.files[file_].emplace_back(section, ProfileData::Section{}).second;
    s->clear();
    for (const std::string& line : lines) {
      const auto equals = line.find('=');
      s->emplace_back(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
    }
    data_.stored_text.erase(file_);
  }
  std::optional<std::string> ReadStoredText() override { return data_.Text(file_); }

 private:
  ProfileData& data_;
  std::string file_;
};

class ProfileFactory : public kestrove::ProfileFactory {
 public:
  ProfileData data;
  std::unique_ptr<ProfileFile> Open(const std::string& file) override {
    return std::make_unique<Profile>(data, file);
  }
};

}  // namespace kestrove::fake
