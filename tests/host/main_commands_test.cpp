// The typed-URL history store and the main window's registry commands (reload,
// write, close confirmation) against the fake registry and window.
#include "stores/numbered_history_store.h"

#include <gtest/gtest.h>

#include "commands/main_commands.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/names.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/command_fixture.h"
#include "fakes/url_values.h"
#include "list/entry_list.h"

namespace kestrove {
namespace {

using Items = std::vector<std::wstring>;
using Data = fake::RegistryData;
// A key's values by lower-case name: type and raw data.
using Values = std::map<std::wstring, Data::Value>;

// Full path under the current user's root, as the fake registry names keys. Its map is indexed by
// lower-cased paths, so code that goes to data_.keys directly must pass this through fake::Lower
// first.
const std::wstring kKey = Data::Path(RootKey::CurrentUser, name::kTypedUrlsKey);
const std::wstring kSubkey = kKey + L"\\sub";
constexpr std::uint64_t kNow = 0x01DB'2F00'1234'5678;  // a FILETIME in 2024
// Has to stay in the folder of the executable path that env_ reports, C:\Kestrove\, because the
// commands derive the settings folder from that path.
constexpr wchar_t kSettings[] = L"C:\\Kestrove\\kestro.ini";

// A value to plant in the history key. It carries type and raw bytes rather than text, so a test
// can also store a number or a string value with no data at all.
struct Stored {
  std::wstring name;
  Data::Value value;
};
Stored Sz(const std::wstring& name, const std::wstring& text) { return {name, Data::Sz(text)}; }
// A REG_DWORD holding 5 in little-endian bytes. The amount is irrelevant: the tests need a type
// that is not text.
Stored Number(const std::wstring& name) { return {name, {Data::kDword, {5, 0, 0, 0}}}; }

Items Numbered(int count, const std::wstring& stem = L"http://example.com/") {
  Items items;
  for (int i = 1; i <= count; ++i) items.push_back(stem + std::to_wstring(i));
  return items;
}

using fake::UrlValues;

// The store's batches into the fake window's list.
class FormSink : public EntrySink {
 public:
  explicit FormSink(fake::Form& form) : form(form) {}
  void Clear() override { form.Clear(); }
  void Append(const std::vector<std::wstring>& batch) override { form.Append(batch); }

 private:
  fake::Form& form;
};

class MainCommandsTest : public fake::CommandFixture {
 protected:

  void StoreHistory(const std::vector<Stored>& values) {
    data.keys[fake::Lower(kKey)];
    for (const Stored& v : values) data.SetRaw(kKey, v.name, v.value.type, v.value.data);
  }
  Values HistoryRow() const {
    return data.keys.at(fake::Lower(kKey));
  }
  bool Load() {
    FormSink sink(form);
    HistoryStamp stamp;
    return NumberedHistoryStore(registry, name::kTypedUrlsKey).Load(sink, stamp);
  }
  // The form as a command finds it after the user edited the list.
  void EditedForm(const Items& items) {
    form.items = items;
    form.edit_text = L"typed";
    form.status = L"before";
    form.caption = FromCp932(text::kCaptionChanged.japanese);
  }
};

// The history store read on its own, with the same fake registry and window.
using NumberedHistoryStoreTest = MainCommandsTest;

TEST_F(NumberedHistoryStoreTest, LoadReadsUpToTheFirstMissingOrEmptyValue) {
  struct Case {
    const wchar_t* name;
    std::vector<Stored> history;
    Items loaded;
    std::wstring error;
  };
  std::vector<Stored> twenty;
  for (const std::wstring& url : Numbered(20)) twenty.push_back(Sz(L"url" + url.substr(19), url));
  const Case cases[] = {
      {L"gap after url2", {Sz(L"url1", L"a"), Sz(L"url2", L"b"), Sz(L"url4", L"d")}, {L"a", L"b"}, L""},
      {L"url1 missing", {Sz(L"url2", L"b"), Sz(L"url3", L"c")}, {}, L""},
      {L"url2 empty text", {Sz(L"url1", L"a"), Sz(L"url2", L""), Sz(L"url3", L"c")}, {L"a"}, L""},
      {L"url2 without data", {Sz(L"url1", L"a"), {L"url2", {Data::kSz, {}}}, Sz(L"url3", L"c")}, {L"a"}, L""},
      {L"expandable text unexpanded", {{L"url1", Data::Sz(L"%TEMP%\\x", Data::kExpandSz)}}, {L"%TEMP%\\x"}, L""},
      {L"number at url3", {Sz(L"url1", L"a"), Sz(L"url2", L"b"), Number(L"url3"), Sz(L"url4", L"d")}, {L"a", L"b"},
       FormatText(text::kErrorWrongDataType, L"url3")},
      {L"number at url1", {Number(L"url1")}, {}, FormatText(text::kErrorWrongDataType, L"url1")},
      {L"repeats are the store's to keep", {Sz(L"url1", L"a"), Sz(L"url2", L"b"), Sz(L"url3", L"a")}, {L"a", L"b", L"a"}, L""},
      {L"twenty", twenty, Numbered(20), L""},
  };
  for (const Case& c : cases) {
    data.keys.clear();
    StoreHistory(c.history);
    form.items = {L"old"};
    EXPECT_EQ(ErrorOf([&] { Load(); }), c.error) << c.name;
    EXPECT_EQ(form.items, c.loaded) << c.name;
    EXPECT_EQ(data.open_objects, 0) << c.name;
  }
}

// A missing key reads as nothing; one that is there but cannot be opened is
// the read error naming it. Either way the list stays.
TEST_F(NumberedHistoryStoreTest, LoadKeepsTheListWhenTheKeyCannotBeOpened) {
  for (const bool locked : {false, true}) {
    data.keys.clear();
    if (locked) {
      StoreHistory({Sz(L"url1", L"a")});
      data.locked_keys.insert(fake::Lower(kKey));
    }
    form.items = {L"x", L"y"};
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(Load()); }),
              locked ? FormatText(text::kErrorCannotGetData, KeyName(name::kTypedUrlsKey)) : L"")
        << locked;
    EXPECT_EQ(form.items, (Items{L"x", L"y"})) << locked;
    EXPECT_EQ(data.open_objects, 0) << locked;
  }
}

TEST_F(NumberedHistoryStoreTest, LoadKeepsWhatTheBoxTookWhenItRefusesAnEntry) {
  StoreHistory({Sz(L"url1", L"a"), Sz(L"url2", L"b"), Sz(L"url3", L"c")});
  form.refuse_from = 2;
  EXPECT_EQ(ErrorOf([&] { Load(); }), FromCp932(text::kErrorCannotInsertLine.japanese));
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MainCommandsTest, ReloadWithoutAHistoryKey) {
  // At start-up: an empty list, the read reported, no marker.
  commands.Reload();
  EXPECT_EQ(form.items, Items{});
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  // Later, with edited entries: they stay, the marker goes.
  EditedForm({L"x", L"y"});
  commands.Reload();
  EXPECT_EQ(form.items, (Items{L"x", L"y"}));
  EXPECT_EQ(form.edit_text, L"");
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  EXPECT_FALSE(data.HasKey(kKey));
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MainCommandsTest, ReloadDropsARepeatAndStillReportsTheRead) {
  StoreHistory({Sz(L"url1", L"a"), Sz(L"url2", L"b"), Sz(L"url3", L"a")});
  EditedForm({L"x"});
  commands.Reload();
  EXPECT_EQ(form.items, (Items{L"a", L"b"}));
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
}

TEST_F(MainCommandsTest, EntriesCodePage932CannotHoldComeBackExactly) {
  const Items history = {L"http://\uD55C.example/", L"http://\uAD6D.example/", L"file:///C:/Users/Jos\u00E9/n.txt",
                         L"http://example.com/\U0001F600"};
  std::vector<Stored> stored;
  for (std::size_t i = 0; i < history.size(); ++i) stored.push_back(Sz(L"url" + std::to_wstring(i + 1), history[i]));
  StoreHistory(stored);
  commands.Reload();
  EXPECT_EQ(form.items, history);
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese));
  form.edit_text = L"http://example.org/";
  AddEntry(form);
  commands.Write();
  Items written = history;
  written.push_back(L"http://example.org/");
  EXPECT_EQ(HistoryRow(), UrlValues(written));
}

TEST_F(MainCommandsTest, ReloadStopsAtANumberBeforeEverythingElse) {
  StoreHistory({Sz(L"url1", L"a"), Sz(L"url2", L"a"), Number(L"url3"), Sz(L"url4", L"d")});
  profiles.data.files[kSettings] = {{L"Option", {{L"StartUp", L"-1"}}}};
  arguments = {L"/s"};
  EditedForm({L"x"});
  EXPECT_EQ(ErrorOf([&] { commands.Reload(); }), FormatText(text::kErrorWrongDataType, L"url3"));
  // No clean-up, option, status, caption or silent steps.
  EXPECT_EQ(form.items, (Items{L"a", L"a"}));
  EXPECT_EQ(form.edit_text, L"typed");
  EXPECT_FALSE(form.option);
  EXPECT_EQ(form.status, L"before");
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  EXPECT_FALSE(form.activation_bound);
  EXPECT_EQ(HistoryRow().size(), 4u);
  EXPECT_EQ(data.open_objects, 0);
}

TEST_F(MainCommandsTest, SilentModeOnlyForExactlySlashSmallS) {
  struct Case {
    std::vector<std::wstring> arguments;
    bool silent;
  };
  const Case cases[] = {
      {{L"/s"}, true}, {{L"/s", L"more"}, true}, {{L"/S"}, false}, {{L"-s"}, false},
      {{L"/s2"}, false}, {{L"x", L"/s"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    const std::wstring name = c.arguments.empty() ? L"(none)" : c.arguments.front();
    data.keys.clear();
    StoreHistory({Sz(L"url1", L"a"), Sz(L"url2", L"b"), Sz(L"url3", L"c")});
    data.keys[fake::Lower(kSubkey)];
    form.Reset();
    form.on_click_clear_all = [this] { commands.ClearAll(); };
    form.on_click_write = [this] { commands.Write(); };
    arguments = c.arguments;
    commands.Reload();
    EXPECT_EQ(form.activation_bound, c.silent) << name;
    EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese)) << name;
    if (c.silent) {
      EXPECT_EQ(form.items, Items{}) << name;
      EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese)) << name;
      EXPECT_EQ(HistoryRow(), Values{}) << name;
      EXPECT_FALSE(data.HasKey(kSubkey)) << name;
    } else {
      EXPECT_EQ(form.items, (Items{L"a", L"b", L"c"})) << name;
      EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryRead.japanese)) << name;
      EXPECT_EQ(HistoryRow(), UrlValues({L"a", L"b", L"c"})) << name;
      EXPECT_TRUE(data.HasKey(kSubkey)) << name;
    }
    EXPECT_EQ(data.open_objects, 0) << name;
  }
}

TEST_F(MainCommandsTest, SilentModeWithoutAHistoryKeyLeavesAnEmptyOne) {
  arguments = {L"/s"};
  commands.Reload();
  EXPECT_TRUE(data.HasKey(kKey));
  EXPECT_EQ(HistoryRow(), Values{});
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
  EXPECT_TRUE(form.activation_bound);
}

TEST_F(MainCommandsTest, WriteReplacesTheKeyWithTheList) {
  struct Case {
    const wchar_t* name;
    int old_values;
    Items list;
  };
  const Case cases[] = {
      {L"x, y over 25 values and a subkey", 25, {L"x", L"y"}},
      {L"twenty entries", 0, Numbered(20)},
      {L"empty list", 3, {}},
  };
  for (const Case& c : cases) {
    data.keys.clear();
    StoreHistory({});
    for (int i = 1; i <= c.old_values; ++i) StoreHistory({Sz(L"url" + std::to_wstring(i), L"old")});
    // Names like an entry's that are none go as well.
    StoreHistory({Sz(L"other", L"kept?"), Sz(L"url01", L"0"), Sz(L"url0", L"0"), Sz(L"url2x", L"0"), Sz(L"url", L"0")});
    data.keys[fake::Lower(kSubkey)];
    data.keys[fake::Lower(kSubkey + L"\\deeper")];
    EditedForm(c.list);
    commands.Write();
    EXPECT_EQ(HistoryRow(), UrlValues(c.list)) << c.name;
    EXPECT_FALSE(data.HasKey(kSubkey)) << c.name;
    EXPECT_FALSE(data.HasKey(kSubkey + L"\\deeper")) << c.name;
    EXPECT_EQ(form.items, c.list) << c.name;
    EXPECT_EQ(form.edit_text, L"") << c.name;
    EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese)) << c.name;
    EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese)) << c.name;
    EXPECT_EQ(data.open_objects, 0) << c.name;
  }
}

TEST_F(MainCommandsTest, WriteLeavesASubkeyThatCannotBeDeleted) {
  StoreHistory({Sz(L"url1", L"1"), Sz(L"url2", L"2"), Sz(L"url3", L"3"), Sz(L"other", L"o")});
  data.keys[fake::Lower(kSubkey)];
  data.sticky_subkeys.insert(fake::Lower(kSubkey));
  EditedForm({L"a", L"b"});
  commands.Write();
  EXPECT_EQ(HistoryRow(), UrlValues({L"a", L"b"}));
  EXPECT_TRUE(data.HasKey(kSubkey));
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(data.open_objects, 0);
}

// The key cannot be created or opened: the write error names it, also for an
// empty list, and the command stops.
TEST_F(MainCommandsTest, WriteWhenTheKeyCannotBeCreated) {
  data.locked_keys.insert(fake::Lower(kKey));
  for (const Items& list : {Items{}, Items{L"a", L"b"}}) {
    EditedForm(list);
    EXPECT_EQ(ErrorOf([&] { commands.Write(); }), FormatText(text::kErrorCannotSetValue, KeyName(name::kTypedUrlsKey)))
        << list.size();
    EXPECT_EQ(form.items, list);
    EXPECT_EQ(form.edit_text, L"typed");
    EXPECT_EQ(form.status, L"before");
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
    EXPECT_FALSE(data.HasKey(kKey));
    EXPECT_EQ(data.open_objects, 0);
  }
}

// Nothing is deleted before it is replaced: the old values from the one that
// failed on stay, each one overwritten has its copy after the last, and the
// other values and the subkeys stay.
TEST_F(MainCommandsTest, WriteStopsAtAValueThatCannotBeSetKeepingWhatItHasNotReplaced) {
  for (int k = 1; k <= 4; ++k) {
    const std::wstring failing = L"url" + std::to_wstring(k);
    data.keys.clear();
    data.failing_values = {failing};
    StoreHistory({Sz(L"url1", L"old1"), Sz(L"url2", L"old2"), Sz(L"url3", L"old3"), Sz(L"url4", L"old4"),
                  Sz(L"url5", L"old5"), Sz(L"other", L"o")});
    data.keys[fake::Lower(kSubkey)];
    EditedForm({L"a", L"b", L"c", L"d"});
    EXPECT_EQ(ErrorOf([&] { commands.Write(); }), FormatText(text::kErrorCannotSetValue, failing)) << k;
    Values expected = UrlValues({L"old1", L"old2", L"old3", L"old4", L"old5"});
    const Items list = {L"a", L"b", L"c", L"d"};
    for (int i = 1; i < k; ++i) expected[L"url" + std::to_wstring(i)] = Data::Sz(list[i - 1]);
    for (int i = 1; i <= k; ++i) expected[L"url" + std::to_wstring(5 + i)] = Data::Sz(L"old" + std::to_wstring(i));
    expected[L"other"] = Data::Sz(L"o");
    EXPECT_EQ(HistoryRow(), expected) << k;
    EXPECT_TRUE(data.HasKey(kSubkey)) << k;
    EXPECT_EQ(form.items, list) << k;
    EXPECT_EQ(form.edit_text, L"typed") << k;
    EXPECT_EQ(form.status, L"before") << k;
    EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese)) << k;
    EXPECT_EQ(data.open_objects, 0) << k;
  }
}

// The history key changed by another program after the reload: the write
// asks first; No changes nothing, Yes writes. Unchanged, nothing is asked.
TEST_F(MainCommandsTest, WriteAsksBeforeOverwritingAnotherProgramsChange) {
  struct Case {
    const wchar_t* name;
    std::function<void()> change;  // by another program, after the reload
    bool asked;
  };
  const Case cases[] = {
      {L"unchanged", [] {}, false},
      {L"a value added", [this] { data.SetString(kKey, L"url3", L"c"); }, true},
      {L"a value deleted",
       [this] {
         data.keys[fake::Lower(kKey)].erase(L"url2");
         data.Touch(kKey);
       },
       true},
      {L"the key deleted", [this] { data.keys.erase(fake::Lower(kKey)); }, true},
  };
  for (const Case& c : cases) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(testing::Message() << (yes ? "yes: " : "no: ") << c.name);
      data.keys.clear();
      StoreHistory({Sz(L"url1", L"a"), Sz(L"url2", L"b")});
      form.Reset();
      commands.Reload();
      c.change();
      const std::optional<Values> before =
          data.HasKey(kKey) ? std::optional<Values>(HistoryRow()) : std::nullopt;
      EditedForm({L"x"});
      form.overwrite = yes;
      const bool written = commands.Write();
      EXPECT_EQ(form.overwrite_questions, c.asked ? 1 : 0);
      EXPECT_EQ(written, yes || !c.asked);
      if (written) {
        EXPECT_EQ(HistoryRow(), UrlValues({L"x"}));
        EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
        EXPECT_EQ(form.caption, FromCp932(text::kCaption.japanese));
        // Its own write is no other program's change.
        EXPECT_TRUE(commands.Write());
        EXPECT_EQ(form.overwrite_questions, c.asked ? 1 : 0);
      } else {
        EXPECT_EQ(data.HasKey(kKey) ? std::optional<Values>(HistoryRow()) : std::nullopt, before);
        EXPECT_EQ(form.items, Items{L"x"});
        EXPECT_EQ(form.edit_text, L"typed");
        EXPECT_EQ(form.status, L"before");
        EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
      }
      EXPECT_EQ(data.open_objects, 0);
    }
  }
}

TEST_F(MainCommandsTest, ACloseWhoseWriteIsDeclinedDoesNotClose) {
  StoreHistory({Sz(L"url1", L"a")});
  commands.Reload();
  data.SetString(kKey, L"url2", L"b");
  EditedForm({L"x"});
  form.answer = QuestionAnswer::Yes;
  form.overwrite = false;
  EXPECT_FALSE(commands.ConfirmClose());
  EXPECT_EQ(form.overwrite_questions, 1);
  EXPECT_EQ(HistoryRow(), UrlValues({L"a", L"b"}));
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
}

TEST_F(MainCommandsTest, ASilentRunDoesNotAsk) {
  StoreHistory({Sz(L"url1", L"a")});
  commands.Reload();
  data.SetString(kKey, L"url2", L"b");
  arguments = {L"/s"};
  EditedForm({L"x"});
  EXPECT_TRUE(commands.Write());
  EXPECT_EQ(form.overwrite_questions, 0);
  EXPECT_EQ(HistoryRow(), UrlValues({L"x"}));
}

TEST_F(MainCommandsTest, ConfirmCloseAsksOnlyWithTheMarkerAndWritesOnYes) {
  struct Case {
    const wchar_t* name;
    std::wstring caption;
    QuestionAnswer answer;
    bool may_close;
    bool asked;
    bool written;
  };
  const Case cases[] = {
      {L"unchanged", FromCp932(text::kCaption.japanese), QuestionAnswer::Yes, true, false, false},
      {L"yes", FromCp932(text::kCaptionChanged.japanese), QuestionAnswer::Yes, true, true, true},
      {L"no", FromCp932(text::kCaptionChanged.japanese), QuestionAnswer::No, true, true, false},
      {L"cancel", FromCp932(text::kCaptionChanged.japanese), QuestionAnswer::Cancel, false, true, false},
  };
  for (const Case& c : cases) {
    data.keys.clear();
    StoreHistory({Sz(L"url1", L"old")});
    EditedForm({L"a"});
    form.caption = c.caption;
    form.answer = c.answer;
    form.questions_asked = 0;
    EXPECT_EQ(commands.ConfirmClose(), c.may_close) << c.name;
    EXPECT_EQ(form.questions_asked, c.asked ? 1 : 0) << c.name;
    EXPECT_EQ(HistoryRow(), UrlValues({c.written ? L"a" : L"old"})) << c.name;
    EXPECT_EQ(form.status, c.written ? FromCp932(text::kStatusRegistryWritten.japanese) : L"before") << c.name;
    EXPECT_EQ(form.caption, c.written ? FromCp932(text::kCaption.japanese) : c.caption) << c.name;
    EXPECT_EQ(data.open_objects, 0) << c.name;
  }
}

TEST_F(MainCommandsTest, ConfirmCloseStopsWhenTheWriteAfterYesFails) {
  data.failing_values.insert(L"url1");
  EditedForm({L"a"});
  form.answer = QuestionAnswer::Yes;
  EXPECT_EQ(ErrorOf([&] { commands.ConfirmClose(); }), FormatText(text::kErrorCannotSetValue, L"url1"));
  EXPECT_EQ(form.caption, FromCp932(text::kCaptionChanged.japanese));
  EXPECT_EQ(form.status, L"before");
  EXPECT_EQ(data.open_objects, 0);
}

}  // namespace
}  // namespace kestrove
