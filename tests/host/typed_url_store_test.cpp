// The typed-URL history store and the main window's registry commands (reload,
// write, close confirmation) against the fake registry and window.
#include "stores/typed_url_store.h"

#include <gtest/gtest.h>

#include "app/main_commands.h"
#include "core/errors.h"
#include "core/texts.h"
#include "fakes.h"
#include "list/url_list.h"

namespace kestrove {
namespace {

using Items = std::vector<std::string>;
using Data = fake::RegistryData;
// A key's values by name: type and raw data.
using Values = std::map<std::string, std::pair<std::uint32_t, std::string>>;

// Runs the history store and the registry commands on in-memory registry data and a form object,
// so what a command did can be read straight from both. A test seeds the history key, sets the
// form to a known edited state, runs Load, Reload, WriteReg or ConfirmClose, then compares the
// stored values, the form's fields and the number of registry objects still open. The form's click
// handlers lead back into ClearAllUrls and WriteReg, which is how a silent reload reaches the
// write. Seeding has to come before the command, because nothing is read again afterwards.
constexpr char kKey[] = "HKCU\\Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr char kSubkey[] = "HKCU\\Software\\Microsoft\\Internet Explorer\\TypedURLs\\sub";
constexpr char kSettings[] = "C:\\Kestrove\\kestro.ini";

struct Stored {
  std::string name;
  std::uint32_t type;
  std::string data;
};
// The closing NUL is part of the stored data: "a" takes two bytes and "" takes one, so an empty
// text differs from a value with no data at all.
Stored Sz(const std::string& name, const std::string& text) { return {name, Data::kSz, text + '\0'}; }
// The explicit length 4 is needed because the literal contains NUL bytes; without it the string
// would end after the first byte. The bytes are the number 5, low byte first.
const Stored kNumber{"", Data::kDword, std::string("\x05\x00\x00\x00", 4)};
Stored Number(const std::string& name) { return {name, kNumber.type, kNumber.data}; }

// The message of the kestrove::Exception the action throws; "" when none.
template <typename Action>
std::string ErrorOf(Action&& action) {
  // Only kestrove::Exception is turned into text. Another exception type passes through and fails
  // the test instead of being mistaken for a message.
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

// Counts from 1 to match the value names, so entry 12 ends in "12" and belongs to url12.
Items Numbered(int count, const std::string& stem = "http://example.com/") {
  Items items;
  for (int i = 1; i <= count; ++i) items.push_back(stem + std::to_string(i));
  return items;
}

// The key's values as written by WriteString: REG_SZ, text and one NUL.
Values SzValues(const Items& texts) {
  Values values;
  // The names start at url1 while the index starts at 0. Comparing whole maps also means that a
  // left-over value in the key fails a test, not just a wrong one.
  for (std::size_t i = 0; i < texts.size(); ++i) values["url" + std::to_string(i + 1)] = {Data::kSz, texts[i] + '\0'};
  return values;
}

// Shared state for the tests: registry data, settings files, arguments and form, all wired into
// one MainCommands. Tests change these members directly, and the commands see the change at their
// next call.
class RegistryCommands : public testing::Test {
 protected:
  RegistryCommands() {
    // The handlers use members declared further down, which is fine because they run only when a
    // command clicks, after construction is complete.
    form_.on_click_clear_all = [this] { ClearAllUrls(form_); };
    form_.on_click_write = [this] { commands_.WriteReg(); };
  }

  void StoreHistory(const std::vector<Stored>& values) {
    // Indexing creates the key, so StoreHistory({}) leaves a present but empty key. Existing
    // values are not removed; repeated calls add up until data_.keys is cleared.
    data_.keys[fake::Lower(kKey)];
    for (const Stored& v : values) data_.SetRaw(kKey, v.name, v.type, v.data);
  }
  Values History() const {
    Values values;
    // The lookup uses at(), which throws when the key is absent instead of creating it. Tests that
    // expect no key ask HasKey instead.
    for (const auto& [name, value] : data_.keys.at(fake::Lower(kKey))) values[name] = {value.type, value.data};
    return values;
  }
  // The form as a command finds it after the user edited the list.
  void EditedForm(const Items& items) {
    // Each field gets a value that a completed command would replace, so "typed", "before" or the
    // changed caption still being there proves that a step was not reached.
    form_.items = items;
    form_.edit_text = "typed";
    form_.status = "before";
    form_.caption = text::kCaptionChanged;
  }

  // The order of these members matters: data_ refers into registry_, env_ is built from registry_
  // and profiles_, and commands_ from form_ and env_. Members are constructed in the order they
  // are declared.
  fake::RegistryFactory registry_;
  Data& data_ = registry_.data;
  fake::ProfileFactory profiles_;
  std::vector<std::string> arguments_;
  // The arguments are fetched through a lambda at the time of the call, so a test can set
  // arguments_ after the fixture has been built.
  CommandEnvironment env_{registry_, profiles_, [] { return std::string("C:\\Kestrove\\kestro.exe"); },
                          [this] { return arguments_; }, [] { return std::string("."); }};
  fake::Form form_;
  MainCommands commands_{form_, env_};
};

// The load walks url1, url2 and so on and ends quietly at a missing or empty value, but throws at
// a value of the wrong type. Entries read before the error stay in the list.
TEST_F(RegistryCommands, LoadReadsUpToTheFirstMissingOrEmptyValue) {
  struct Case {
    const char* name;
    std::vector<Stored> history;
    Items loaded;
    std::string error;
  };
  std::vector<Stored> twenty;
  for (const std::string& url : Numbered(20)) twenty.push_back(Sz("url" + url.substr(19), url));
  const Case cases[] = {
      {"gap after url2", {Sz("url1", "a"), Sz("url2", "b"), Sz("url4", "d")}, {"a", "b"}, ""},
      {"url1 missing", {Sz("url2", "b"), Sz("url3", "c")}, {}, ""},
      {"url2 empty text", {Sz("url1", "a"), Sz("url2", ""), Sz("url3", "c")}, {"a"}, ""},
      {"url2 without data", {Sz("url1", "a"), {"url2", Data::kSz, ""}, Sz("url3", "c")}, {"a"}, ""},
      {"expandable text unexpanded", {{"url1", Data::kExpandSz, std::string("%TEMP%\\x") + '\0'}}, {"%TEMP%\\x"}, ""},
      {"number at url3", {Sz("url1", "a"), Sz("url2", "b"), Number("url3"), Sz("url4", "d")}, {"a", "b"},
       FormatText(text::kErrorWrongDataType, "url3")},
      {"number at url1", {Number("url1")}, {}, FormatText(text::kErrorWrongDataType, "url1")},
      {"repeats are the store's to keep", {Sz("url1", "a"), Sz("url2", "b"), Sz("url3", "a")}, {"a", "b", "a"}, ""},
      {"twenty", twenty, Numbered(20), ""},
  };
  for (const Case& c : cases) {
    data_.keys.clear();
    StoreHistory(c.history);
    // A load that opens the key first empties the list. "old" makes this visible where url1 is
    // missing and the expected list is empty.
    form_.items = {"old"};
    EXPECT_EQ(ErrorOf([&] { TypedUrlStore(registry_).Load(form_); }), c.error) << c.name;
    EXPECT_EQ(form_.items, c.loaded) << c.name;
    // Checked after the throwing cases too: the key has to be closed when the load leaves by an
    // exception.
    EXPECT_EQ(data_.open_objects, 0) << c.name;
  }
}

// An absent key and one that refuses to open are treated alike: no error, and the list is not
// emptied. The emptying must therefore come after the successful open.
TEST_F(RegistryCommands, LoadKeepsTheListWhenTheKeyCannotBeOpened) {
  for (const bool locked : {false, true}) {
    data_.keys.clear();
    if (locked) {
      StoreHistory({Sz("url1", "a")});
      data_.locked_keys.insert(fake::Lower(kKey));
    }
    form_.items = {"x", "y"};
    TypedUrlStore(registry_).Load(form_);
    EXPECT_EQ(form_.items, (Items{"x", "y"})) << locked;
    EXPECT_EQ(data_.open_objects, 0) << locked;
  }
}

TEST_F(RegistryCommands, LoadKeepsWhatTheBoxTookWhenItRefusesAnEntry) {
  StoreHistory({Sz("url1", "a"), Sz("url2", "b"), Sz("url3", "c")});
  // The box accepts indexes 0 and 1 and refuses the third insert, so "a" and "b" stay and the
  // error names no value.
  form_.refuse_from = 2;
  EXPECT_EQ(ErrorOf([&] { TypedUrlStore(registry_).Load(form_); }), text::kErrorCannotInsertLine);
  EXPECT_EQ(form_.items, (Items{"a", "b"}));
  EXPECT_EQ(data_.open_objects, 0);
}

TEST_F(RegistryCommands, ReloadWithoutAHistoryKey) {
  // At start-up: an empty list, the read reported, no marker.
  commands_.Reload();
  EXPECT_EQ(form_.items, Items{});
  EXPECT_EQ(form_.status, text::kStatusRegistryRead);
  EXPECT_EQ(form_.caption, text::kCaption);
  // Later, with edited entries: they stay, the marker goes.
  EditedForm({"x", "y"});
  commands_.Reload();
  EXPECT_EQ(form_.items, (Items{"x", "y"}));
  EXPECT_EQ(form_.edit_text, "");
  EXPECT_EQ(form_.status, text::kStatusRegistryRead);
  EXPECT_EQ(form_.caption, text::kCaption);
  // Reading must not create the key as a side effect.
  EXPECT_FALSE(data_.HasKey(kKey));
  EXPECT_EQ(data_.open_objects, 0);
}

// Load itself keeps the repeat; the clean-up inside Reload drops it. The read status has to be set
// after the clean-up, or the clean-up's own report of a dropped repeat would remain.
TEST_F(RegistryCommands, ReloadDropsARepeatAndStillReportsTheRead) {
  StoreHistory({Sz("url1", "a"), Sz("url2", "b"), Sz("url3", "a")});
  EditedForm({"x"});
  commands_.Reload();
  EXPECT_EQ(form_.items, (Items{"a", "b"}));
  EXPECT_EQ(form_.status, text::kStatusRegistryRead);
  EXPECT_EQ(form_.caption, text::kCaption);
}

TEST_F(RegistryCommands, ReloadStopsAtANumberBeforeEverythingElse) {
  // The first two values are equal, so a clean-up that ran in spite of the error would shorten the
  // list to one entry.
  StoreHistory({Sz("url1", "a"), Sz("url2", "a"), Number("url3"), Sz("url4", "d")});
  // Together with the "/s" argument this gives the later steps something to do, so the unchanged
  // form shows that they were skipped.
  profiles_.data.files[kSettings] = {{"Option", {{"StartUp", "-1"}}}};
  arguments_ = {"/s"};
  EditedForm({"x"});
  EXPECT_EQ(ErrorOf([&] { commands_.Reload(); }), FormatText(text::kErrorWrongDataType, "url3"));
  // No clean-up, option, status, caption or silent steps.
  EXPECT_EQ(form_.items, (Items{"a", "a"}));
  EXPECT_EQ(form_.edit_text, "typed");
  EXPECT_FALSE(form_.option);
  EXPECT_EQ(form_.status, "before");
  EXPECT_EQ(form_.caption, text::kCaptionChanged);
  EXPECT_FALSE(form_.activation_bound);
  EXPECT_EQ(History().size(), 4u);
  EXPECT_EQ(data_.open_objects, 0);
}

// The test is case-sensitive and looks at the first argument only: "/s" followed by "more" is
// silent, "x" followed by "/s" is not.
TEST_F(RegistryCommands, SilentModeOnlyForExactlySlashSmallS) {
  struct Case {
    std::vector<std::string> arguments;
    bool silent;
  };
  const Case cases[] = {
      {{"/s"}, true}, {{"/s", "more"}, true}, {{"/S"}, false}, {{"-s"}, false},
      {{"/s2"}, false}, {{"x", "/s"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.arguments.empty() ? "(none)" : c.arguments.front();
    data_.keys.clear();
    StoreHistory({Sz("url1", "a"), Sz("url2", "b"), Sz("url3", "c")});
    // The subkey tells a rewrite from a plain read: replacing the key removes it, while a reload
    // that only reads leaves it in place.
    data_.keys[fake::Lower(kSubkey)];
    // A new form has no click handlers, so both must be set again, or the silent run would have
    // nothing to clear and write with.
    form_ = fake::Form{};
    form_.on_click_clear_all = [this] { ClearAllUrls(form_); };
    form_.on_click_write = [this] { commands_.WriteReg(); };
    arguments_ = c.arguments;
    commands_.Reload();
    EXPECT_EQ(form_.activation_bound, c.silent) << name;
    EXPECT_EQ(form_.caption, text::kCaption) << name;
    if (c.silent) {
      // A silent run clears the list and then writes it, so the key is there again but holds no
      // values.
      EXPECT_EQ(form_.items, Items{}) << name;
      EXPECT_EQ(form_.status, text::kStatusRegistryWritten) << name;
      EXPECT_EQ(History(), Values{}) << name;
      EXPECT_FALSE(data_.HasKey(kSubkey)) << name;
    } else {
      EXPECT_EQ(form_.items, (Items{"a", "b", "c"})) << name;
      EXPECT_EQ(form_.status, text::kStatusRegistryRead) << name;
      EXPECT_EQ(History(), SzValues({"a", "b", "c"})) << name;
      EXPECT_TRUE(data_.HasKey(kSubkey)) << name;
    }
    EXPECT_EQ(data_.open_objects, 0) << name;
  }
}

// The write creates the key even when there is nothing to put in it, so a silent run on a missing
// key ends with a present, empty one.
TEST_F(RegistryCommands, SilentModeWithoutAHistoryKeyLeavesAnEmptyOne) {
  arguments_ = {"/s"};
  commands_.Reload();
  EXPECT_TRUE(data_.HasKey(kKey));
  EXPECT_EQ(History(), Values{});
  EXPECT_EQ(form_.status, text::kStatusRegistryWritten);
  EXPECT_EQ(form_.caption, text::kCaption);
  EXPECT_TRUE(form_.activation_bound);
}

TEST_F(RegistryCommands, WriteRegReplacesTheKeyWithTheList) {
  struct Case {
    const char* name;
    int old_values;
    Items list;
  };
  const Case cases[] = {
      {"x, y over 25 values and a subkey", 25, {"x", "y"}},
      {"twenty entries", 0, Numbered(20)},
      {"empty list", 3, {}},
  };
  for (const Case& c : cases) {
    data_.keys.clear();
    StoreHistory({});
    // The calls add up to url1 ... url25, far more than the two entries written, so a write that
    // only overwrote values would leave 23 behind.
    for (int i = 1; i <= c.old_values; ++i) StoreHistory({Sz("url" + std::to_string(i), "old")});
    // This value is not an entry, yet it goes as well, because the whole key is replaced.
    StoreHistory({Sz("other", "kept?")});
    data_.keys[fake::Lower(kSubkey)];
    EditedForm(c.list);
    commands_.WriteReg();
    EXPECT_EQ(History(), SzValues(c.list)) << c.name;
    EXPECT_FALSE(data_.HasKey(kSubkey)) << c.name;
    EXPECT_EQ(form_.items, c.list) << c.name;
    EXPECT_EQ(form_.edit_text, "") << c.name;
    EXPECT_EQ(form_.status, text::kStatusRegistryWritten) << c.name;
    EXPECT_EQ(form_.caption, text::kCaption) << c.name;
    EXPECT_EQ(data_.open_objects, 0) << c.name;
  }
}

// A failed delete does not stop the write. The two entries go over url1 and url2, while url3, the
// other value and the subkey survive.
TEST_F(RegistryCommands, WriteRegIntoAKeyThatCannotBeDeletedOverwritesItsFirstValues) {
  StoreHistory({Sz("url1", "1"), Sz("url2", "2"), Sz("url3", "3"), Sz("other", "o")});
  data_.keys[fake::Lower(kSubkey)];
  data_.sticky_keys.insert(fake::Lower(kKey));
  EditedForm({"a", "b"});
  commands_.WriteReg();
  Values expected = SzValues({"a", "b", "3"});
  expected["other"] = {Data::kSz, std::string("o") + '\0'};
  EXPECT_EQ(History(), expected);
  EXPECT_TRUE(data_.HasKey(kSubkey));
  EXPECT_EQ(form_.status, text::kStatusRegistryWritten);
  EXPECT_EQ(data_.open_objects, 0);
}

// The failed creation is not reported by itself; it shows only when the first value is set. With
// no entries there is no such step, and the command completes.
TEST_F(RegistryCommands, WriteRegWhenTheKeyCannotBeCreated) {
  data_.locked_keys.insert(fake::Lower(kKey));
  // An empty list attempts nothing more and completes.
  EditedForm({});
  commands_.WriteReg();
  EXPECT_EQ(form_.status, text::kStatusRegistryWritten);
  EXPECT_EQ(form_.caption, text::kCaption);
  EXPECT_EQ(data_.open_objects, 0);
  // Any entry fails at url1 and the command stops.
  EditedForm({"a", "b"});
  EXPECT_EQ(ErrorOf([&] { commands_.WriteReg(); }), FormatText(text::kErrorCannotSetValue, "url1"));
  EXPECT_EQ(form_.items, (Items{"a", "b"}));
  EXPECT_EQ(form_.edit_text, "typed");
  EXPECT_EQ(form_.status, "before");
  EXPECT_EQ(form_.caption, text::kCaptionChanged);
  EXPECT_FALSE(data_.HasKey(kKey));
  EXPECT_EQ(data_.open_objects, 0);
}

// The old key is deleted before the new values are written, so url5 is gone although the command
// fails. Nothing is rolled back: url1 keeps the new "a", and "c" is not attempted.
TEST_F(RegistryCommands, WriteRegStopsAtAValueThatCannotBeSet) {
  StoreHistory({Sz("url1", "old1"), Sz("url5", "old5")});
  data_.failing_values.insert("url2");
  EditedForm({"a", "b", "c"});
  EXPECT_EQ(ErrorOf([&] { commands_.WriteReg(); }), FormatText(text::kErrorCannotSetValue, "url2"));
  EXPECT_EQ(History(), SzValues({"a"}));
  EXPECT_EQ(form_.items, (Items{"a", "b", "c"}));
  EXPECT_EQ(form_.edit_text, "typed");
  EXPECT_EQ(form_.status, "before");
  EXPECT_EQ(form_.caption, text::kCaptionChanged);
  EXPECT_EQ(data_.open_objects, 0);
}

// The caption alone decides whether there are unsaved changes. Only Cancel keeps the window open,
// and only Yes writes; No and Other close without writing.
TEST_F(RegistryCommands, ConfirmCloseAsksOnlyWithTheMarkerAndWritesOnYes) {
  struct Case {
    const char* name;
    const char* caption;
    CloseAnswer answer;
    bool may_close;
    bool asked;
    bool written;
  };
  const Case cases[] = {
      {"unchanged", text::kCaption, CloseAnswer::Yes, true, false, false},
      {"yes", text::kCaptionChanged, CloseAnswer::Yes, true, true, true},
      {"no", text::kCaptionChanged, CloseAnswer::No, true, true, false},
      {"cancel", text::kCaptionChanged, CloseAnswer::Cancel, false, true, false},
      {"other", text::kCaptionChanged, CloseAnswer::Other, true, true, false},
  };
  for (const Case& c : cases) {
    data_.keys.clear();
    StoreHistory({Sz("url1", "old")});
    EditedForm({"a"});
    form_.caption = c.caption;
    form_.answer = c.answer;
    // The counter adds up over the cases, so it is reset to make each one expect 0 or 1.
    form_.questions_asked = 0;
    EXPECT_EQ(commands_.ConfirmClose(), c.may_close) << c.name;
    EXPECT_EQ(form_.questions_asked, c.asked ? 1 : 0) << c.name;
    EXPECT_EQ(History(), SzValues({c.written ? "a" : "old"})) << c.name;
    EXPECT_EQ(form_.status, c.written ? text::kStatusRegistryWritten : "before") << c.name;
    EXPECT_EQ(form_.caption, c.written ? text::kCaption : c.caption) << c.name;
    EXPECT_EQ(data_.open_objects, 0) << c.name;
  }
}

// The error leaves ConfirmClose without an answer, and the changed caption stays, so a later close
// would ask again.
TEST_F(RegistryCommands, ConfirmCloseStopsWhenTheWriteAfterYesFails) {
  data_.failing_values.insert("url1");
  EditedForm({"a"});
  form_.answer = CloseAnswer::Yes;
  EXPECT_EQ(ErrorOf([&] { commands_.ConfirmClose(); }), FormatText(text::kErrorCannotSetValue, "url1"));
  EXPECT_EQ(form_.caption, text::kCaptionChanged);
  EXPECT_EQ(form_.status, "before");
  EXPECT_EQ(data_.open_objects, 0);
}

}  // namespace
}  // namespace kestrove
