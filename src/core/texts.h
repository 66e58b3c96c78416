// Every text the program shows or stores, in one place, in each of the
// program's two languages. The Japanese column holds CP932 bytes (sources are
// UTF-8 and the compiler turns each narrow literal into CP932); the English
// column is UTF-16, since some of its characters ("•") have no CP932 code.
// A host test checks both columns character for character. They reach windows
// through Localized (core/language.h), which picks the column of the
// language the program runs in.
#pragma once

namespace kestrove::text {

struct Text {
  const char* japanese;   // CP932 bytes
  const wchar_t* english;  // UTF-16
};

// Window captions. The main window's caption doubles as the "list changed" flag.
inline constexpr Text kApplicationTitle{"Kestrove", L"Kestrove"};
inline constexpr Text kCaption{"Kestrove β", L"Kestrove β"};
inline constexpr Text kCaptionChanged{"Kestrove β*", L"Kestrove β*"};

// Added to the caption (either form) while File Explorer's history is shown.
inline constexpr Text kCaptionExplorer{" (エクスプローラー)", L" (File Explorer)"};
// And while the Run box's, Remote Desktop Connection's or Map Network Drive's is.
inline constexpr Text kCaptionRun{" (ファイル名を指定して実行)", L" (Run)"};
inline constexpr Text kCaptionRemoteDesktop{" (リモート デスクトップ接続)", L" (Remote Desktop)"};
inline constexpr Text kCaptionNetworkDrive{" (ネットワーク ドライブの割り当て)", L" (Map Network Drive)"};
// And while PowerShell's command history is.
inline constexpr Text kCaptionPowerShell{" (PowerShell)", L" (PowerShell)"};

// Status line sentences.
inline constexpr Text kStatusPleaseLoad{"レジストリを読み込んでください。", L"Please read the history from the registry."};
inline constexpr Text kStatusRegistryRead{"レジストリを読み込みました。", L"History read from the registry."};
inline constexpr Text kStatusRegistryWritten{"レジストリに書き込みました。", L"History written to the registry."};
inline constexpr Text kStatusRepeatDropped{"同じURLが存在します。", L"This address is already in the list."};
inline constexpr Text kStatusListFull{"URLの数が15を超えているので、追加できません。",
                                      L"The list holds 15 addresses or more; no more can be added."};
inline constexpr Text kStatusAddedPrefix{"指定されたURLを追加しました。: ", L"Address added: "};
inline constexpr Text kStatusNothingSelected{"URLが選択されていません。", L"No address is selected."};
inline constexpr Text kStatusDeletedPrefix{"指定されたURLを消去しました。: ", L"Address deleted: "};
inline constexpr Text kStatusNothingToClear{"消去するURLが存在しません。", L"There are no addresses to clear."};
inline constexpr Text kStatusAllCleared{"すべてのURLを消去しました。", L"All addresses cleared."};
inline constexpr Text kStatusFileRead{"ファイルを読み込みました。", L"List file read."};
inline constexpr Text kStatusFileWritten{"ファイルに書き込みました。", L"List file written."};
// A write refused because the history's format holds no more (the lettered
// histories: one letter a ... z per entry).
inline constexpr Text kStatusTooManyEntries{"この履歴に書き込めるのは26件までです。", L"This history holds at most 26 entries."};
// Instead of kStatusRegistryWritten after writing File Explorer's history
// while one of its windows is open: each window writes its own copy back.
inline constexpr Text kStatusWrittenExplorerOpen{"書き込みました。エクスプローラーを閉じると元に戻ることがあります。",
                                                 L"Written. Closing File Explorer windows may undo it."};
// Instead of kStatusRegistryRead and kStatusRegistryWritten on a history
// kept in a file.
inline constexpr Text kStatusHistoryFileRead{"履歴ファイルを読み込みました。", L"History read from its file."};
inline constexpr Text kStatusHistoryFileWritten{"履歴ファイルに書き込みました。", L"History written to its file."};
// Instead of kStatusHistoryFileWritten after writing PowerShell's history
// while PowerShell runs: each session keeps its commands until it closes.
inline constexpr Text kStatusWrittenPowerShellOpen{
    "書き込みました。開いている PowerShell は、閉じるまで消したコマンドを覚えています。",
    L"Written. Open PowerShell windows remember removed commands until they are closed."};
// Deleting every entry that contains the typed text: %s the text, %d the count.
inline constexpr Text kStatusNoneContains{"「%s」を含む項目はありません。", L"No entry contains \"%s\"."};
inline constexpr Text kStatusMatchingDeleted{"%d 件を消去しました。", L"Deleted %d entries."};
// The status bar's one panel; never shown, the bar stays in simple mode.
inline constexpr Text kStatusPanelText{"レジストリからURLを読み込んでください。", L"Please read the addresses from the registry."};

// Error messages; %s stands for the value name, file name or text concerned.
inline constexpr Text kErrorWrongDataType{"'%s' のデータ型が不正です", L"'%s' is not a text value"};
inline constexpr Text kErrorCannotSetValue{"'%s' の設定に失敗しました", L"Could not write '%s'"};
// A value that could not be read for another reason than being missing.
inline constexpr Text kErrorCannotGetData{"'%s' のデータの取得に失敗しました", L"Could not read '%s'"};
inline constexpr Text kErrorCannotInsertLine{"行を挿入できません", L"The list cannot take another line"};
inline constexpr Text kErrorCannotWriteFile{"%s に書き込めません", L"Cannot write to %s"};
// A history file whose distinct commands do not fit in the program's memory.
inline constexpr Text kErrorHistoryTooLarge{"%s は大きすぎて読み込めません", L"%s is too large to be read"};
// A list entry that a list file cannot hold as one value: a line break, or a
// character the file's code page has no code for.
inline constexpr Text kErrorEntryNotStorable{"'%s' はリストファイルに保存できません", L"'%s' cannot be saved in a list file"};
inline constexpr Text kErrorNotBoolean{"'%s' は正しい論理型ではありません", L"'%s' is not a valid true or false value"};
inline constexpr Text kErrorOleCode{"OLE エラー %.8x", L"Automation error %.8x"};
inline constexpr Text kErrorUnknownMethod{"メソッド '%s' はオートメーション オブジェクトでサポートしていません",
                                          L"The automation object does not support the method '%s'"};

// Message boxes.
// At a close, for each run key whose log-on entry should have gone and that
// the user may not change; %s is the key from its root.
inline constexpr Text kNoticeRunEntryStays{
    "ログオン時の自動実行の登録 (%s の値 kestro) を削除できませんでした。\r"
    "管理者としてこのプログラムを一度実行し、チェックを外して終了してください。",
    L"The log-on entry (the value kestro of %s) could not be removed.\r"
    L"Run the program once as administrator, untick the option and close it."};
inline constexpr Text kCloseQuestion{"URLリストに変更があります。\rレジストリに書き込んでから終了しますか？",
                                     L"The list has changed.\rWrite it to the registry before closing?"};
inline constexpr Text kCloseQuestionCaption{"終了確認", L"Confirm exit"};
inline constexpr Text kSwitchQuestion{"URLリストに変更があります。\rレジストリに書き込んでから切り替えますか？",
                                     L"The list has changed.\rWrite it to the registry before switching?"};
inline constexpr Text kSwitchQuestionCaption{"切替確認", L"Confirm switch"};
inline constexpr Text kOverwriteQuestion{
    "レジストリの履歴は、読み込んだ後にほかのプログラムによって変更されています。\r上書きしますか？",
    L"Another program has changed the history since it was read.\rOverwrite it?"};
inline constexpr Text kDeleteMatchingQuestion{"「%s」を含む %d 件を消去しますか？",
                                             L"Delete the %d entries that contain \"%s\"?"};
inline constexpr Text kOverwriteQuestionCaption{"上書き確認", L"Confirm overwrite"};
inline constexpr Text kHelpMissing{"readme.html が見つかりませんでした。", L"readme-en.html was not found."};
inline constexpr Text kHelpMissingCaption{"ファイルが見つかりません", L"File not found"};

// Main window layout. The font face is the Japanese layout's only.
inline constexpr char kFontFace[] = "ＭＳ Ｐゴシック";
inline constexpr Text kLabelAddress{"アドレス", L"Address"};
inline constexpr Text kGroupRegistry{"レジストリ操作", L"Registry"};
inline constexpr Text kLabelWriteHelp{"・現在のリストをアドレスバーのURL履歴としてレジストリに書き込みます。",
                                      L"• Writes this list to the registry as the address bar's history."};
inline constexpr Text kLabelReloadHelp{"・レジストリからアドレスバーのURL履歴を読み込みます。",
                                       L"• Reads the address bar's history from the registry again."};
inline constexpr Text kButtonWrite{"URLを書き込む", L"Write"};
inline constexpr Text kButtonReload{"URL履歴再読込", L"Reload"};
inline constexpr Text kGroupUrls{"URL操作", L"Addresses"};
inline constexpr Text kLabelDeleteHelp{"・現在、選択しているURLを消去します。消去したいURLを選んでボタンを押してください。",
                                       L"• Deletes the address selected in the list."};
inline constexpr Text kLabelClearHelp{"・アドレスバーに残っている全てのURL履歴を消去します。", L"• Clears every address from the list."};
inline constexpr Text kLabelAddHelp{"・URLを追加します。アドレスバーに入力して、エンターキーかボタンを押してください。",
                                    L"• Adds an address: type it above, then press Enter or the button."};
inline constexpr Text kButtonDelete{"選択URLを消去", L"Delete"};
inline constexpr Text kButtonAdd{"URLを追加する", L"Add"};
inline constexpr Text kButtonClear{"URLを全て消去", L"Clear all"};
inline constexpr Text kGroupOption{"オプション", L"Option"};
inline constexpr Text kCheckClearAtStart{" Windows起動時に、アドレスバーのURL履歴を自動的に消去する場合はチェックしてください。",
                                         L" Clear the address bar's history every time Windows starts."};
// The same box on every other history.
inline constexpr Text kCheckClearHistoryAtStart{" Windows起動時に、この履歴を自動的に消去する場合はチェックしてください。",
                                                L" Clear this history every time Windows starts."};

// Main menu.
inline constexpr Text kMenuFile{"ファイル(&F)", L"&File"};
inline constexpr Text kMenuOpen{"ファイルを開く(&O)", L"&Open list file..."};
inline constexpr Text kMenuSave{"ファイルに保存(&S)", L"&Save list file..."};
inline constexpr Text kMenuReload{"レジストリを読み込む(&R)", L"&Reload from registry"};
inline constexpr Text kMenuWrite{"レジストリに書き込む(&W)", L"&Write to registry"};
inline constexpr Text kMenuExit{"終了(&X)", L"E&xit"};
inline constexpr Text kMenuEdit{"編集(&E)", L"&Edit"};
inline constexpr Text kMenuAdd{"URLを追加する(&A)", L"&Add address"};
inline constexpr Text kMenuDelete{"選択URLを消去(&D)", L"&Delete selected address"};
inline constexpr Text kMenuClear{"URLを全て消去(&C)", L"&Clear all addresses"};
inline constexpr Text kMenuUndo{"元に戻す(&U)", L"&Undo"};
inline constexpr Text kMenuDeleteMatching{"入力した文字を含む項目を消去(&M)...", L"Delete all &matching the typed text..."};
inline constexpr Text kMenuView{"表示(&V)", L"&View"};
inline constexpr Text kMenuViewBrowser{"Internet Explorer のアドレスバー(&I)", L"&Internet Explorer address bar"};
inline constexpr Text kMenuViewExplorer{"エクスプローラーのアドレスバー(&E)", L"File &Explorer address bar"};
inline constexpr Text kMenuViewRun{"ファイル名を指定して実行(&R)", L"&Run dialog"};
inline constexpr Text kMenuViewRemoteDesktop{"リモート デスクトップ接続(&D)", L"Remote &Desktop Connection"};
inline constexpr Text kMenuViewNetworkDrive{"ネットワーク ドライブの割り当て(&N)", L"Map &Network Drive"};
inline constexpr Text kMenuViewPowerShell{"PowerShell のコマンド履歴(&P)", L"&PowerShell command history"};
inline constexpr Text kMenuHelp{"ヘルプ(&H)", L"&Help"};
inline constexpr Text kMenuAbout{"バージョン情報(&A)", L"&About Kestrove"};
inline constexpr Text kMenuHelpPage{"ヘルプ(&H)", L"&Help"};

// What an entry of every history but the browser's is called, where the
// browser's texts above speak of addresses and the address bar.
inline constexpr Text kLabelEntry{"項目", L"Entry"};
inline constexpr Text kGroupEntries{"項目の操作", L"Entries"};
inline constexpr Text kLabelDeleteEntryHelp{"・選択している項目を消去します。消去したい項目を選んでボタンを押してください。",
                                            L"• Deletes the entry selected in the list."};
inline constexpr Text kLabelAddEntryHelp{"・項目を追加します。上の欄に入力して、エンターキーかボタンを押してください。",
                                         L"• Adds an entry: type it above, then press Enter or the button."};
inline constexpr Text kLabelClearEntriesHelp{"・この履歴の全ての項目を消去します。", L"• Clears every entry from the list."};
inline constexpr Text kButtonDeleteEntry{"選択項目を消去", L"Delete"};
inline constexpr Text kButtonAddEntry{"項目を追加する", L"Add"};
inline constexpr Text kButtonClearEntries{"項目を全て消去", L"Clear all"};
inline constexpr Text kButtonWriteHistory{"履歴に書き込む", L"Write"};
inline constexpr Text kButtonReloadHistory{"履歴を再読込", L"Reload"};
inline constexpr Text kGroupHistory{"履歴の読み書き", L"History"};
inline constexpr Text kLabelWriteHistoryHelp{"・現在のリストをこの履歴として書き込みます。", L"• Writes this list as the history."};
inline constexpr Text kLabelReloadHistoryHelp{"・この履歴を読み込み直します。", L"• Reads the history again."};
inline constexpr Text kStatusNoEntrySelected{"項目が選択されていません。", L"No entry is selected."};
inline constexpr Text kStatusEntryDeletedPrefix{"指定された項目を消去しました。: ", L"Entry deleted: "};
inline constexpr Text kStatusEntryAddedPrefix{"指定された項目を追加しました。: ", L"Entry added: "};
inline constexpr Text kStatusNoEntriesToClear{"消去する項目が存在しません。", L"There are no entries to clear."};
inline constexpr Text kStatusAllEntriesCleared{"すべての項目を消去しました。", L"All entries cleared."};
inline constexpr Text kStatusRepeatedEntry{"同じ項目が存在します。", L"This entry is already in the list."};
// %d stands for the history's capacity.
inline constexpr Text kStatusHistoryFull{"この履歴に追加できるのは%d件までです。", L"This history takes at most %d entries."};
inline constexpr Text kCloseQuestionEntries{"リストに変更があります。\r書き込んでから終了しますか？",
                                            L"The list has changed.\rWrite it to the registry before closing?"};
inline constexpr Text kSwitchQuestionEntries{"リストに変更があります。\r書き込んでから切り替えますか？",
                                             L"The list has changed.\rWrite it to the registry before switching?"};
inline constexpr Text kMenuAddEntry{"項目を追加する(&A)", L"&Add entry"};
inline constexpr Text kMenuDeleteEntry{"選択項目を消去(&D)", L"&Delete selected entry"};
inline constexpr Text kMenuClearEntries{"項目を全て消去(&C)", L"&Clear all entries"};
// After the undo command has brought a list back.
inline constexpr Text kStatusUndone{"元に戻しました。", L"Undone."};

// The words of one history's window, questions and sentences: each history
// uses one of the two sets below.
struct ListWords {
  const Text* entry_label;
  const Text* entries_group;
  const Text* delete_help;
  const Text* add_help;
  const Text* clear_help;
  const Text* delete_button;
  const Text* add_button;
  const Text* clear_button;
  const Text* history_group;
  const Text* write_help;
  const Text* reload_help;
  const Text* write_button;
  const Text* reload_button;
  const Text* add_menu;
  const Text* delete_menu;
  const Text* clear_menu;
  const Text* nothing_selected;
  const Text* deleted_prefix;
  const Text* added_prefix;
  const Text* nothing_to_clear;
  const Text* all_cleared;
  const Text* repeat_dropped;
  // A refused Add; a "%d" in it stands for the history's capacity.
  const Text* list_full;
  const Text* close_question;
  const Text* switch_question;
};

inline constexpr ListWords kAddressWords{
    &kLabelAddress,      &kGroupUrls,       &kLabelDeleteHelp,      &kLabelAddHelp,        &kLabelClearHelp,
    &kButtonDelete,      &kButtonAdd,       &kButtonClear,          &kGroupRegistry,       &kLabelWriteHelp,
    &kLabelReloadHelp,   &kButtonWrite,     &kButtonReload,         &kMenuAdd,             &kMenuDelete,
    &kMenuClear,         &kStatusNothingSelected, &kStatusDeletedPrefix, &kStatusAddedPrefix, &kStatusNothingToClear,
    &kStatusAllCleared,  &kStatusRepeatDropped,   &kStatusListFull,     &kCloseQuestion,     &kSwitchQuestion};

inline constexpr ListWords kEntryWords{
    &kLabelEntry,           &kGroupEntries,         &kLabelDeleteEntryHelp,    &kLabelAddEntryHelp,
    &kLabelClearEntriesHelp, &kButtonDeleteEntry,   &kButtonAddEntry,          &kButtonClearEntries,
    &kGroupHistory,         &kLabelWriteHistoryHelp, &kLabelReloadHistoryHelp, &kButtonWriteHistory,
    &kButtonReloadHistory,  &kMenuAddEntry,         &kMenuDeleteEntry,         &kMenuClearEntries,
    &kStatusNoEntrySelected, &kStatusEntryDeletedPrefix, &kStatusEntryAddedPrefix, &kStatusNoEntriesToClear,
    &kStatusAllEntriesCleared, &kStatusRepeatedEntry, &kStatusHistoryFull,     &kCloseQuestionEntries,
    &kSwitchQuestionEntries};

// File dialogs.
inline constexpr Text kListFileFilter{"URL List (*.ul)|*.ul|すべてのファイル (*.*)|*.*",
                                      L"URL List (*.ul)|*.ul|All files (*.*)|*.*"};
inline constexpr Text kListFileDefaultExt{"*.ul", L"*.ul"};
inline constexpr Text kOpenDialogTitle{"ファイルを開く", L"Open list file"};

// The command line for scripts: its usage (the history names for "%s") and
// its messages.
inline constexpr Text kScriptUsage{
    "使い方:\r\n"
    "  kestro.exe /clear 履歴名 [履歴名 ...]  履歴を空にします (all: すべての履歴)\r\n"
    "  kestro.exe /remove 履歴名 文字列       文字列を含む項目を消去します (英字の大文字と小文字は区別しません)\r\n"
    "  kestro.exe /list 履歴名                項目を新しい順に1行に1つずつ書き出します\r\n"
    "  kestro.exe /save 履歴名 ファイル       履歴をリストファイルに保存します\r\n"
    "  kestro.exe /open 履歴名 ファイル       リストファイルの項目を履歴に書き込みます\r\n"
    "  kestro.exe /?                          この説明を表示します\r\n"
    "履歴名: %s\r\n"
    "終了コード: 0 完了、1 コマンドラインの誤り、2 履歴またはファイルの読み書きの失敗",
    L"Usage:\r\n"
    L"  kestro.exe /clear NAME [NAME ...]  empties the histories (all: every history)\r\n"
    L"  kestro.exe /remove NAME TEXT       removes every entry that contains TEXT (letters A-Z in any case)\r\n"
    L"  kestro.exe /list NAME              writes the entries, most recent first, one a line\r\n"
    L"  kestro.exe /save NAME FILE         saves the history to the list file FILE\r\n"
    L"  kestro.exe /open NAME FILE         writes the entries of the list file FILE into the history\r\n"
    L"  kestro.exe /?                      shows this text\r\n"
    L"NAME: %s\r\n"
    L"Exit status: 0 done, 1 a wrong command line, 2 a history or file that could not be read or written"};
inline constexpr Text kScriptUnknownHistory{"'%s' という名前の履歴はありません", L"There is no history named '%s'"};
inline constexpr Text kScriptMissingArgument{"'%s' の引数が足りません", L"'%s' needs more arguments"};
inline constexpr Text kScriptExtraArgument{"'%s' は余分な引数です", L"'%s' is one argument too many"};
inline constexpr Text kScriptEmptyText{"消去する文字列が空です", L"The text to look for is empty"};
inline constexpr Text kScriptNotAListFile{"%s はリストファイルではありません", L"%s is not a list file"};
inline constexpr Text kScriptNoEntryContains{"'%s' を含む項目はありません。", L"No entry contains '%s'."};
inline constexpr Text kScriptChangedTwice{"ほかのプログラムが書き換え続けているので、書き込めませんでした",
                                          L"Another program changed the history again; it was not written"};

// About window.
inline constexpr Text kAboutCaption{"バージョン情報", L"About Kestrove"};
inline constexpr Text kAboutName{"Kestrove β　Ver", L"Kestrove β Ver"};
inline constexpr Text kVersion{"1.4", L"1.4"};

}  // namespace kestrove::text
