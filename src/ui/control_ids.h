// Window classes and control identifiers of the two windows. Automation tools
// and the end-to-end tests find the controls by these.
#pragma once

namespace kestrove::ui {

inline constexpr char kApplicationClass[] = "TApplication";
inline constexpr char kMainWindowClass[] = "TForm1";
inline constexpr char kAboutWindowClass[] = "TForm2";

namespace id {
// Main window. Containers first, then the controls inside them.
inline constexpr int kStatusBar1 = 100;
inline constexpr int kPanel1 = 101;
inline constexpr int kGroupBox1 = 102;
inline constexpr int kGroupBox2 = 103;
inline constexpr int kGroupBox3 = 104;
inline constexpr int kLabel1 = 111;
inline constexpr int kLabel2 = 112;
inline constexpr int kLabel3 = 113;
inline constexpr int kLabel4 = 114;
inline constexpr int kLabel5 = 115;
inline constexpr int kLabel6 = 116;
inline constexpr int kComboBox1 = 120;
inline constexpr int kButton1 = 131;
inline constexpr int kButton2 = 132;
inline constexpr int kButton3 = 133;
inline constexpr int kButton4 = 134;
inline constexpr int kButton5 = 135;
inline constexpr int kCheckBox1 = 140;

// Main menu items (WM_COMMAND identifiers).
inline constexpr int kOpen1 = 201;
inline constexpr int kSave1 = 202;
inline constexpr int kN3 = 203;    // reload
inline constexpr int kN2 = 204;    // write
inline constexpr int kExit1 = 205;
inline constexpr int kN6 = 211;    // add
inline constexpr int kN5 = 212;    // delete selected
inline constexpr int kN4 = 213;    // clear all
inline constexpr int kN7 = 221;    // about
inline constexpr int kN8 = 222;    // help

// About window.
inline constexpr int kImage1 = 301;
inline constexpr int kAboutLabel1 = 311;
inline constexpr int kAboutLabel2 = 312;
inline constexpr int kAboutLabel3 = 313;
inline constexpr int kAboutLabel4 = 314;
}  // namespace id

}  // namespace kestrove::ui
