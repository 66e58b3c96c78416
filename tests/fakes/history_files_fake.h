// Files of histories kept in files, in memory: each a byte string with a
// write time that every change moves on; the named locks another program
// holds; failures on demand.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "core/errors.h"
#include "stores/history_file.h"

namespace kestrove::fake {

class StringSource : public ByteSource {
 public:
  // Reads hand back at most `step` bytes each, so that records cross chunks.
  explicit StringSource(std::string bytes, std::size_t step = SIZE_MAX) : bytes_(std::move(bytes)), step_(step) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::min({size, step_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, got);
    at_ += got;
    return got;
  }

 private:
  std::string bytes_;
  std::size_t step_;
  std::size_t at_ = 0;
};

struct OutOfMemory : ByteSource {
  std::size_t Read(char*, std::size_t) override { throw std::bad_alloc(); }
};

struct StringSink : ByteSink {
  std::string bytes;
  void Write(std::string_view more) override { bytes.append(more); }
};

class HistoryFiles : public kestrove::HistoryFiles {
 public:
  std::map<std::wstring, std::string> files;
  std::set<std::wstring> held_locks;  // held by another program for longer than any wait
  std::wstring roaming = L"C:\\Users\\Alice\\AppData\\Roaming";
  bool refuse_replace = false;
  bool out_of_memory = false;  // a read runs out of memory, as a 32-bit process can
  std::vector<std::wstring> locks_taken;
  std::vector<unsigned> lock_waits;
  int opened_to_read = 0;

  // Sets a file's bytes, as another program would.
  void Put(const std::wstring& path, std::string bytes) {
    files[path] = std::move(bytes);
    ++times_[path];
  }

  std::wstring RoamingAppData() override { return roaming; }
  std::wstring LowerCase(const std::wstring& path) override {
    std::wstring lower = path;
    for (wchar_t& c : lower) {
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lower;
  }
  std::optional<FileStamp> StampOf(const std::wstring& path) override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return FileStamp{found->second.size(), times_[path]};
  }
  std::unique_ptr<ByteSource> OpenToRead(const std::wstring& path) override {
    const auto found = files.find(path);
    if (found == files.end()) return nullptr;
    ++opened_to_read;
    if (out_of_memory) return std::make_unique<OutOfMemory>();
    return std::make_unique<StringSource>(found->second, 7);
  }
  std::unique_ptr<FileReplacement> Replace(const std::wstring& path) override {
    if (refuse_replace) throw HistoryFileError(L"cannot write " + path);
    return std::make_unique<Replacement>(*this, path);
  }
  std::unique_ptr<HeldLock> Lock(const std::wstring& name, unsigned wait_ms) override {
    lock_waits.push_back(wait_ms);
    if (held_locks.contains(name)) return nullptr;
    locks_taken.push_back(name);
    return std::make_unique<HeldLock>();
  }

 private:
  class Replacement : public FileReplacement {
   public:
    Replacement(HistoryFiles& owner, std::wstring path) : owner_(owner), path_(std::move(path)) {}
    void Write(std::string_view bytes) override { bytes_.append(bytes); }
    void Commit() override { owner_.Put(path_, bytes_); }

   private:
    HistoryFiles& owner_;
    std::wstring path_;
    std::string bytes_;
  };

  std::map<std::wstring, std::uint64_t> times_;
};

}  // namespace kestrove::fake
