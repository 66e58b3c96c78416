// The main window as it stands after start: its frame and place, every
// control's parent, rectangle and text, the address box's kind, the status
// bar's mode, the default button, and the common controls it runs with.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "kestro_test.h"
#include "ui/control_ids.h"

namespace kestrove::e2e {
namespace {

namespace id = ui::id;

constexpr int kForm = 0;  // parent: the form itself

// How a control's size is checked: exactly; or following its text (labels
// size themselves to their text, and the system gives the address box's field
// the height its font needs).
enum SizeCheck { kExact, kToText, kFieldHeight };

struct Placement {
  const char* name;
  int id;
  int parent;  // identifier of the parent control, or kForm
  int left, top, width, height;
  const char* text;
  SizeCheck size;
};

// Positions relative to the parent's client area, at 96 pixels per inch.
const Placement kLayout[] = {
    {"StatusBar1", id::kStatusBar, kForm, 0, 314, 601, 19, nullptr, kExact},
    {"Panel1", id::kAddressPanel, kForm, 0, 0, 608, 23, "", kExact},
    {"Label1", id::kAddressLabel, id::kAddressPanel, 8, 5, 49, 11, text::kLabelAddress.japanese, kToText},
    {"ComboBox1", id::kAddressBox, id::kAddressPanel, 56, 1, 537, 20, "", kFieldHeight},
    {"GroupBox1", id::kRegistryGroup, kForm, 8, 168, 585, 89, text::kGroupRegistry.japanese, kExact},
    {"Label5", id::kWriteLabel, id::kRegistryGroup, 16, 21, 368, 12, text::kLabelWriteHelp.japanese, kToText},
    {"Label6", id::kReloadLabel, id::kRegistryGroup, 16, 61, 288, 12, text::kLabelReloadHelp.japanese, kToText},
    {"Button2", id::kWriteButton, id::kRegistryGroup, 464, 16, 105, 25, text::kButtonWrite.japanese, kExact},
    {"Button1", id::kReloadButton, id::kRegistryGroup, 464, 56, 105, 25, text::kButtonReload.japanese, kExact},
    {"GroupBox2", id::kUrlGroup, kForm, 8, 32, 585, 129, text::kGroupUrls.japanese, kExact},
    {"Label2", id::kDeleteLabel, id::kUrlGroup, 16, 21, 439, 12, text::kLabelDeleteHelp.japanese, kToText},
    {"Label3", id::kClearLabel, id::kUrlGroup, 16, 101, 290, 12, text::kLabelClearHelp.japanese, kToText},
    {"Label4", id::kAddLabel, id::kUrlGroup, 16, 61, 425, 12, text::kLabelAddHelp.japanese, kToText},
    {"Button3", id::kDeleteButton, id::kUrlGroup, 464, 16, 105, 25, text::kButtonDelete.japanese, kExact},
    {"Button4", id::kAddButton, id::kUrlGroup, 464, 56, 105, 25, text::kButtonAdd.japanese, kExact},
    {"Button5", id::kClearButton, id::kUrlGroup, 464, 96, 105, 25, text::kButtonClear.japanese, kExact},
    {"GroupBox3", id::kOptionGroup, kForm, 8, 264, 585, 41, text::kGroupOption.japanese, kExact},
    {"CheckBox1", id::kClearAtLogOnBox, id::kOptionGroup, 16, 16, 561, 17, text::kCheckClearAtStart.japanese, kExact},
};

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

class MainWindowLayoutTest : public KestroveTest {};

TEST_F(MainWindowLayoutTest, FrameAndPlace) {
  ASSERT_EQ(ScreenDpi(), 96) << "the layout's pixel values hold at 96 pixels per inch";
  const MainForm form = StartAndWaitForMain();
  HWND hwnd = form.Hwnd();

  RECT window;
  ASSERT_TRUE(GetWindowRect(hwnd, &window));
  EXPECT_EQ(window.left, 281);
  EXPECT_EQ(window.top, 140);
  const RECT client = ClientRectOf(hwnd);
  EXPECT_EQ(client.right, 601);
  EXPECT_EQ(client.bottom, 333);

  const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));  // title bar on a fixed border
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_CHILD);
  EXPECT_NE(GetMenu(hwnd), nullptr);
  EXPECT_EQ(form.Caption(), Utf8FromCp932(text::kCaption.japanese));
  // Owned by the application window, which carries the title.
  HWND application = GetWindow(hwnd, GW_OWNER);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(ClassOf(application), ui::kApplicationClass);
  EXPECT_EQ(WindowText(application), Utf8FromCp932(text::kApplicationTitle.japanese));
}

TEST_F(MainWindowLayoutTest, EveryControlWhereTheLayoutPutsIt) {
  ASSERT_EQ(ScreenDpi(), 96) << "the layout's pixel values hold at 96 pixels per inch";
  const MainForm form = StartAndWaitForMain();

  for (const Placement& p : kLayout) {
    SCOPED_TRACE(p.name);
    HWND control = form.Item(p.id);
    HWND parent = p.parent == kForm ? form.Hwnd() : form.Item(p.parent);
    EXPECT_EQ(GetParent(control), parent);
    EXPECT_TRUE(IsVisible(control));
    const RECT r = RectIn(parent, control);
    EXPECT_EQ(r.left, p.left);
    EXPECT_EQ(r.top, p.top);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A label's own text; for the address box, a line of text in its font.
    const SIZE text =
        TextExtent(Utf8FromCp932(p.size == kFieldHeight ? text::kLabelAddress.japanese : p.text ? p.text : ""), 12);
    switch (p.size) {
      case kExact:
        EXPECT_EQ(width, p.width);
        EXPECT_EQ(height, p.height);
        break;
      case kToText:
        // The label takes the size of its text: nothing of it may be cut off.
        EXPECT_GE(width, text.cx);
        EXPECT_GE(height, text.cy);
        break;
      case kFieldHeight:
        // The field's height follows the font: the layout's at least, and
        // room for a line of text inside the border.
        EXPECT_EQ(width, p.width);
        EXPECT_GE(height, p.height);
        EXPECT_GE(height, text.cy + 4);
        break;
    }
    if (p.size != kExact) {
      std::cout << "  " << p.name << ": " << width << " x " << height << " (layout " << p.width << " x "
                << p.height << ", text " << text.cx << " x " << text.cy << ")\n";
    }
    if (p.text) {
      EXPECT_EQ(WindowText(control), Utf8FromCp932(p.text));
    }
  }
}

TEST_F(MainWindowLayoutTest, AddressBoxStatusBarAndDefaultButton) {
  const MainForm form = StartAndWaitForMain();

  HWND combo = form.Item(id::kAddressBox);
  EXPECT_EQ(ClassOf(combo), "ComboBox");
  const auto combo_style = static_cast<DWORD>(GetWindowLongPtrA(combo, GWL_STYLE));
  EXPECT_EQ(combo_style & 3, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_FALSE(combo_style & CBS_SORT);
  EXPECT_EQ(SendMessageA(combo, CB_GETMINVISIBLE, 0, 0), 15);  // entries shown before the list scrolls

  // The focus starts in the address box; Button4 is drawn as the default button.
  WaitUntil(
      [&] {
        HWND focus = FocusedWindow(form.Hwnd());
        return focus && (focus == combo || GetParent(focus) == combo);
      },
      "the focus in the address box");
  for (const int button : {id::kReloadButton, id::kWriteButton, id::kDeleteButton, id::kAddButton, id::kClearButton}) {
    SCOPED_TRACE(button);
    const auto type = static_cast<DWORD>(GetWindowLongPtrA(form.Item(button), GWL_STYLE)) & BS_TYPEMASK;
    EXPECT_EQ(type, static_cast<DWORD>(button == id::kAddButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
  }
  EXPECT_FALSE(IsChecked(form.Item(id::kClearAtLogOnBox)));

  // Items stay in the order they were added.
  form.SetEditText("http://z.example/");
  form.ClickButton(id::kAddButton);
  form.SetEditText("http://a.example/");
  form.ClickButton(id::kAddButton);
  EXPECT_EQ(form.Urls(), (std::vector<std::string>{"http://z.example/", "http://a.example/"}));

  HWND status = form.Item(id::kStatusBar);
  EXPECT_EQ(ClassOf(status), STATUSCLASSNAMEA);
  EXPECT_TRUE(SendMessageA(status, SB_ISSIMPLE, 0, 0));
  EXPECT_EQ(form.Status(), Utf8FromCp932(text::kStatusAddedPrefix.japanese) + "http://a.example/");

}

// The manifest asks for common controls 6: the running program has loaded
// comctl32 from that side-by-side assembly, not the system folder's older one.
TEST_F(MainWindowLayoutTest, RunsWithCommonControlsSix) {
  StartAndWaitForMain();
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, app().Pid());
  ASSERT_NE(process, nullptr);
  HMODULE modules[512];
  DWORD needed = 0;
  const BOOL listed = K32EnumProcessModules(process, modules, sizeof modules, &needed);
  std::vector<std::string> comctl32;
  for (DWORD i = 0; listed && i < needed / sizeof(HMODULE) && i < std::size(modules); ++i) {
    char path[MAX_PATH] = {};
    if (!K32GetModuleFileNameExA(process, modules[i], path, MAX_PATH)) continue;
    std::string name = path;
    CharLowerA(name.data());
    if (name.size() >= 13 && name.compare(name.size() - 13, 13, "\\comctl32.dll") == 0) comctl32.push_back(name);
  }
  CloseHandle(process);
  ASSERT_TRUE(listed);
  ASSERT_EQ(comctl32.size(), 1u) << "comctl32.dll loaded " << comctl32.size() << " times";
  EXPECT_NE(comctl32[0].find("\\winsxs\\"), std::string::npos) << comctl32[0];
  EXPECT_NE(comctl32[0].find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos)
      << comctl32[0];
  std::cout << "  comctl32: " << comctl32[0] << "\n";
}

}  // namespace
}  // namespace kestrove::e2e
