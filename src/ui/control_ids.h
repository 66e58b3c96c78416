// Window classes and control identifiers of the two windows. Automation tools
// and the end-to-end tests find the windows and controls by these.
#pragma once

namespace kestrove::ui {

inline constexpr char kApplicationClass[] = "TApplication";
inline constexpr char kMainWindowClass[] = "TForm1";
inline constexpr char kAboutWindowClass[] = "TForm2";

namespace id {
// Main window: containers first, then the controls inside them.
inline constexpr int kStatusBar = 100;
inline constexpr int kAddressPanel = 101;
inline constexpr int kRegistryGroup = 102;
inline constexpr int kUrlGroup = 103;
inline constexpr int kOptionGroup = 104;
inline constexpr int kAddressLabel = 111;
inline constexpr int kDeleteLabel = 112;
inline constexpr int kClearLabel = 113;
inline constexpr int kAddLabel = 114;
inline constexpr int kWriteLabel = 115;
inline constexpr int kReloadLabel = 116;
inline constexpr int kAddressBox = 120;
inline constexpr int kReloadButton = 131;
inline constexpr int kWriteButton = 132;
inline constexpr int kDeleteButton = 133;
inline constexpr int kAddButton = 134;
inline constexpr int kClearButton = 135;
inline constexpr int kClearAtLogOnBox = 140;

// Main menu items (WM_COMMAND identifiers).
inline constexpr int kMenuOpen = 201;
inline constexpr int kMenuSave = 202;
inline constexpr int kMenuReload = 203;
inline constexpr int kMenuWrite = 204;
inline constexpr int kMenuExit = 205;
inline constexpr int kMenuAdd = 211;
inline constexpr int kMenuDelete = 212;
inline constexpr int kMenuClear = 213;
inline constexpr int kMenuUndo = 214;
inline constexpr int kMenuDeleteMatching = 215;
inline constexpr int kMenuAbout = 221;
inline constexpr int kMenuHelp = 222;
// The View menu's items, one per row of the history kinds table in its
// order: kMenuViewFirst + the row.
inline constexpr int kMenuViewFirst = 231;

// About window.
inline constexpr int kAboutIcon = 301;
inline constexpr int kAboutNameLabel = 311;
inline constexpr int kAboutMakerLabel = 312;
inline constexpr int kAboutHomePageLink = 313;
inline constexpr int kAboutVersionLabel = 314;
}  // namespace id

}  // namespace kestrove::ui
