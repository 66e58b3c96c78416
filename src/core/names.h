// Fixed names the program reads and writes: registry keys and values, files,
// profile sections and keys, the command-line switch.
#pragma once

namespace kestrove::name {

// A leading backslash makes the path count from the root key.
inline constexpr char kTypedUrlsKey[] = "\\Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr char kRunKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\run";
inline constexpr char kAutostartValue[] = "kestro";
inline constexpr char kExeFile[] = "kestro.exe";
inline constexpr char kSilentSwitch[] = "/s";

// Numbered entries: "url1", "url2", ... in the registry and in list files.
inline constexpr char kEntryPrefix[] = "url";

inline constexpr char kSettingsFile[] = "kestro.ini";
inline constexpr char kOptionSection[] = "Option";
inline constexpr char kStartUpKey[] = "StartUp";
inline constexpr char kListSection[] = "URLs";

inline constexpr char kHelpFile[] = "readme.html";

// The browser's automation object and the members the about window's link uses.
// Member names are sent as spelled here; automation looks them up ignoring case.
inline constexpr char kBrowserProgId[] = "InternetExplorer.Application";
inline constexpr char kMenuBarProperty[] = "MenuBar";
inline constexpr char kStatusBarProperty[] = "StatusBar";
inline constexpr char kToolBarProperty[] = "ToolBar";
inline constexpr char kVisibleProperty[] = "Visible";
inline constexpr char kNavigateMethod[] = "Navigate";
inline constexpr char kGoHomeMethod[] = "Gohome";

}  // namespace kestrove::name
