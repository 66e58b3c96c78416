// Every text of the program, byte for byte in CP932. The expected side is
// written as UTF-8 and converted here, so a wrong literal or a wrong compiler
// charset shows up as a mismatch.
#include <gtest/gtest.h>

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
      {text::kAboutCaption.japanese, u8"バージョン情報"},
      {text::kAboutName.japanese, u8"Kestrove β\u3000Ver"},
      {text::kVersion.japanese, u8"1.4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(c.actual), ToCp932(c.expected)) << reinterpret_cast<const char*>(c.expected);
  }
}

TEST(Texts, BetaAndIdeographicSpaceAreDoubleByte) {
  // β is 83 C0 and the ideographic space 81 40 in CP932.
  EXPECT_EQ(std::string(text::kCaption.japanese), "Kestrove \x83\xC0");
  EXPECT_EQ(std::string(text::kAboutName.japanese), "Kestrove \x83\xC0\x81\x40Ver");
}

TEST(Texts, DecodeFromCodePage932) {
  EXPECT_EQ(FromCp932(text::kAboutName.japanese), L"Kestrove \u03B2\u3000Ver");
  // 表 ends in the byte of "\" (95 5C); ～ (81 60) is U+FF5E as Windows reads it.
  EXPECT_EQ(FromCp932("\x95\x5C\x5C\x81\x60"), L"\u8868\\\uFF5E");
  EXPECT_EQ(FromCp932(""), L"");
  EXPECT_EQ(FromCp932("a\xFF" "b"), L"a\uFFFDb");
}

}  // namespace
}  // namespace kestrove
