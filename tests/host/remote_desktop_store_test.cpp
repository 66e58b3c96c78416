// Remote Desktop's store against the fake registry and a fake connection
// file: which computers a write removes, what each takes with it and what
// stays, and the order of the steps with each one failing in turn.
#include "stores/remote_desktop_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/names.h"
#include "core/texts.h"
#include "error_of.h"
#include "fakes/command_fixture.h"
#include "fakes/fakes.h"
#include "vector_sink.h"

namespace kestrove {
namespace {

using Data = fake::RegistryData;
using Values = std::map<std::wstring, Data::Value>;  // by lower-case name
using Entries = std::vector<std::wstring>;

TEST(RemovedHosts, ReadAndNotWrittenEachOnceIgnoringCase) {
  struct Case {
    const char* name;
    Entries read, written, removed;
  };
  const Case cases[] = {
      {"one deleted", {L"a", L"b", L"c"}, {L"a", L"c"}, {L"b"}},
      {"all cleared", {L"a", L"b"}, {}, {L"a", L"b"}},
      {"a list file's entries", {L"a", L"b"}, {L"x", L"b", L"y"}, {L"a"}},
      {"added only", {L"a"}, {L"a", L"new"}, {}},
      {"nothing read", {}, {L"a"}, {}},
      {"repeats read, removed once", {L"a", L"b", L"a"}, {L"b"}, {L"a"}},
      {"a repeat in other letters: one computer", {L"Host-A", L"host-a", L"b"}, {L"b"}, {L"Host-A"}},
      {"written in other letters: kept", {L"Host-A", L"b"}, {L"HOST-a", L"b"}, {}},
      {"another port: another entry", {L"a:3390", L"a"}, {L"a"}, {L"a:3390"}},
      {"other scripts compare exactly", {L"サーバー"}, {L"サーバー"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RemovedHosts(c.read, c.written), c.removed) << c.name;
}

// The connection file as bytes, with failures on demand.
struct FakeRdpFile : RdpFile {
  std::optional<std::wstring> path = L"C:\\Users\\me\\Documents\\Default.rdp";
  std::optional<RdpBytes> bytes;
  bool unreadable = false, unreplaceable = false;
  int replaces = 0;

  std::optional<std::wstring> Path() override { return path; }
  bool Read(const std::wstring& p, std::optional<RdpBytes>& out) override {
    EXPECT_EQ(p, path);
    if (unreadable) return false;
    out = bytes;
    return true;
  }
  bool Replace(const std::wstring& p, const RdpBytes& replacement) override {
    EXPECT_EQ(p, path);
    if (unreplaceable) return false;
    ++replaces;
    bytes = replacement;
    return true;
  }
};

RdpBytes Narrow(const std::string& text) { return RdpBytes(text.begin(), text.end()); }

const std::wstring kKey = Data::Path(RootKey::CurrentUser, name::kRemoteDesktopKey);
const std::wstring kServers = Data::Path(RootKey::CurrentUser, name::kRemoteDesktopServersKey);
const std::wstring kDevices = Data::Path(RootKey::CurrentUser, name::kRemoteDesktopDevicesKey);

// host-a and host-b listed; host-old has traces of an older connection.
struct Seeded {
  Seeded() {
    data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a")}, {L"mru1", Data::Sz(L"Host-B:3390")}};
    data.keys[kServers];
    for (const wchar_t* host : {L"host-a", L"host-b:3390", L"host-old"}) {
      data.keys[kServers + L"\\" + host] = {{L"usernamehint", Data::Sz(L"DOMAIN\\me")},
                                            {L"certhash", {Data::kBinary, {1, 2, 3}}}};
    }
    data.keys[kServers + L"\\host-a\\deeper"] = {{L"v", Data::Sz(L"x")}};
    data.keys[kDevices] = {{L"host-a", {Data::kDword, {0xD, 0, 0, 0}}},
                           {L"host-b:3390", {Data::kDword, {1, 0, 0, 0}}},
                           {L"host-old", {Data::kDword, {2, 0, 0, 0}}}};
    file.bytes = Narrow("screen mode id:i:2\r\nfull address:s:HOST-A\r\nusername:s:me\r\n");
  }
  Entries Load() {
    VectorSink sink;
    HistoryStamp stamp;
    EXPECT_TRUE(store.Load(sink, stamp));
    return sink.entries;
  }
  std::vector<std::wstring> ServersKeys() const {
    std::vector<std::wstring> keys;
    for (const auto& [key, values] : data.keys) {
      if (key.rfind(kServers + L"\\", 0) == 0) keys.push_back(key.substr(kServers.size() + 1));
    }
    return keys;
  }
  std::vector<std::wstring> DeviceNames() const {
    std::vector<std::wstring> names;
    for (const auto& [name, value] : data.keys.at(kDevices)) names.push_back(name);
    return names;
  }

  fake::RegistryFactory registry;
  Data& data = registry.data;
  FakeRdpFile file;
  RemoteDesktopStore store{registry, name::kRemoteDesktopKey,
                           RemoteDesktopTraces{registry, name::kRemoteDesktopServersKey,
                                               name::kRemoteDesktopDevicesKey, &file}};
};

class RemoteDesktopStoreTest : public testing::Test, public Seeded {};

TEST_F(RemoteDesktopStoreTest, AComputerRemovedTakesItsTracesAndNoOtherOnes) {
  ASSERT_EQ(Load(), (Entries{L"host-a", L"Host-B:3390"}));
  const Values kept_b = data.keys.at(kServers + L"\\host-b:3390");
  store.Save({L"Host-B:3390", L"new"});
  EXPECT_EQ(data.keys.at(kKey), (Values{{L"mru0", Data::Sz(L"Host-B:3390")}, {L"mru1", Data::Sz(L"new")}}));
  EXPECT_EQ(ServersKeys(), (std::vector<std::wstring>{L"host-b:3390", L"host-old"}));
  EXPECT_EQ(data.keys.at(kServers + L"\\host-b:3390"), kept_b);
  EXPECT_EQ(DeviceNames(), (std::vector<std::wstring>{L"host-b:3390", L"host-old"}));
  EXPECT_EQ(file.bytes, Narrow("screen mode id:i:2\r\nfull address:s:\r\nusername:s:me\r\n"));
  EXPECT_EQ(data.open_objects, 0);

  // The list written is the history now: removing "new" touches nothing of
  // host-old's, and host-b's go with Clear all.
  store.Save({L"Host-B:3390"});
  EXPECT_EQ(ServersKeys(), (std::vector<std::wstring>{L"host-b:3390", L"host-old"}));
  file.bytes = Narrow("full address:s:host-b:3390");
  store.Save({});
  EXPECT_EQ(ServersKeys(), std::vector<std::wstring>{L"host-old"});
  EXPECT_EQ(DeviceNames(), std::vector<std::wstring>{L"host-old"});
  EXPECT_EQ(file.bytes, Narrow("full address:s:"));
  EXPECT_EQ(file.replaces, 2);
}

TEST_F(RemoteDesktopStoreTest, NothingRemovedTouchesNoTrace) {
  Load();
  const auto before = data.keys;
  const RdpBytes bytes = *file.bytes;
  file.unreadable = true;  // not even looked at
  store.Save({L"HOST-A", L"host-b:3390", L"host-old"});
  auto expected = before;
  expected[kKey] = {{L"mru0", Data::Sz(L"HOST-A")}, {L"mru1", Data::Sz(L"host-b:3390")},
                    {L"mru2", Data::Sz(L"host-old")}};
  EXPECT_EQ(data.keys, expected);
  EXPECT_EQ(file.bytes, bytes);
}

// No Servers key, no LocalDevices key, no Documents folder, no file, or no
// address line naming the host: the history is written, and nothing fails.
TEST_F(RemoteDesktopStoreTest, MissingTracesAreNoError) {
  for (int missing = 0; missing < 3; ++missing) {
    Load();
    data.keys.erase(kDevices);
    for (auto it = data.keys.begin(); it != data.keys.end();) {
      it = it->first.rfind(kServers, 0) == 0 ? data.keys.erase(it) : std::next(it);
    }
    if (missing == 0) file.path.reset();
    if (missing == 1) file.bytes.reset();
    if (missing == 2) file.bytes = Narrow("full address:s:host-b\r\n");
    const std::optional<RdpBytes> bytes = file.bytes;
    EXPECT_EQ(ErrorOf([&] { store.Save({}); }), L"") << missing;
    EXPECT_EQ(data.keys.at(kKey), Values{}) << missing;
    EXPECT_EQ(file.bytes, bytes) << missing;
    EXPECT_EQ(file.replaces, 0) << missing;
    data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a")}};
  }
}

// The MRU values first, then the Servers subkeys, the LocalDevices values and
// the file: a step that fails stops there with its error, the steps before
// it done; the next write, when nothing fails, removes the rest.
TEST_F(RemoteDesktopStoreTest, EachStepFailingStopsTheStepsAfterIt) {
  const RdpBytes emptied = Narrow("screen mode id:i:2\r\nfull address:s:\r\nusername:s:me\r\n");
  const std::wstring path = *file.path;
  struct Case {
    const char* step;
    std::function<void(Seeded&)> fail;
    std::wstring error;
    Values history;  // after the failed write
    bool servers_removed, devices_removed;
  };
  const Values written = {{L"mru0", Data::Sz(L"host-b:3390")}};
  const Case cases[] = {
      {"MRU0", [](Seeded& t) { t.data.failing_values.insert(L"MRU0"); },
       FormatText(text::kErrorCannotSetValue, L"MRU0"),
       {{L"mru0", Data::Sz(L"host-a")}, {L"mru1", Data::Sz(L"Host-B:3390")}, {L"mru2", Data::Sz(L"host-a")}}, false,
       false},
      {"Servers", [](Seeded& t) { t.data.sticky_subkeys.insert(kServers + L"\\host-a"); },
       FormatText(text::kErrorCannotSetValue, L"Servers\\host-a"), written, false, false},
      {"LocalDevices", [](Seeded& t) { t.data.undeletable_values.insert(L"host-a"); },
       FormatText(text::kErrorCannotSetValue, L"host-a"), written, true, false},
      {"file read", [](Seeded& t) { t.file.unreadable = true; },
       FormatText(text::kErrorCannotWriteFile, path), written, true, true},
      {"file replaced", [](Seeded& t) { t.file.unreplaceable = true; },
       FormatText(text::kErrorCannotWriteFile, path), written, true, true},
  };
  for (const Case& c : cases) {
    Seeded t;
    t.Load();
    const RdpBytes bytes = *t.file.bytes;
    c.fail(t);
    EXPECT_EQ(ErrorOf([&] { t.store.Save({L"host-b:3390"}); }), c.error) << c.step;
    EXPECT_EQ(t.data.keys.at(kKey), c.history) << c.step;
    EXPECT_EQ(t.data.keys.count(kServers + L"\\host-a") == 0, c.servers_removed) << c.step;
    EXPECT_EQ(t.data.keys.count(kServers + L"\\host-a\\deeper") == 0, c.servers_removed) << c.step;
    EXPECT_EQ(t.data.keys.at(kDevices).count(L"host-a") == 0, c.devices_removed) << c.step;
    EXPECT_EQ(t.file.bytes, bytes) << c.step;
    EXPECT_EQ(t.data.open_objects, 0) << c.step;

    t.data.failing_values.clear();
    t.data.sticky_subkeys.clear();
    t.data.undeletable_values.clear();
    t.file.unreadable = t.file.unreplaceable = false;
    EXPECT_EQ(ErrorOf([&] { t.store.Save({L"host-b:3390"}); }), L"") << c.step;
    EXPECT_EQ(t.ServersKeys(), (std::vector<std::wstring>{L"host-b:3390", L"host-old"})) << c.step;
    EXPECT_EQ(t.DeviceNames(), (std::vector<std::wstring>{L"host-b:3390", L"host-old"})) << c.step;
    EXPECT_EQ(t.file.bytes, emptied) << c.step;
  }
}

// A host holding "\" names no subkey of Servers, though the path it makes
// names one further down.
TEST_F(RemoteDesktopStoreTest, AHostWithABackslashNamesNoKeyBelow) {
  data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a\\deeper")}};
  Load();
  store.Save({});
  EXPECT_EQ(ServersKeys(), (std::vector<std::wstring>{L"host-a", L"host-a\\deeper", L"host-b:3390", L"host-old"}));
}

// Every road of the window to a write of Remote Desktop's history: what it
// writes decides which computers' traces go.
class RemoteDesktopRoads : public fake::CommandFixture {
 protected:
  RemoteDesktopRoads() {
    data.keys[kKey] = {{L"mru0", Data::Sz(L"host-a")}, {L"mru1", Data::Sz(L"host-b")}, {L"mru2", Data::Sz(L"host-c")}};
    data.keys[kServers];
    for (const wchar_t* host : {L"host-a", L"host-b", L"host-c", L"host-old"}) {
      data.keys[kServers + L"\\" + host] = {{L"usernamehint", Data::Sz(L"me")}};
    }
    env.rdp_file = &file;
  }
  std::vector<std::wstring> ServersKeys() const {
    std::vector<std::wstring> keys;
    for (const auto& [key, values] : data.keys) {
      if (key.rfind(kServers + L"\\", 0) == 0) keys.push_back(key.substr(kServers.size() + 1));
    }
    return keys;
  }
  using Keys = std::vector<std::wstring>;
  const HistoryRow kRemoteDesktop = *HistoryNamed(L"RemoteDesktop");
  FakeRdpFile file;
};

TEST_F(RemoteDesktopRoads, DeleteSelected) {
  commands.SwitchHistory(kRemoteDesktop);
  form.item_index = 1;
  commands.DeleteSelected();
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(ServersKeys(), (Keys{L"host-a", L"host-c", L"host-old"}));
}

TEST_F(RemoteDesktopRoads, ClearAll) {
  commands.SwitchHistory(kRemoteDesktop);
  commands.ClearAll();
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(ServersKeys(), Keys{L"host-old"});
}

// host-old was never in the history read: listed now, it keeps its key.
TEST_F(RemoteDesktopRoads, AListFileOpened) {
  commands.SwitchHistory(kRemoteDesktop);
  profiles.data.files[L"C:\\list.ul"] = {{L"URLs", {{L"url1", L"HOST-C"}, {L"url2", L"host-old"}}}};
  commands.OpenListFile(L"C:\\list.ul");
  ASSERT_TRUE(commands.Write());
  EXPECT_EQ(ServersKeys(), (Keys{L"host-c", L"host-old"}));
}

TEST_F(RemoteDesktopRoads, TheSilentRun) {
  profiles.data.files[L"C:\\Kestrove\\kestro.ini"] = {{L"Option", {{L"StartUpRemoteDesktop", L"-1"}}}};
  arguments = {L"/s"};
  commands.Start();
  EXPECT_EQ(form.status, FromCp932(text::kStatusRegistryWritten.japanese));
  EXPECT_EQ(ServersKeys(), Keys{L"host-old"});
}

}  // namespace
}  // namespace kestrove
