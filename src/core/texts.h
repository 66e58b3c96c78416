// Every text the program shows or stores, in one place. Sources are UTF-8 and
// the compiler turns each literal into CP932 bytes; a host test checks them all
// byte for byte. They reach windows through FromCp932 (core/cp932.h).
#pragma once

namespace kestrove::text {

// Window captions. The main window's caption doubles as the "list changed" flag.
inline constexpr char kApplicationTitle[] = "Kestrove";
inline constexpr char kCaption[] = "Kestrove β";
inline constexpr char kCaptionChanged[] = "Kestrove β*";

// Status line sentences.
inline constexpr char kStatusPleaseLoad[] = "レジストリを読み込んでください。";
inline constexpr char kStatusRegistryRead[] = "レジストリを読み込みました。";
inline constexpr char kStatusRegistryWritten[] = "レジストリに書き込みました。";
inline constexpr char kStatusRepeatDropped[] = "同じURLが存在します。";
inline constexpr char kStatusListFull[] = "URLの数が15を超えているので、追加できません。";
inline constexpr char kStatusAddedPrefix[] = "指定されたURLを追加しました。: ";
inline constexpr char kStatusNothingSelected[] = "URLが選択されていません。";
inline constexpr char kStatusDeletedPrefix[] = "指定されたURLを消去しました。: ";
inline constexpr char kStatusNothingToClear[] = "消去するURLが存在しません。";
inline constexpr char kStatusAllCleared[] = "すべてのURLを消去しました。";
inline constexpr char kStatusFileRead[] = "ファイルを読み込みました。";
inline constexpr char kStatusFileWritten[] = "ファイルに書き込みました。";
// The status bar's one panel; never shown, the bar stays in simple mode.
inline constexpr char kStatusPanelText[] = "レジストリからURLを読み込んでください。";

// Error messages; %s stands for the value name, file name or text concerned.
inline constexpr char kErrorWrongDataType[] = "'%s' のデータ型が不正です";
inline constexpr char kErrorCannotSetValue[] = "'%s' の設定に失敗しました";
// A value that could not be read for another reason than being missing.
inline constexpr char kErrorCannotGetData[] = "'%s' のデータの取得に失敗しました";
inline constexpr char kErrorCannotInsertLine[] = "行を挿入できません";
inline constexpr char kErrorCannotWriteFile[] = "%s に書き込めません";
// A list entry that a list file cannot hold as one value: a line break, or a
// character the file's code page has no code for.
inline constexpr char kErrorEntryNotStorable[] = "'%s' はリストファイルに保存できません";
inline constexpr char kErrorNotBoolean[] = "'%s' は正しい論理型ではありません";
inline constexpr char kErrorOleCode[] = "OLE エラー %.8x";
inline constexpr char kErrorUnknownMethod[] = "メソッド '%s' はオートメーション オブジェクトでサポートしていません";

// Message boxes.
inline constexpr char kCloseQuestion[] = "URLリストに変更があります。\rレジストリに書き込んでから終了しますか？";
inline constexpr char kCloseQuestionCaption[] = "終了確認";
inline constexpr char kOverwriteQuestion[] = "レジストリの履歴は、読み込んだ後にほかのプログラムによって変更されています。\r上書きしますか？";
inline constexpr char kOverwriteQuestionCaption[] = "上書き確認";
inline constexpr char kHelpMissing[] = "readme.html が見つかりませんでした。";
inline constexpr char kHelpMissingCaption[] = "ファイルが見つかりません";

// Main window layout.
inline constexpr char kFontFace[] = "ＭＳ Ｐゴシック";
inline constexpr char kLabelAddress[] = "アドレス";
inline constexpr char kGroupRegistry[] = "レジストリ操作";
inline constexpr char kLabelWriteHelp[] = "・現在のリストをアドレスバーのURL履歴としてレジストリに書き込みます。";
inline constexpr char kLabelReloadHelp[] = "・レジストリからアドレスバーのURL履歴を読み込みます。";
inline constexpr char kButtonWrite[] = "URLを書き込む";
inline constexpr char kButtonReload[] = "URL履歴再読込";
inline constexpr char kGroupUrls[] = "URL操作";
inline constexpr char kLabelDeleteHelp[] = "・現在、選択しているURLを消去します。消去したいURLを選んでボタンを押してください。";
inline constexpr char kLabelClearHelp[] = "・アドレスバーに残っている全てのURL履歴を消去します。";
inline constexpr char kLabelAddHelp[] = "・URLを追加します。アドレスバーに入力して、エンターキーかボタンを押してください。";
inline constexpr char kButtonDelete[] = "選択URLを消去";
inline constexpr char kButtonAdd[] = "URLを追加する";
inline constexpr char kButtonClear[] = "URLを全て消去";
inline constexpr char kGroupOption[] = "オプション";
inline constexpr char kCheckClearAtStart[] = " Windows起動時に、アドレスバーのURL履歴を自動的に消去する場合はチェックしてください。";

// Main menu.
inline constexpr char kMenuFile[] = "ファイル(&F)";
inline constexpr char kMenuOpen[] = "ファイルを開く(&O)";
inline constexpr char kMenuSave[] = "ファイルに保存(&S)";
inline constexpr char kMenuReload[] = "レジストリを読み込む(&R)";
inline constexpr char kMenuWrite[] = "レジストリに書き込む(&W)";
inline constexpr char kMenuExit[] = "終了(&X)";
inline constexpr char kMenuEdit[] = "編集(&E)";
inline constexpr char kMenuAdd[] = "URLを追加する(&A)";
inline constexpr char kMenuDelete[] = "選択URLを消去(&D)";
inline constexpr char kMenuClear[] = "URLを全て消去(&C)";
inline constexpr char kMenuHelp[] = "ヘルプ(&H)";
inline constexpr char kMenuAbout[] = "バージョン情報(&A)";
inline constexpr char kMenuHelpPage[] = "ヘルプ(&H)";

// File dialogs.
inline constexpr char kListFileFilter[] = "URL List (*.ul)|*.ul|すべてのファイル (*.*)|*.*";
inline constexpr char kListFileDefaultExt[] = "*.ul";
inline constexpr char kOpenDialogTitle[] = "ファイルを開く";

// About window.
inline constexpr char kAboutCaption[] = "バージョン情報";
inline constexpr char kAboutName[] = "Kestrove β　Ver";
inline constexpr char kVersion[] = "1.4";

}  // namespace kestrove::text
