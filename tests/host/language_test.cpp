// The English column of the program's texts, the choice of column, and the
// commands' texts in English. The expected English is written with escapes for
// every character outside ASCII, so a literal the compiler read with the
// wrong charset shows up as a mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "fakes/fakes.h"
#include "list/entry_list.h"
#include "stores/history_kinds.h"

namespace kestrove {
namespace {

// Each test leaves the program in Japanese, the language every other test
// expects.
class LanguageTest : public ::testing::Test {
 protected:
  // The language is one setting for the whole program and outlives the test that set it. The test
  // runner calls this even after a fatal check, so a test that stops early in English does not
  // upset the next one.
  void TearDown() override { SetLanguage(Language::Japanese); }
};

// A row refers to the text itself, not to its wording: the column is picked when a test calls
// Localized, so the table can be built before any language is set.
struct EnglishCase {
  const text::Text& text;
  const wchar_t* expected;
};

const EnglishCase kEnglish[] = {
    {text::kApplicationTitle, L"Kestrove"},
    {text::kCaption, L"Kestrove \u03B2"},
    {text::kCaptionChanged, L"Kestrove \u03B2*"},
    {text::kCaptionExplorer, L" (File Explorer)"},
    {text::kCaptionRun, L" (Run)"},
    {text::kCaptionRemoteDesktop, L" (Remote Desktop)"},
    {text::kCaptionNetworkDrive, L" (Map Network Drive)"},
    {text::kStatusPleaseLoad, L"Please read the history from the registry."},
    {text::kStatusRegistryRead, L"History read from the registry."},
    {text::kStatusRegistryWritten, L"History written to the registry."},
    {text::kStatusRepeatDropped, L"This address is already in the list."},
    {text::kStatusListFull, L"The list holds 15 addresses or more; no more can be added."},
    {text::kStatusAddedPrefix, L"Address added: "},
    {text::kStatusNothingSelected, L"No address is selected."},
    {text::kStatusDeletedPrefix, L"Address deleted: "},
    {text::kStatusNothingToClear, L"There are no addresses to clear."},
    {text::kStatusAllCleared, L"All addresses cleared."},
    {text::kStatusFileRead, L"List file read."},
    {text::kStatusFileWritten, L"List file written."},
    {text::kStatusTooManyEntries, L"This history holds at most 26 entries."},
    {text::kStatusWrittenExplorerOpen, L"Written. Closing File Explorer windows may undo it."},
    {text::kStatusPanelText, L"Please read the addresses from the registry."},
    {text::kErrorWrongDataType, L"'%s' is not a text value"},
    {text::kErrorCannotSetValue, L"Could not write '%s'"},
    {text::kErrorCannotGetData, L"Could not read '%s'"},
    {text::kErrorCannotInsertLine, L"The list cannot take another line"},
    {text::kErrorCannotWriteFile, L"Cannot write to %s"},
    {text::kErrorEntryNotStorable, L"'%s' cannot be saved in a list file"},
    {text::kErrorNotBoolean, L"'%s' is not a valid true or false value"},
    {text::kErrorOleCode, L"Automation error %.8x"},
    {text::kErrorUnknownMethod, L"The automation object does not support the method '%s'"},
    {text::kCloseQuestion, L"The list has changed.\rWrite it to the registry before closing?"},
    {text::kCloseQuestionCaption, L"Confirm exit"},
    {text::kSwitchQuestion, L"The list has changed.\rWrite it to the registry before switching?"},
    {text::kSwitchQuestionCaption, L"Confirm switch"},
    {text::kOverwriteQuestion, L"Another program has changed the history since it was read.\rOverwrite it?"},
    {text::kOverwriteQuestionCaption, L"Confirm overwrite"},
    {text::kHelpMissing, L"readme-en.html was not found."},
    {text::kHelpMissingCaption, L"File not found"},
    {text::kLabelAddress, L"Address"},
    {text::kGroupRegistry, L"Registry"},
    {text::kLabelWriteHelp, L"\u2022 Writes this list to the registry as the address bar's history."},
    {text::kLabelReloadHelp, L"\u2022 Reads the address bar's history from the registry again."},
    {text::kButtonWrite, L"Write"},
    {text::kButtonReload, L"Reload"},
    {text::kGroupUrls, L"Addresses"},
    {text::kLabelDeleteHelp, L"\u2022 Deletes the address selected in the list."},
    {text::kLabelClearHelp, L"\u2022 Clears every address from the list."},
    {text::kLabelAddHelp, L"\u2022 Adds an address: type it above, then press Enter or the button."},
    {text::kButtonDelete, L"Delete"},
    {text::kButtonAdd, L"Add"},
    {text::kButtonClear, L"Clear all"},
    {text::kGroupOption, L"Option"},
    {text::kCheckClearAtStart, L" Clear the address bar's history every time Windows starts."},
    {text::kCheckClearHistoryAtStart, L" Clear this history every time Windows starts."},
    {text::kMenuFile, L"&File"},
    {text::kMenuOpen, L"&Open list file..."},
    {text::kMenuSave, L"&Save list file..."},
    {text::kMenuReload, L"&Reload from registry"},
    {text::kMenuWrite, L"&Write to registry"},
    {text::kMenuExit, L"E&xit"},
    {text::kMenuEdit, L"&Edit"},
    {text::kMenuAdd, L"&Add address"},
    {text::kMenuDelete, L"&Delete selected address"},
    {text::kMenuClear, L"&Clear all addresses"},
    {text::kMenuView, L"&View"},
    {text::kMenuViewBrowser, L"&Internet Explorer address bar"},
    {text::kMenuViewExplorer, L"File &Explorer address bar"},
    {text::kMenuViewRun, L"&Run dialog"},
    {text::kMenuViewRemoteDesktop, L"Remote &Desktop Connection"},
    {text::kMenuViewNetworkDrive, L"Map &Network Drive"},
    {text::kMenuHelp, L"&Help"},
    {text::kMenuAbout, L"&About Kestrove"},
    {text::kMenuHelpPage, L"&Help"},
    {text::kListFileFilter, L"URL List (*.ul)|*.ul|All files (*.*)|*.*"},
    {text::kListFileDefaultExt, L"*.ul"},
    {text::kOpenDialogTitle, L"Open list file"},
    {text::kMenuUndo, L"&Undo"},
    {text::kStatusUndone, L"Undone."},
    {text::kLabelEntry, L"Entry"},
    {text::kGroupEntries, L"Entries"},
    {text::kLabelDeleteEntryHelp, L"\u2022 Deletes the entry selected in the list."},
    {text::kLabelAddEntryHelp, L"\u2022 Adds an entry: type it above, then press Enter or the button."},
    {text::kLabelClearEntriesHelp, L"\u2022 Clears every entry from the list."},
    {text::kButtonDeleteEntry, L"Delete"},
    {text::kButtonAddEntry, L"Add"},
    {text::kButtonClearEntries, L"Clear all"},
    {text::kButtonWriteHistory, L"Write"},
    {text::kButtonReloadHistory, L"Reload"},
    {text::kGroupHistory, L"History"},
    {text::kLabelWriteHistoryHelp, L"\u2022 Writes this list as the history."},
    {text::kLabelReloadHistoryHelp, L"\u2022 Reads the history again."},
    {text::kStatusNoEntrySelected, L"No entry is selected."},
    {text::kStatusEntryDeletedPrefix, L"Entry deleted: "},
    {text::kStatusEntryAddedPrefix, L"Entry added: "},
    {text::kStatusNoEntriesToClear, L"There are no entries to clear."},
    {text::kStatusAllEntriesCleared, L"All entries cleared."},
    {text::kStatusRepeatedEntry, L"This entry is already in the list."},
    {text::kStatusHistoryFull, L"This history takes at most %d entries."},
    {text::kCloseQuestionEntries, L"The list has changed.\rWrite it to the registry before closing?"},
    {text::kSwitchQuestionEntries, L"The list has changed.\rWrite it to the registry before switching?"},
    {text::kMenuAddEntry, L"&Add entry"},
    {text::kMenuDeleteEntry, L"&Delete selected entry"},
    {text::kMenuClearEntries, L"&Clear all entries"},
    {text::kAboutCaption, L"About Kestrove"},
    {text::kAboutName, L"Kestrove \u03B2 Ver"},
    {text::kVersion, L"1.4"},
    {text::kScriptUnknownHistory, L"There is no history named '%s'"},
    {text::kScriptMissingArgument, L"'%s' needs more arguments"},
    {text::kScriptExtraArgument, L"'%s' is one argument too many"},
    {text::kScriptEmptyText, L"The text to look for is empty"},
    {text::kScriptNotAListFile, L"%s is not a list file"},
    {text::kScriptNoEntryContains, L"No entry contains '%s'."},
    {text::kScriptChangedTwice, L"Another program changed the history again; it was not written"},
    {text::kCaptionPowerShell, L" (PowerShell)"},
    {text::kMenuViewPowerShell, L"&PowerShell command history"},
    {text::kStatusHistoryFileRead, L"History read from its file."},
    {text::kStatusHistoryFileWritten, L"History written to its file."},
    {text::kStatusWrittenPowerShellOpen,
     L"Written. Open PowerShell windows remember removed commands until they are closed."},
    {text::kMenuDeleteMatching, L"Delete all &matching the typed text..."},
    {text::kStatusNoneContains, L"No entry contains \"%s\"."},
    {text::kDeleteMatchingQuestion, L"Delete the %d entries that contain \"%s\"?"},
    {text::kStatusMatchingDeleted, L"Deleted %d entries."},
    {text::kErrorHistoryTooLarge, L"%s is too large to be read"},
};

TEST_F(LanguageTest, EnglishTextsAreExact) {
  SetLanguage(Language::English);
  for (const EnglishCase& c : kEnglish) {
    EXPECT_EQ(Localized(c.text), std::wstring(c.expected)) << c.text.japanese;
  }
  // Every history's own texts are among them.
  for (const HistoryKind& kind : HistoryKinds()) {
    for (const text::Text* text : {kind.menu_text, kind.caption_suffix, kind.option_text}) {
      if (!text) continue;
      const auto expected = [&](const EnglishCase& c) { return &c.text == text; };
      EXPECT_TRUE(std::any_of(std::begin(kEnglish), std::end(kEnglish), expected))
          << "no expected English for \"" << text->japanese << "\" of the history " << kind.view_name;
    }
  }
}

// The letter after "&" is the key that reaches a menu item: the same in both
// languages, so the keyboard works the same.
TEST_F(LanguageTest, MenuAccessKeysAreTheSameLetters) {
  const text::Text* menus[] = {
      &text::kMenuFile,   &text::kMenuOpen,   &text::kMenuSave,  &text::kMenuReload, &text::kMenuWrite,
      &text::kMenuExit,   &text::kMenuEdit,   &text::kMenuAdd,   &text::kMenuDelete, &text::kMenuClear,
      &text::kMenuView,   &text::kMenuHelp,   &text::kMenuAbout, &text::kMenuHelpPage,
      &text::kMenuUndo,   &text::kMenuAddEntry, &text::kMenuDeleteEntry, &text::kMenuClearEntries,
      &text::kMenuDeleteMatching,
  };
  std::vector<const text::Text*> items(std::begin(menus), std::end(menus));
  for (const HistoryKind& kind : HistoryKinds()) items.push_back(kind.menu_text);
  auto key = [](const std::wstring& caption) {
    const auto at = caption.find(L'&');
    if (at == std::wstring::npos || at + 1 == caption.size()) return L'?';
    const wchar_t c = caption[at + 1];
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  };
  for (const text::Text* menu : items) {
    SetLanguage(Language::Japanese);
    const wchar_t japanese = key(Localized(*menu));
    SetLanguage(Language::English);
    EXPECT_EQ(key(Localized(*menu)), japanese) << menu->japanese;
  }
}

TEST(LanguageForUi, JapaneseOnlyForTheJapanesePrimaryLanguage) {
  struct Case {
    std::uint16_t language_id;
    Language expected;
  };
  const Case cases[] = {
      {0x0411, Language::Japanese},  // ja-JP
      {0x0011, Language::Japanese},  // Japanese, no sublanguage
      {0x0409, Language::English},   // en-US
      {0x0412, Language::English},   // ko-KR
      {0x0407, Language::English},   // de-DE
      {0x0811, Language::Japanese},  // a Japanese sublanguage Windows does not define
      {0x0000, Language::English},   // neutral
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageForUi(c.language_id), c.expected) << std::hex << c.language_id;
  }
}

// The first checks run before any SetLanguage call here, so they show that the program starts in
// Japanese and that earlier tests went back to it. The help file, a caption and a formatted error
// are then asked for again in English.
TEST_F(LanguageTest, JapaneseUntilSetAndEachColumnOnDemand) {
  EXPECT_EQ(CurrentLanguage(), Language::Japanese);
  EXPECT_EQ(Localized(text::kCaptionChanged), L"Kestrove \u03B2*");
  EXPECT_EQ(Localized(text::kCloseQuestionCaption), L"\u7D42\u4E86\u78BA\u8A8D");  // 終了確認
  EXPECT_EQ(std::wstring(LocalizedHelpFile()), name::kHelpFile);
  // FormatText fills the pattern of the current column, so abc takes the place of %s in the
  // Japanese sentence here and in the English one below.
  EXPECT_EQ(FormatText(text::kErrorNotBoolean, L"abc"), L"'abc' \u306F\u6B63\u3057\u3044\u8AD6\u7406\u578B\u3067\u306F"
                                                        L"\u3042\u308A\u307E\u305B\u3093");

  SetLanguage(Language::English);
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(Localized(text::kCloseQuestionCaption), L"Confirm exit");
  EXPECT_EQ(std::wstring(LocalizedHelpFile()), L"readme-en.html");
  EXPECT_EQ(FormatText(text::kErrorNotBoolean, L"abc"), L"'abc' is not a valid true or false value");
  // The error box's full stop follows the same rule in English.
  EXPECT_EQ(ErrorBoxText(FormatText(text::kErrorNotBoolean, L"abc")), L"'abc' is not a valid true or false value.");
  // The message above ends in a letter and gets a full stop; this one ends in a quotation mark and
  // stays as it is.
  EXPECT_EQ(ErrorBoxText(FormatText(text::kErrorCannotSetValue, L"url1")), L"Could not write 'url1'");
}

// The changed marker is the caption itself: in English it is set and read
// back in English, and the commands report in English.
TEST_F(LanguageTest, CommandsSpeakTheCurrentLanguage) {
  SetLanguage(Language::English);
  fake::Form form;
  form.caption = L"Kestrove \u03B2";
  MarkChanged(form);
  EXPECT_EQ(form.caption, L"Kestrove \u03B2*");
  EXPECT_TRUE(IsMarkedChanged(form));

  form.edit_text = L"http://a.example/";
  AddEntry(form);
  EXPECT_EQ(form.status, L"Address added: http://a.example/");
  form.item_index = -1;
  DeleteSelectedEntry(form);
  EXPECT_EQ(form.status, L"No address is selected.");
  ClearAllEntries(form);
  ClearAllEntries(form);
  EXPECT_EQ(form.status, L"There are no addresses to clear.");
}

}  // namespace
}  // namespace kestrove
