// Fixed names the program reads and writes: registry keys and values, files,
// profile sections and keys, the command-line switch. All plain ASCII, kept
// as UTF-16 because every platform call that takes them is a wide one.
#pragma once

namespace kestrove::name {

// A leading backslash makes the path count from the root key.
inline constexpr wchar_t kTypedUrlsKey[] = L"\\Software\\Microsoft\\Internet Explorer\\TypedURLs";
// The time each typed address was last entered: urlN here belongs to urlN there.
inline constexpr wchar_t kTypedUrlsTimeKey[] = L"\\Software\\Microsoft\\Internet Explorer\\TypedURLsTime";
// File Explorer's typed-path history, values url1, url2, ... like the browser's,
// with no times beside it.
inline constexpr wchar_t kTypedPathsKey[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\TypedPaths";
// The Run box's commands and Map Network Drive's folders: values a ... z and
// "MRUList", their order.
inline constexpr wchar_t kRunMruKey[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
inline constexpr wchar_t kMapNetworkDriveMruKey[] =
    L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Map Network Drive MRU";
inline constexpr wchar_t kMruListValue[] = L"MRUList";
// Remote Desktop Connection's computers: values MRU0, MRU1, ...
inline constexpr wchar_t kRemoteDesktopKey[] = L"\\Software\\Microsoft\\Terminal Server Client\\Default";
inline constexpr wchar_t kMruPrefix[] = L"MRU";
// Beside it, what Remote Desktop Connection keeps of each computer: a subkey
// per computer (its user-name hint and certificate choice), and a value per
// computer naming the local devices it may use.
inline constexpr wchar_t kRemoteDesktopServersKey[] = L"\\Software\\Microsoft\\Terminal Server Client\\Servers";
inline constexpr wchar_t kRemoteDesktopDevicesKey[] = L"\\Software\\Microsoft\\Terminal Server Client\\LocalDevices";
// The connection file it writes at every connection, in the user's Documents
// folder; its address line fills the Computer box when it opens.
inline constexpr wchar_t kRdpFile[] = L"Default.rdp";
inline constexpr wchar_t kRdpAddressLine[] = L"full address:s:";
// PowerShell's command history, under the user's roaming application data
// folder; the names of its programs' processes.
inline constexpr wchar_t kPowerShellHistoryFile[] = L"Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt";
inline constexpr const wchar_t* kPowerShellProcesses[] = {L"powershell.exe", L"pwsh.exe"};
inline constexpr wchar_t kRunKey[] = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\run";
inline constexpr wchar_t kAutostartValue[] = L"kestro";
inline constexpr wchar_t kExeFile[] = L"kestro.exe";
// The program's icon in its resources.
inline constexpr wchar_t kMainIcon[] = L"MAINICON";
inline constexpr wchar_t kSilentSwitch[] = L"/s";
// The switches for scripts, compared without regard to letter case, and the
// names they give the histories: the first history's here, every other one's
// its `View=` name; "all" stands for every history.
inline constexpr wchar_t kClearSwitch[] = L"/clear";
inline constexpr wchar_t kRemoveSwitch[] = L"/remove";
inline constexpr wchar_t kListSwitch[] = L"/list";
inline constexpr wchar_t kSaveSwitch[] = L"/save";
inline constexpr wchar_t kOpenSwitch[] = L"/open";
inline constexpr wchar_t kUsageSwitch[] = L"/?";
inline constexpr wchar_t kFirstHistoryName[] = L"InternetExplorer";
inline constexpr wchar_t kEveryHistoryName[] = L"all";

// The keys of a list file's section URLs: "url1", "url2", ... (the registry's
// numbered values are named by their store, stores/numbered_history_store.h).
inline constexpr wchar_t kEntryPrefix[] = L"url";

inline constexpr wchar_t kSettingsFile[] = L"kestro.ini";
inline constexpr wchar_t kOptionSection[] = L"Option";
inline constexpr wchar_t kStartUpKey[] = L"StartUp";
// The history shown at the last close, by its name in the kinds table
// (stores/history_kinds.cpp); no key for the first history.
inline constexpr wchar_t kViewKey[] = L"View";
inline constexpr wchar_t kListSection[] = L"URLs";

// The help page beside the program, in Japanese and in English.
inline constexpr wchar_t kHelpFile[] = L"readme.html";
inline constexpr wchar_t kHelpFileEnglish[] = L"readme-en.html";

// The browser's automation object and the members the about window's link uses.
// Member names are sent as spelled here; automation looks them up ignoring case.
inline constexpr wchar_t kBrowserProgId[] = L"InternetExplorer.Application";
inline constexpr wchar_t kMenuBarProperty[] = L"MenuBar";
inline constexpr wchar_t kStatusBarProperty[] = L"StatusBar";
inline constexpr wchar_t kToolBarProperty[] = L"ToolBar";
inline constexpr wchar_t kVisibleProperty[] = L"Visible";
inline constexpr wchar_t kNavigateMethod[] = L"Navigate";
inline constexpr wchar_t kGoHomeMethod[] = L"Gohome";

}  // namespace kestrove::name
