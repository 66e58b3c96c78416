// Each history's own words: on every history but the browser's the window,
// the Edit menu, the status line and the close and switch questions speak of
// entries; back on the browser's history every text is the browser's again.
// Also Add's limit on a history of its own size.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "measured_controls.h"
#include "stores/history_kinds.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

using Texts = std::vector<std::string>;
namespace id = ui::id;

struct DpiSetting {
  HKEY root;
  const char* key;
};

constexpr char kRemoteDesktopKey[] = "Software\\Microsoft\\Terminal Server Client\\Default";

std::string Ja(const text::Text& t) { return Utf8FromCp932(t.japanese); }

class HistoryWordsTest : public KestroveTest {
 protected:
  static void Show(const MainForm& form, const std::string& view_name) {
    const std::wstring wide(view_name.begin(), view_name.end());
    const HistoryRow history = view_name.empty() ? kDefaultHistory : *HistoryNamed(wide);
    Command(form.Hwnd(), id::kMenuViewFirst + static_cast<int>(history));
    form.WaitForStatus(Ja(text::kStatusRegistryRead));
  }
  // The window's texts, the Edit menu's items and the list's sentences in
  // one history's words.
  void ExpectWords(const MainForm& form, const text::ListWords& w) {
    const std::pair<int, const text::Text*> controls[] = {
        {id::kAddressLabel, w.entry_label}, {id::kUrlGroup, w.entries_group},   {id::kDeleteLabel, w.delete_help},
        {id::kAddLabel, w.add_help},        {id::kClearLabel, w.clear_help},    {id::kDeleteButton, w.delete_button},
        {id::kAddButton, w.add_button},     {id::kClearButton, w.clear_button}, {id::kRegistryGroup, w.history_group},
        {id::kWriteLabel, w.write_help},    {id::kReloadLabel, w.reload_help},  {id::kWriteButton, w.write_button},
        {id::kReloadButton, w.reload_button},
    };
    for (const auto& [control, text] : controls) {
      EXPECT_EQ(WindowText(form.Item(control)), Ja(*text)) << control;
    }
    const Texts menu = MenuTexts(app());
    for (const text::Text* item : {w.add_menu, w.delete_menu, w.clear_menu}) {
      EXPECT_NE(std::find(menu.begin(), menu.end(), "  " + Ja(*item)), menu.end()) << Ja(*item);
    }
    form.SelectUrl(-1);
    form.ClickButton(id::kDeleteButton);
    EXPECT_EQ(form.Status(), Ja(*w.nothing_selected));
  }
  // The question that `ask` brings up, answered Cancel.
  std::string QuestionText(const std::function<void()>& ask) {
    ask();
    HWND box = app().WaitForMessageBox();
    const std::string question = ReadMessageBox(box).text;
    AnswerMessageBox(box, IDCANCEL);
    WaitUntil([&] { return !IsWindow(box); }, "the question to go");
    return question;
  }
};

TEST_F(HistoryWordsTest, EveryOtherHistorySpeaksOfEntries) {
  SeedHistory({"http://a.example/"});
  RegSetString(HKEY_CURRENT_USER, kRemoteDesktopKey, "MRU0", "host-a");
  const MainForm form = StartAndWaitForMain();
  ExpectWords(form, text::kAddressWords);
  for (const char* view : {"Explorer", "Run", "RemoteDesktop", "NetworkDrive"}) {
    SCOPED_TRACE(view);
    Show(form, view);
    ExpectWords(form, text::kEntryWords);
  }

  Show(form, "RemoteDesktop");
  form.SetEditText("host-b");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusEntryAddedPrefix) + "host-b");
  form.SetEditText("host-a");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusRepeatedEntry));
  EXPECT_EQ(QuestionText([&] { Close(form.Hwnd()); }), Ja(text::kCloseQuestionEntries));
  EXPECT_EQ(QuestionText([&] { Command(form.Hwnd(), id::kMenuViewFirst); }), Ja(text::kSwitchQuestionEntries));
  form.SelectUrl(0);
  form.ClickButton(id::kDeleteButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusEntryDeletedPrefix) + "host-a");
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusAllEntriesCleared));
  form.ClickButton(id::kClearButton);
  EXPECT_EQ(form.Status(), Ja(text::kStatusNoEntriesToClear));

  // Back on the browser's history: the browser's words, questions included.
  form.ClickButton(id::kReloadButton);
  Show(form, "");
  ExpectWords(form, text::kAddressWords);
  form.SetEditText("http://b.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(QuestionText([&] { Close(form.Hwnd()); }), Ja(text::kCloseQuestion));
  EXPECT_EQ(QuestionText([&] { Command(form.Hwnd(), id::kMenuViewFirst + 1); }), Ja(text::kSwitchQuestion));
}

// Remote Desktop keeps ten names: the tenth is added, the eleventh refused
// with the sentence that names the number.
TEST_F(HistoryWordsTest, AddStopsAtTheHistorysOwnLimit) {
  for (int i = 0; i < 9; ++i) {
    RegSetString(HKEY_CURRENT_USER, kRemoteDesktopKey, "MRU" + std::to_string(i), "host-" + std::to_string(i));
  }
  const MainForm form = StartAndWaitForMain();
  Show(form, "RemoteDesktop");
  form.SetEditText("host-9");
  form.ClickButton(id::kAddButton);
  ASSERT_EQ(form.Urls().size(), 10u);
  form.SetEditText("host-10");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Urls().size(), 10u);
  EXPECT_EQ(form.Status(), Utf8(L"この履歴に追加できるのは10件までです。"));
  EXPECT_EQ(form.EditText(), "");
}

// Every history's Japanese words fit their controls at 96 and 120 pixels per
// inch, in the window's places: the labels end before the button column,
// the address label before the box, the captions inside their frames.
TEST_F(HistoryWordsTest, EveryHistorysWordsFitAt96And120Dpi) {
  const DpiSetting settings[] = {
      {HKEY_CURRENT_USER, "Control Panel\\Desktop"},
      {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
  };
  std::vector<std::optional<RegValue>> saved;
  for (const DpiSetting& setting : settings) saved.push_back(RegGet(setting.root, setting.key, "LogPixels"));
  enum Kind { kLabelInGroup, kLabelBeforeBox, kCaption };
  const std::pair<int, Kind> controls[] = {
      {id::kAddressLabel, kLabelBeforeBox}, {id::kDeleteLabel, kLabelInGroup}, {id::kClearLabel, kLabelInGroup},
      {id::kAddLabel, kLabelInGroup},       {id::kWriteLabel, kLabelInGroup},  {id::kReloadLabel, kLabelInGroup},
      {id::kReloadButton, kCaption},        {id::kWriteButton, kCaption},      {id::kDeleteButton, kCaption},
      {id::kAddButton, kCaption},           {id::kClearButton, kCaption},      {id::kRegistryGroup, kCaption},
      {id::kUrlGroup, kCaption},
  };
  for (const int dpi : {96, 120}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const auto S = [dpi](int design) { return MulDiv(design, dpi, 96); };
    for (const DpiSetting& setting : settings) {
      RegSet(setting.root, setting.key, "LogPixels", RegValue::Dword(static_cast<DWORD>(dpi)));
    }
    const MainForm form = StartAndWaitForMain();
    for (std::size_t row = 0; row < HistoryKinds().size(); ++row) {
      SCOPED_TRACE("history " + std::to_string(row));
      Command(form.Hwnd(), id::kMenuViewFirst + static_cast<int>(row));
      const std::string group = Ja(*HistoryKinds()[row].words->entries_group);
      WaitUntil([&] { return WindowText(form.Item(id::kUrlGroup)) == group; }, "the history's words");
      const auto measured = ReadControls(app());
      for (const auto& [control, kind] : controls) {
        const Measured& m = measured.at({"TForm1", control});
        SCOPED_TRACE("\"" + m.caption + "\"");
        std::cout << "words at " << dpi << " dpi: \"" << m.caption << "\" text " << m.text.cx << " px, control "
                  << m.Width() << " px (" << m.rect.left << ".." << m.rect.right << ")\n";
        switch (kind) {
          case kLabelInGroup:  // the button column starts at 464
            EXPECT_LE(m.text.cx, m.Width());
            EXPECT_LE(m.rect.right, S(464));
            break;
          case kLabelBeforeBox:
            EXPECT_LE(m.text.cx, m.Width());
            EXPECT_LE(m.rect.right, measured.at({"TForm1", id::kAddressBox}).rect.left);
            break;
          case kCaption:  // inside a button's frame, after a group's left edge
            EXPECT_LE(m.text.cx + S(12), m.Width());
            break;
        }
      }
    }
    app().Kill();
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) {
      RegSet(settings[i].root, settings[i].key, "LogPixels", *saved[i]);
    } else {
      RegDeleteValueIfAny(settings[i].root, settings[i].key, "LogPixels");
    }
  }
}

}  // namespace
}  // namespace kestrove::e2e
