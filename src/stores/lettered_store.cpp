#include "stores/lettered_store.h"

#include "core/errors.h"
#include "core/names.h"
#include "stores/lettered_codec.h"
#include "stores/one_key_history.h"

namespace kestrove {

bool LetteredStore::Load(EntrySink& sink, HistoryStamp& stamp) {
  return LoadOneKey(registry_, key_path_, sink, stamp, [this](Registry& key, EntryBatcher& batcher) {
    suffixes_.ForgetAll();
    unreached_.clear();
    std::wstring mru_list;
    try {
      mru_list = key.ReadString(name::kMruListValue);
    } catch (const RegistryError&) {
      // Any letter may belong to the history.
      for (const std::wstring& value : key.ValueNames()) {
        if (const auto letter = LetterOf(value)) unreached_.push_back(*letter);
      }
      throw;
    }
    const std::wstring listed = ListedLetters(mru_list);
    DecodeLettered(
        mru_list,
        [&](const std::wstring& name) {
          try {
            return key.ReadString(name);
          } catch (const RegistryError&) {
            unreached_ = listed.substr(listed.find(name.front()));
            throw;
          }
        },
        [&](std::wstring stored) {
          batcher.Take(suffix_ == Suffix::BackslashOne ? suffixes_.Read(std::move(stored)) : std::move(stored));
        });
  });
}

HistoryStamp LetteredStore::Stamp() { return OneKeyStamp(registry_, key_path_); }

HistoryStamp LetteredStore::Save(const std::vector<std::wstring>& entries) {
  std::vector<std::wstring> stored;
  stored.reserve(entries.size());
  for (const std::wstring& entry : entries) stored.push_back(suffix_ == Suffix::BackslashOne ? suffixes_.Stored(entry) : entry);

  auto registry = registry_.Create();
  registry->OpenKey(key_path_, true);
  // What the key holds now only decides how to keep it readable on the way:
  // a value that cannot be read as text holds no entry to keep.
  auto text_of = [&](const std::wstring& name) -> std::optional<std::wstring> {
    try {
      return registry->ReadString(name);
    } catch (const RegistryError&) {
      return std::nullopt;
    }
  };
  const WritePlan plan = PlanLetteredWrite(
      stored, text_of(name::kMruListValue),
      [&](const std::wstring& name) { return text_of(name).value_or(L""); }, registry->ValueNames(), unreached_);
  ApplyWritePlan(*registry, plan);
  return {registry->LastWriteTime()};
}

std::optional<std::size_t> LetteredStore::MaxEntries() const { return kLetteredMaxEntries; }

}  // namespace kestrove
