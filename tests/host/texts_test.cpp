// Every text of the program, byte for byte in CP932. The expected side is
// written as UTF-8 and converted here, so a wrong literal or a wrong compiler
// charset shows up as a mismatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/names.h"
#include "core/texts.h"
#include "iconv_text.h"

namespace kestrove {
namespace {

std::string ToCp932(const char8_t* utf8) {
  const std::string in(reinterpret_cast<const char*>(utf8));
  return test::Convert(in.data(), in.size(), "UTF-8", "CP932");
}

TEST(Texts, AreTheExactCp932Bytes) {
  struct Case {
    const char* actual;
    const char8_t* expected;
  };
  const Case cases[] = {
      {text::kApplicationTitle.japanese, u8"Kestrove"},
      {text::kCaption.japanese, u8"Kestrove β"},
      {text::kCaptionChanged.japanese, u8"Kestrove β*"},
      {text::kStatusPleaseLoad.japanese, u8"レジストリを読み込んでください。"},
      {text::kStatusRegistryRead.japanese, u8"レジストリを読み込みました。"},
      {text::kStatusRegistryWritten.japanese, u8"レジストリに書き込みました。"},
      {text::kStatusRepeatDropped.japanese, u8"同じURLが存在します。"},
      {text::kStatusListFull.japanese, u8"URLの数が15を超えているので、追加できません。"},
      {text::kStatusAddedPrefix.japanese, u8"指定されたURLを追加しました。: "},
      {text::kStatusNothingSelected.japanese, u8"URLが選択されていません。"},
      {text::kStatusDeletedPrefix.japanese, u8"指定されたURLを消去しました。: "},
      {text::kStatusNothingToClear.japanese, u8"消去するURLが存在しません。"},
      {text::kStatusAllCleared.japanese, u8"すべてのURLを消去しました。"},
      {text::kStatusFileRead.japanese, u8"ファイルを読み込みました。"},
      {text::kStatusFileWritten.japanese, u8"ファイルに書き込みました。"},
      {text::kStatusPanelText.japanese, u8"レジストリからURLを読み込んでください。"},
      {text::kErrorWrongDataType.japanese, u8"'%s' のデータ型が不正です"},
      {text::kErrorCannotSetValue.japanese, u8"'%s' の設定に失敗しました"},
      {text::kErrorCannotGetData.japanese, u8"'%s' のデータの取得に失敗しました"},
      {text::kErrorCannotInsertLine.japanese, u8"行を挿入できません"},
      {text::kErrorCannotWriteFile.japanese, u8"%s に書き込めません"},
      {text::kErrorEntryNotStorable.japanese, u8"'%s' はリストファイルに保存できません"},
      {text::kErrorNotBoolean.japanese, u8"'%s' は正しい論理型ではありません"},
      {text::kErrorOleCode.japanese, u8"OLE エラー %.8x"},
      {text::kErrorUnknownMethod.japanese, u8"メソッド '%s' はオートメーション オブジェクトでサポートしていません"},
      {text::kCloseQuestion.japanese, u8"URLリストに変更があります。\rレジストリに書き込んでから終了しますか？"},
      {text::kCloseQuestionCaption.japanese, u8"終了確認"},
      {text::kCaptionExplorer.japanese, u8" (エクスプローラー)"},
      {text::kCaptionRun.japanese, u8" (ファイル名を指定して実行)"},
      {text::kCaptionRemoteDesktop.japanese, u8" (リモート デスクトップ接続)"},
      {text::kCaptionNetworkDrive.japanese, u8" (ネットワーク ドライブの割り当て)"},
      {text::kStatusTooManyEntries.japanese, u8"この履歴に書き込めるのは26件までです。"},
      {text::kStatusWrittenExplorerOpen.japanese, u8"書き込みました。エクスプローラーを閉じると元に戻ることがあります。"},
      {text::kSwitchQuestion.japanese, u8"URLリストに変更があります。\rレジストリに書き込んでから切り替えますか？"},
      {text::kSwitchQuestionCaption.japanese, u8"切替確認"},
      {text::kOverwriteQuestion.japanese,
       u8"レジストリの履歴は、読み込んだ後にほかのプログラムによって変更されています。\r上書きしますか？"},
      {text::kOverwriteQuestionCaption.japanese, u8"上書き確認"},
      {text::kHelpMissing.japanese, u8"readme.html が見つかりませんでした。"},
      {text::kNoticeRunEntryStays.japanese,
       u8"ログオン時の自動実行の登録 (%s の値 kestro) を削除できませんでした。\r"
       u8"管理者としてこのプログラムを一度実行し、チェックを外して終了してください。"},
      {text::kHelpMissingCaption.japanese, u8"ファイルが見つかりません"},
      {text::kFontFace, u8"ＭＳ Ｐゴシック"},
      {text::kLabelAddress.japanese, u8"アドレス"},
      {text::kGroupRegistry.japanese, u8"レジストリ操作"},
      {text::kLabelWriteHelp.japanese, u8"・現在のリストをアドレスバーのURL履歴としてレジストリに書き込みます。"},
      {text::kLabelReloadHelp.japanese, u8"・レジストリからアドレスバーのURL履歴を読み込みます。"},
      {text::kButtonWrite.japanese, u8"URLを書き込む"},
      {text::kButtonReload.japanese, u8"URL履歴再読込"},
      {text::kGroupUrls.japanese, u8"URL操作"},
      {text::kLabelDeleteHelp.japanese, u8"・現在、選択しているURLを消去します。消去したいURLを選んでボタンを押してください。"},
      {text::kLabelClearHelp.japanese, u8"・アドレスバーに残っている全てのURL履歴を消去します。"},
      {text::kLabelAddHelp.japanese, u8"・URLを追加します。アドレスバーに入力して、エンターキーかボタンを押してください。"},
      {text::kButtonDelete.japanese, u8"選択URLを消去"},
      {text::kButtonAdd.japanese, u8"URLを追加する"},
      {text::kButtonClear.japanese, u8"URLを全て消去"},
      {text::kGroupOption.japanese, u8"オプション"},
      {text::kCheckClearAtStart.japanese, u8" Windows起動時に、アドレスバーのURL履歴を自動的に消去する場合はチェックしてください。"},
      {text::kMenuFile.japanese, u8"ファイル(&F)"},
      {text::kMenuOpen.japanese, u8"ファイルを開く(&O)"},
      {text::kMenuSave.japanese, u8"ファイルに保存(&S)"},
      {text::kMenuReload.japanese, u8"レジストリを読み込む(&R)"},
      {text::kMenuWrite.japanese, u8"レジストリに書き込む(&W)"},
      {text::kMenuExit.japanese, u8"終了(&X)"},
      {text::kMenuEdit.japanese, u8"編集(&E)"},
      {text::kMenuAdd.japanese, u8"URLを追加する(&A)"},
      {text::kMenuDelete.japanese, u8"選択URLを消去(&D)"},
      {text::kMenuClear.japanese, u8"URLを全て消去(&C)"},
      {text::kMenuView.japanese, u8"表示(&V)"},
      {text::kMenuViewBrowser.japanese, u8"Internet Explorer のアドレスバー(&I)"},
      {text::kMenuViewExplorer.japanese, u8"エクスプローラーのアドレスバー(&E)"},
      {text::kMenuViewRun.japanese, u8"ファイル名を指定して実行(&R)"},
      {text::kMenuViewRemoteDesktop.japanese, u8"リモート デスクトップ接続(&D)"},
      {text::kMenuViewNetworkDrive.japanese, u8"ネットワーク ドライブの割り当て(&N)"},
      {text::kMenuHelp.japanese, u8"ヘルプ(&H)"},
      {text::kMenuAbout.japanese, u8"バージョン情報(&A)"},
      {text::kMenuHelpPage.japanese, u8"ヘルプ(&H)"},
      {text::kListFileFilter.japanese, u8"URL List (*.ul)|*.ul|すべてのファイル (*.*)|*.*"},
      {text::kListFileDefaultExt.japanese, u8"*.ul"},
      {text::kOpenDialogTitle.japanese, u8"ファイルを開く"},
      {text::kMenuUndo.japanese, u8"元に戻す(&U)"},
      {text::kStatusUndone.japanese, u8"元に戻しました。"},
      {text::kLabelEntry.japanese, u8"項目"},
      {text::kGroupEntries.japanese, u8"項目の操作"},
      {text::kLabelDeleteEntryHelp.japanese, u8"・選択している項目を消去します。消去したい項目を選んでボタンを押してください。"},
      {text::kLabelAddEntryHelp.japanese, u8"・項目を追加します。上の欄に入力して、エンターキーかボタンを押してください。"},
      {text::kLabelClearEntriesHelp.japanese, u8"・この履歴の全ての項目を消去します。"},
      {text::kButtonDeleteEntry.japanese, u8"選択項目を消去"},
      {text::kButtonAddEntry.japanese, u8"項目を追加する"},
      {text::kButtonClearEntries.japanese, u8"項目を全て消去"},
      {text::kButtonWriteHistory.japanese, u8"履歴に書き込む"},
      {text::kButtonReloadHistory.japanese, u8"履歴を再読込"},
      {text::kGroupHistory.japanese, u8"履歴の読み書き"},
      {text::kLabelWriteHistoryHelp.japanese, u8"・現在のリストをこの履歴として書き込みます。"},
      {text::kLabelReloadHistoryHelp.japanese, u8"・この履歴を読み込み直します。"},
      {text::kStatusNoEntrySelected.japanese, u8"項目が選択されていません。"},
      {text::kStatusEntryDeletedPrefix.japanese, u8"指定された項目を消去しました。: "},
      {text::kStatusEntryAddedPrefix.japanese, u8"指定された項目を追加しました。: "},
      {text::kStatusNoEntriesToClear.japanese, u8"消去する項目が存在しません。"},
      {text::kStatusAllEntriesCleared.japanese, u8"すべての項目を消去しました。"},
      {text::kStatusRepeatedEntry.japanese, u8"同じ項目が存在します。"},
      {text::kStatusHistoryFull.japanese, u8"この履歴に追加できるのは%d件までです。"},
      {text::kCloseQuestionEntries.japanese, u8"リストに変更があります。\r書き込んでから終了しますか？"},
      {text::kSwitchQuestionEntries.japanese, u8"リストに変更があります。\r書き込んでから切り替えますか？"},
      {text::kMenuAddEntry.japanese, u8"項目を追加する(&A)"},
      {text::kMenuDeleteEntry.japanese, u8"選択項目を消去(&D)"},
      {text::kMenuClearEntries.japanese, u8"項目を全て消去(&C)"},
      {text::kAboutCaption.japanese, u8"バージョン情報"},
      {text::kAboutName.japanese, u8"Kestrove β\u3000Ver"},
      {text::kVersion.japanese, u8"1.4"},
      {text::kScriptUsage.japanese,
       u8"使い方:\r\n"
       u8"  kestro.exe /clear 履歴名 [履歴名 ...]  履歴を空にします (all: すべての履歴)\r\n"
       u8"  kestro.exe /remove 履歴名 文字列       文字列を含む項目を消去します (英字の大文字と小文字は区別しません)\r\n"
       u8"  kestro.exe /list 履歴名                項目を新しい順に1行に1つずつ書き出します\r\n"
       u8"  kestro.exe /save 履歴名 ファイル       履歴をリストファイルに保存します\r\n"
       u8"  kestro.exe /open 履歴名 ファイル       リストファイルの項目を履歴に書き込みます\r\n"
       u8"  kestro.exe /?                          この説明を表示します\r\n"
       u8"履歴名: %s\r\n"
       u8"終了コード: 0 完了、1 コマンドラインの誤り、2 履歴またはファイルの読み書きの失敗"},
      {text::kScriptUnknownHistory.japanese, u8"'%s' という名前の履歴はありません"},
      {text::kScriptMissingArgument.japanese, u8"'%s' の引数が足りません"},
      {text::kScriptExtraArgument.japanese, u8"'%s' は余分な引数です"},
      {text::kScriptEmptyText.japanese, u8"消去する文字列が空です"},
      {text::kScriptNotAListFile.japanese, u8"%s はリストファイルではありません"},
      {text::kScriptNoEntryContains.japanese, u8"'%s' を含む項目はありません。"},
      {text::kScriptChangedTwice.japanese, u8"ほかのプログラムが書き換え続けているので、書き込めませんでした"},
      {text::kCaptionPowerShell.japanese, u8" (PowerShell)"},
      {text::kMenuViewPowerShell.japanese, u8"PowerShell のコマンド履歴(&P)"},
      {text::kStatusHistoryFileRead.japanese, u8"履歴ファイルを読み込みました。"},
      {text::kStatusHistoryFileWritten.japanese, u8"履歴ファイルに書き込みました。"},
      {text::kStatusWrittenPowerShellOpen.japanese,
       u8"書き込みました。開いている PowerShell は、閉じるまで消したコマンドを覚えています。"},
      {text::kMenuDeleteMatching.japanese, u8"入力した文字を含む項目を消去(&M)..."},
      {text::kStatusNoneContains.japanese, u8"「%s」を含む項目はありません。"},
      {text::kDeleteMatchingQuestion.japanese, u8"「%s」を含む %d 件を消去しますか？"},
      {text::kStatusMatchingDeleted.japanese, u8"%d 件を消去しました。"},
      {text::kErrorHistoryTooLarge.japanese, u8"%s は大きすぎて読み込めません"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(c.actual), ToCp932(c.expected)) << reinterpret_cast<const char*>(c.expected);
  }
}

// The two sets of a history's words: every place has a text in both
// languages, and the browser's set is the browser's texts of old, place for
// place (their bytes are checked above).
TEST(Texts, EachSetOfWordsHasEveryPlaceInBothLanguages) {
  const auto places = [](const text::ListWords& w) {
    return std::vector<const text::Text*>{
        w.entry_label,     w.entries_group,  w.delete_help,      w.add_help,         w.clear_help,
        w.delete_button,   w.add_button,     w.clear_button,     w.history_group,    w.write_help,
        w.reload_help,     w.write_button,   w.reload_button,    w.add_menu,         w.delete_menu,
        w.clear_menu,      w.nothing_selected, w.deleted_prefix, w.added_prefix,     w.nothing_to_clear,
        w.all_cleared,     w.repeat_dropped, w.list_full,        w.close_question,   w.switch_question};
  };
  // As many places as the set has pointers: a place added to the set and
  // forgotten here fails.
  static_assert(sizeof(text::ListWords) == 25 * sizeof(const text::Text*));
  const std::vector<const text::Text*> browser = {
      &text::kLabelAddress,       &text::kGroupUrls,         &text::kLabelDeleteHelp,  &text::kLabelAddHelp,
      &text::kLabelClearHelp,     &text::kButtonDelete,      &text::kButtonAdd,        &text::kButtonClear,
      &text::kGroupRegistry,      &text::kLabelWriteHelp,    &text::kLabelReloadHelp,  &text::kButtonWrite,
      &text::kButtonReload,       &text::kMenuAdd,           &text::kMenuDelete,       &text::kMenuClear,
      &text::kStatusNothingSelected, &text::kStatusDeletedPrefix, &text::kStatusAddedPrefix,
      &text::kStatusNothingToClear, &text::kStatusAllCleared, &text::kStatusRepeatDropped, &text::kStatusListFull,
      &text::kCloseQuestion,      &text::kSwitchQuestion};
  EXPECT_EQ(places(text::kAddressWords), browser);
  for (const text::ListWords* words : {&text::kAddressWords, &text::kEntryWords}) {
    const std::vector<const text::Text*> texts = places(*words);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_NE(texts[i], nullptr) << i;
      EXPECT_TRUE(texts[i]->japanese && *texts[i]->japanese) << i;
      EXPECT_TRUE(texts[i]->english && *texts[i]->english) << i;
    }
  }
  // Every other history's words speak of entries, never of addresses.
  for (const text::Text* place : places(text::kEntryWords)) {
    EXPECT_EQ(std::string(place->japanese).find("URL"), std::string::npos) << place->japanese;
    EXPECT_EQ(std::wstring(place->english).find(L"ddress"), std::wstring::npos) << place->japanese;
  }
}

// Spells the bytes as escapes, so these two checks depend neither on the iconv tables nor on the
// charset the compiler assumes for the source.
TEST(Texts, BetaAndIdeographicSpaceAreDoubleByte) {
  // β is 83 C0 and the ideographic space 81 40 in CP932.
  EXPECT_EQ(std::string(text::kCaption.japanese), "Kestrove \x83\xC0");
  // The escape \x40 ends at the V, which is no hexadecimal digit, so the literal can continue
  // without a break.
  EXPECT_EQ(std::string(text::kAboutName.japanese), "Kestrove \x83\xC0\x81\x40Ver");
}

// Decoding must go character by character: in 95 5C 5C the first 5C belongs to the kanji and the
// second is a real backslash. A byte-wise search for backslashes would find two.
TEST(Texts, DecodeFromCodePage932) {
  EXPECT_EQ(FromCp932(text::kAboutName.japanese), L"Kestrove \u03B2\u3000Ver");
  // 表 ends in the byte of "\" (95 5C); ～ (81 60) is U+FF5E as Windows reads it.
  EXPECT_EQ(FromCp932("\x95\x5C\x5C\x81\x60"), L"\u8868\\\uFF5E");
  EXPECT_EQ(FromCp932(""), L"");
  // FF starts no CP932 character; it becomes the replacement character and decoding carries on
  // with the b. The literal is split because b is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(FromCp932("a\xFF" "b"), L"a\uFFFDb");
}

}  // namespace
}  // namespace kestrove
