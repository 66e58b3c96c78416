// The command line's commands against the fake registry and profile files:
// what each writes and says, and its exit status on every road (done, a wrong
// command line, a history or file that cannot be read or written, a history
// another program changes between the read and the write, once and twice).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_command_line.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/fakes.h"
#include "fakes/history_files_fake.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;
using Lines = std::vector<std::wstring>;

std::wstring Japanese(const text::Text& text) { return FromCp932(text.japanese); }

// A registry in which another program may change a history while it is read.
class ChangingRegistry final : public fake::Registry {
 public:
  ChangingRegistry(Data& data, std::function<void(const std::wstring&)>& on_read)
      : fake::Registry(data), on_read_(on_read) {}
  std::wstring ReadString(const std::wstring& name) override {
    if (on_read_) on_read_(name);
    return fake::Registry::ReadString(name);
  }

 private:
  std::function<void(const std::wstring&)>& on_read_;
};

class ChangingRegistryFactory final : public fake::RegistryFactory {
 public:
  std::function<void(const std::wstring& value)> on_read;
  std::unique_ptr<kestrove::Registry> Create() override { return std::make_unique<ChangingRegistry>(data, on_read); }
};

struct Console final : ScriptConsole {
  Lines out, error;
  bool reaches = true;
  void Out(std::wstring_view line) override { out.emplace_back(line); }
  void Error(std::wstring_view line) override { error.emplace_back(line); }
  bool HasOutput() const override { return reaches; }
};

std::wstring g_usage_box;  // what the usage's message box showed

class ScriptCommands : public testing::Test {
 protected:
  ScriptCommands() {
    g_usage_box.clear();
    data.keys[kUrls] = {{L"url1", Data::Sz(L"http://a.example/")}};
    data.keys[kRun] = {{L"a", Data::Sz(L"notepad\\1")},
                       {L"b", Data::Sz(L"\\\\Server01\\share\\1")},
                       {L"c", Data::Sz(L"calc\\1")},
                       {L"mrulist", Data::Sz(L"bac")},
                       {L"other", Data::Sz(L"kept")}};
    data.keys[kDesktop] = {{L"mru0", Data::Sz(L"server01.example")}, {L"mru1", Data::Sz(L"10.0.0.2")},
                           {L"mru2", Data::Sz(L"SERVER01:3390")}};
  }

  int Run(const wchar_t* line) {
    const CommandLineRequest request = ParseCommandLine(CommandArguments(line));
    return RunCommandLineRequest(request, env, console, [](const std::wstring& usage) { g_usage_box = usage; });
  }
  // What the window would read from the history.
  std::vector<std::wstring> Listed(const wchar_t* name) {
    Console listing;
    EXPECT_EQ(RunCommandLineRequest(ParseCommandLine({L"/list", name}), env, listing, nullptr), kScriptDone);
    return listing.out;
  }
  static std::wstring Key(const wchar_t* path) { return Data::Path(RootKey::CurrentUser, path); }

  const std::wstring kUrls = Key(name::kTypedUrlsKey);
  const std::wstring kRun = Key(name::kRunMruKey);
  const std::wstring kDesktop = Key(name::kRemoteDesktopKey);
  ChangingRegistryFactory registry;
  Data& data = registry.data;
  fake::ProfileFactory profiles;
  fake::HistoryFiles files;
  CommandEnvironment env{registry,
                         profiles,
                         [] { return std::wstring(L"C:\\Kestrove\\kestro.exe"); },
                         [] { return std::vector<std::wstring>{}; },
                         [] { return std::wstring(L"."); },
                         [] { return std::uint64_t{0x01DC'1234'5678'9ABC}; },
                         [](const std::wstring&) { return false; },
                         nullptr,
                         {},
                         nullptr,
                         &files};
  Console console;
};

// A clear reads the file first: records its store has not seen would
// otherwise stay as if PowerShell had appended them.
TEST_F(ScriptCommands, ClearEmptiesTheCommandHistoryFile) {
  const std::wstring path = files.roaming + L"\\" + name::kPowerShellHistoryFile;
  files.Put(path, "\xEF\xBB\xBF" "git status\r\nhunter2\r\n");
  EXPECT_EQ(Run(L"k /clear powershell"), kScriptDone);
  EXPECT_EQ(files.files[path], "\xEF\xBB\xBF");
  EXPECT_EQ(console.out, Lines{L"PowerShell: " + Japanese(text::kStatusHistoryFileWritten)});
}

TEST_F(ScriptCommands, ClearEmptiesTheNamedHistoriesOnly) {
  const Values browser = data.keys.at(kUrls);
  EXPECT_EQ(Run(L"k /clear run REMOTEDESKTOP run"), kScriptDone);
  EXPECT_EQ(data.keys.at(kRun), (Values{{L"other", Data::Sz(L"kept")}, {L"mrulist", Data::Sz(L"")}}));
  EXPECT_EQ(data.keys.at(kDesktop), Values{});
  EXPECT_EQ(data.keys.at(kUrls), browser);
  const std::wstring written = Japanese(text::kStatusRegistryWritten);
  EXPECT_EQ(console.out, (Lines{L"Run: " + written, L"RemoteDesktop: " + written}));
  EXPECT_TRUE(console.error.empty());
  // No settings file, no autostart value.
  EXPECT_TRUE(profiles.data.files.empty());
  EXPECT_FALSE(data.HasKey(Data::Path(RootKey::LocalMachine, name::kRunKey)));
  EXPECT_FALSE(data.HasKey(Data::Path(RootKey::CurrentUser, name::kRunKey)));

  EXPECT_EQ(Run(L"k /clear all"), kScriptDone);
  for (HistoryRow history = 0; history < HistoryKinds().size(); ++history) {
    EXPECT_TRUE(Listed(ScriptName(history).c_str()).empty()) << history;
  }
}

TEST_F(ScriptCommands, RemoveTakesEveryEntryContainingTheTextInAnyLetterCase) {
  EXPECT_EQ(Run(L"k /remove RemoteDesktop server01"), kScriptDone);
  EXPECT_EQ(data.keys.at(kDesktop), (Values{{L"mru0", Data::Sz(L"10.0.0.2")}}));
  EXPECT_EQ(Run(L"k /remove Run sErVeR"), kScriptDone);
  EXPECT_EQ(Listed(L"Run"), (Lines{L"notepad", L"calc"}));
  // The commands keep the Run box's "\1".
  EXPECT_EQ(*data.Find(kRun, L"a"), Data::Sz(L"notepad\\1"));

  // No entry contains it: nothing is written.
  const auto stamp = data.written.at(kDesktop);
  console.out.clear();
  EXPECT_EQ(Run(L"k /remove RemoteDesktop nowhere"), kScriptDone);
  EXPECT_EQ(data.written.at(kDesktop), stamp);
  EXPECT_EQ(console.out, Lines{L"RemoteDesktop: " + FormatText(text::kScriptNoEntryContains, L"nowhere")});
}

// What stays keeps its typed time, under its new number; what goes takes its
// time with it.
TEST_F(ScriptCommands, RemoveKeepsTheBrowsersTypedTimesOfWhatStays) {
  const std::wstring times = Key(name::kTypedUrlsTimeKey);
  data.keys[kUrls] = {{L"url1", Data::Sz(L"http://gone.example/")}, {L"url2", Data::Sz(L"http://kept.example/")}};
  data.keys[times] = {{L"url1", {Data::kBinary, {1, 1, 1, 1, 1, 1, 1, 1}}},
                      {L"url2", {Data::kBinary, {2, 2, 2, 2, 2, 2, 2, 2}}}};
  EXPECT_EQ(Run(L"k /remove InternetExplorer GONE"), kScriptDone);
  EXPECT_EQ(data.keys.at(kUrls), (Values{{L"url1", Data::Sz(L"http://kept.example/")}}));
  EXPECT_EQ(data.keys.at(times), (Values{{L"url1", {Data::kBinary, {2, 2, 2, 2, 2, 2, 2, 2}}}}));
}

// Most recent first, one a line: a line break inside an entry is a blank.
TEST_F(ScriptCommands, ListWritesTheEntriesOneALine) {
  data.SetString(kDesktop, L"MRU1", L"two\r\nlines\rand\nmore");
  data.SetString(kDesktop, L"MRU3", L"server01.example");  // a repeat, dropped as the window drops it
  EXPECT_EQ(Run(L"k /list remotedesktop"), kScriptDone);
  EXPECT_EQ(console.out, (Lines{L"server01.example", L"two lines and more", L"SERVER01:3390"}));
  EXPECT_EQ(Listed(L"Run"), (Lines{L"\\\\Server01\\share", L"notepad", L"calc"}));
  EXPECT_TRUE(Listed(L"NetworkDrive").empty());
}

TEST_F(ScriptCommands, SaveAndOpenGoThroughListFiles) {
  EXPECT_EQ(Run(L"k /save Run C:\\lists\\run.ul"), kScriptDone);
  EXPECT_EQ(profiles.data.Text(L"C:\\lists\\run.ul"),
            L"[URLs]\r\nurl1=\\\\Server01\\share\r\nurl2=notepad\r\nurl3=calc\r\n");
  EXPECT_EQ(console.out, Lines{L"Run: " + Japanese(text::kStatusFileWritten)});

  EXPECT_EQ(Run(L"k /open NetworkDrive C:\\lists\\run.ul"), kScriptDone);
  EXPECT_EQ(Listed(L"NetworkDrive"), (Lines{L"\\\\Server01\\share", L"notepad", L"calc"}));
  // Opened into the Run box, every entry carries "\1".
  profiles.data.files[L"C:\\lists\\b.ul"] = {{L"URLs", {{L"url1", L"cmd"}, {L"url2", L"cmd"}, {L"url3", L"notepad"}}}};
  EXPECT_EQ(Run(L"k /open Run C:\\lists\\b.ul"), kScriptDone);
  EXPECT_EQ(Listed(L"Run"), (Lines{L"cmd", L"notepad"}));
  const auto holds = [&](const wchar_t* text) {
    for (const auto& [name, value] : data.keys.at(kRun)) {
      if (value == Data::Sz(text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(holds(L"cmd\\1"));
  EXPECT_TRUE(holds(L"notepad\\1"));
}

TEST_F(ScriptCommands, WhatCannotBeReadOrWrittenEndsWithStatus2AndNamesIt) {
  const Values run = data.keys.at(kRun);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const wchar_t* line;
    std::wstring error;
  };
  std::vector<std::pair<std::wstring, std::wstring>> many;
  for (int i = 1; i <= 27; ++i) many.emplace_back(L"url" + std::to_wstring(i), L"cmd" + std::to_wstring(i));
  const Case cases[] = {
      {"a value of the wrong type",
       [&] { data.SetRaw(kRun, L"b", Data::kDword, {1, 0, 0, 0}); },
       L"k /remove Run calc",
       L"Run: " + FormatText(text::kErrorWrongDataType, L"b") + L"."},
      {"a value that cannot be set",
       [&] { data.failing_values = {L"MRUList"}; },
       L"k /remove Run calc",
       L"Run: " + FormatText(text::kErrorCannotSetValue, L"MRUList") + L"."},
      {"a list file that cannot be written",
       [&] { profiles.data.unwritable = {L"C:\\ro\\a.ul"}; },
       L"k /save Run C:\\ro\\a.ul",
       L"Run: " + FormatText(text::kErrorCannotWriteFile, L"C:\\ro\\a.ul") + L"."},
      {"no list file", [] {}, L"k /open Run C:\\none.ul",
       L"Run: " + FormatText(text::kScriptNotAListFile, L"C:\\none.ul") + L"."},
      {"more than the Run box holds",
       [&] { profiles.data.files[L"C:\\many.ul"] = {{L"URLs", many}}; },
       L"k /open Run C:\\many.ul",
       L"Run: " + Japanese(text::kStatusTooManyEntries)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.keys[kRun] = run;
    data.failing_values.clear();
    console = Console{};
    c.arrange();
    EXPECT_EQ(Run(c.line), kScriptFailed);
    EXPECT_EQ(console.error, Lines{c.error});
    if (std::string(c.name) != "a value of the wrong type" && std::string(c.name) != "a value that cannot be set") {
      EXPECT_EQ(data.keys.at(kRun), run);
    }
  }
}

// The histories after a failing one are still done; the status says 2.
TEST_F(ScriptCommands, AFailedHistoryLeavesTheOthersDone) {
  data.locked_keys = {kRun};
  EXPECT_EQ(Run(L"k /clear Run RemoteDesktop"), kScriptFailed);
  EXPECT_EQ(console.error.size(), 1u);
  EXPECT_EQ(console.error.at(0).rfind(L"Run: ", 0), 0u);
  EXPECT_EQ(data.keys.at(kDesktop), Values{});
}

TEST_F(ScriptCommands, AHistoryChangedBetweenTheReadAndTheWriteIsReadAgainOnce) {
  for (const int changes : {1, 2}) {
    SCOPED_TRACE(testing::Message() << changes << " changes by another program");
    data.keys[kDesktop] = {{L"mru0", Data::Sz(L"server01.example")}, {L"mru1", Data::Sz(L"10.0.0.2")}};
    int left = changes;
    // Once in each read, at its first entry.
    registry.on_read = [&](const std::wstring& value) {
      if (left == 0 || fake::Lower(value) != L"mru0") return;
      --left;
      data.SetString(kDesktop, L"MRU2", L"theirs " + std::to_wstring(changes - left));
    };
    console = Console{};
    const int status = Run(L"k /remove RemoteDesktop server01");
    registry.on_read = nullptr;
    if (changes == 1) {
      EXPECT_EQ(status, kScriptDone);
      EXPECT_EQ(Listed(L"RemoteDesktop"), (Lines{L"10.0.0.2", L"theirs 1"}));
    } else {
      EXPECT_EQ(status, kScriptFailed);
      EXPECT_EQ(console.error, Lines{L"RemoteDesktop: " + Japanese(text::kScriptChangedTwice) + L"."});
      EXPECT_EQ(Listed(L"RemoteDesktop"), (Lines{L"server01.example", L"10.0.0.2", L"theirs 2"}));
    }
  }
}

TEST_F(ScriptCommands, AWrongCommandLineWritesItsProblemAndTheUsageAndEndsWithStatus1) {
  const Values run = data.keys.at(kRun);
  EXPECT_EQ(Run(L"k /clear Run Nowhere"), kScriptWrongCommandLine);
  EXPECT_EQ(console.error, (Lines{FormatText(text::kScriptUnknownHistory, L"Nowhere") + L".", ScriptUsage()}));
  EXPECT_TRUE(console.out.empty());
  EXPECT_EQ(data.keys.at(kRun), run);  // nothing cleared, not even the name that was right
}

TEST_F(ScriptCommands, TheUsageGoesToStandardOutputOrWhenThatReachesNothingToItsBox) {
  EXPECT_EQ(Run(L"k /?"), kScriptDone);
  EXPECT_EQ(console.out, Lines{ScriptUsage()});
  EXPECT_TRUE(g_usage_box.empty());
  console = Console{};
  console.reaches = false;
  EXPECT_EQ(Run(L"k /?"), kScriptDone);
  EXPECT_EQ(g_usage_box, ScriptUsage());
}

TEST_F(ScriptCommands, SpeaksTheWindowsLanguage) {
  SetLanguage(Language::English);
  const int cleared = Run(L"k /clear Run");
  const int wrong = Run(L"k /list Nowhere");
  SetLanguage(Language::Japanese);
  EXPECT_EQ(cleared, kScriptDone);
  EXPECT_EQ(wrong, kScriptWrongCommandLine);
  EXPECT_EQ(console.out, Lines{L"Run: History written to the registry."});
  ASSERT_EQ(console.error.size(), 2u);
  EXPECT_EQ(console.error[0], L"There is no history named 'Nowhere'");  // ends below ".": none added
  EXPECT_EQ(console.error[1].rfind(L"Usage:\r\n", 0), 0u);
}

}  // namespace
}  // namespace kestrove
