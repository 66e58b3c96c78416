// The about window: its layout, its link's colour, and the automation calls of
// clicks on the link, checked call by call against the recording object.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "automation_recorder.h"
#include "automation_registry.h"
#include "core/cp932.h"
#include "core/names.h"
#include "core/errors.h"
#include "core/texts.h"
#include "ui/control_ids.h"
#include "ui/about_window.h"
#include "toolkit/application.h"
#include "automation/com_apartment.h"
#include "automation/ole_error.h"

namespace kestrove::test {
namespace {

using Log = std::vector<std::string>;

// Appears as lcid=0407 in the expected name lookups, while the invocations are expected with
// locale 0, so the log tells the two apart.
constexpr LCID kTestLocale = MAKELCID(0x0407, SORT_DEFAULT);  // German: not the user's
constexpr char kHomePage[] = "http://例え.example.jp/ソフト/";
constexpr char kMaker[] = "ケストローブ工房";

std::string Text(HWND window) {
  // Zeroed, so a failed call reads as an empty text. Longer texts are cut to fit.
  char buffer[512] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

std::string ClassName(HWND window) {
  char buffer[64] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

RECT RectInParent(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
  // count of 2 converts both corners of the RECT in one call.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The text colour the form gives a label, asked the way the label asks when it paints.
COLORREF LabelTextColour(HWND form, HWND label) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A marker colour: if the form leaves the text colour alone, this value comes back and matches
  // none of the expected ones.
  SetTextColor(dc, 0x123456);
  SendMessageA(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Handles what is already queued and returns without waiting for more.
void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Pumps messages until `done` holds; false when it still does not after 5 s.
bool PumpUntil(const std::function<bool()>& done) {
  // 250 rounds of 20 ms make the 5 s. Messages are pumped before each test because the awaited
  // change may depend on them.
  for (int i = 0; i < 250; ++i) {
    PumpMessages();
    if (done()) return true;
    Sleep(20);
  }
  return false;
}

class AboutFormTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(apartment_.result()));
    application_ = std::make_unique<win::Application>(FromCp932(ui::kApplicationClass), name::kMainIcon);
  }
  void TearDown() override {
    form_.reset();
    application_.reset();
  }
  ui::AboutWindow& MakeForm(const std::string& home_page = kHomePage) {
    form_ = std::make_unique<ui::AboutWindow>(ui::MakerInfo{kMaker, home_page});
    form_->HandleNeeded();  // as its first showing does
    return *form_;
  }
  HWND Child(int id) const { return GetDlgItem(form_->Handle(), id); }

  win::ComApartment apartment_;
  std::unique_ptr<win::Application> application_;
  std::unique_ptr<ui::AboutWindow> form_;
};

TEST_F(AboutFormTest, WindowAsDesigned) {
  ASSERT_EQ(win::LayoutScale::ForScreen(-12)(100), 100) << "the screen is not at 96 pixels per inch";
  HWND form = MakeForm().Handle();
  EXPECT_EQ(ClassName(form), ui::kAboutWindowClass);
  EXPECT_EQ(Text(form), text::kAboutCaption.japanese);
  EXPECT_FALSE(IsWindowVisible(form));
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(form, GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), DWORD{WS_CAPTION | WS_SYSMENU});
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_TRUE(GetWindowLongPtrA(form, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  RECT window, client;
  GetWindowRect(form, &window);
  GetClientRect(form, &client);
  EXPECT_EQ(window.left, 239);
  EXPECT_EQ(window.top, 307);
  EXPECT_EQ(client.right, 287);
  EXPECT_EQ(client.bottom, 103);

  // Every control is a static text or picture, none takes the focus.
  int children = 0;
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++children) {
    EXPECT_EQ(ClassName(child), "Static") << GetDlgCtrlID(child);
    EXPECT_FALSE(GetWindowLongPtrA(child, GWL_STYLE) & WS_TABSTOP) << GetDlgCtrlID(child);
  }
  EXPECT_EQ(children, 5);

  HWND image = Child(ui::id::kAboutIcon);
  ASSERT_TRUE(image);
  EXPECT_EQ(GetWindowLongPtrA(image, GWL_STYLE) & SS_TYPEMASK, SS_ICON);
  const RECT image_rect = RectInParent(image);
  EXPECT_EQ(image_rect.left, 16);
  EXPECT_EQ(image_rect.top, 8);
  auto icon = reinterpret_cast<HICON>(SendMessageA(image, STM_GETIMAGE, IMAGE_ICON, 0));
  ICONINFO info{};
  ASSERT_TRUE(icon && GetIconInfo(icon, &info));
  BITMAP colour{};
  GetObjectA(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  const struct {
    int id;
    int left, top;
    std::string text;
    int font_height;
    bool underline;
  } labels[] = {
      {ui::id::kAboutNameLabel, 64, 16, text::kAboutName.japanese, -19, false},
      {ui::id::kAboutMakerLabel, 24, 56, kMaker, -15, false},
      {ui::id::kAboutHomePageLink, 96, 80, kHomePage, -12, true},
      {ui::id::kAboutVersionLabel, 248, 16, "", -19, false},
  };
  for (const auto& l : labels) {
    SCOPED_TRACE(l.id);
    HWND label = Child(l.id);
    ASSERT_TRUE(label);
    EXPECT_EQ(Text(label), l.text);
    const RECT rect = RectInParent(label);
    EXPECT_EQ(rect.left, l.left);
    EXPECT_EQ(rect.top, l.top);
    LOGFONTA font{};
    ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_EQ(std::string(font.lfFaceName), text::kFontFace);
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(font.lfHeight, l.font_height);
    EXPECT_EQ(font.lfUnderline != 0, l.underline);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(font.lfItalic);
    EXPECT_EQ(LabelTextColour(form, label), l.id == ui::id::kAboutHomePageLink ? 0xFF0000u : GetSysColor(COLOR_WINDOWTEXT));
  }
  // The link keeps the ordinary pointer.
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(Child(ui::id::kAboutHomePageLink), GCLP_HCURSOR)),
            LoadCursor(nullptr, IDC_ARROW));
}

// The version text appears only with DoCreate, so the label is checked before and after that call.
TEST_F(AboutFormTest, VersionFromTheCreationHandler) {
  auto& form = MakeForm();
  HWND label = Child(ui::id::kAboutVersionLabel);
  EXPECT_EQ(Text(label), "");
  form.DoCreate();
  EXPECT_EQ(Text(label), "1.4");
  RECT rect;
  GetClientRect(label, &rect);
  HDC dc = GetDC(label);
  // A fresh DC carries the default font. Without selecting the label's own font, the measured
  // width would not be the one the label needs.
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, "1.4", 3, &size);
  ReleaseDC(label, dc);
  EXPECT_EQ(rect.right, size.cx) << "the label did not size itself to its new text";
  // The label widens to the right; its left edge stays where the layout put it.
  EXPECT_EQ(RectInParent(label).left, 248);
}

// The real pointer under the virtual display: onto the link, off it again.
TEST_F(AboutFormTest, LinkTurnsRedUnderThePointer) {
  auto& form = MakeForm();
  form.Show();
  HWND label = Child(ui::id::kAboutHomePageLink);
  RECT rect;
  GetWindowRect(label, &rect);
  SetCursorPos(rect.left - 40, rect.top - 20);  // on the form, off the link
  PumpMessages();
  // Fixes the starting colour. Were the link already red here, the next check would prove nothing
  // about the pointer.
  ASSERT_EQ(LabelTextColour(form.Handle(), label), 0xFF0000u);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  // Polled, because the colour changes only once the pointer's messages have been handled.
  EXPECT_TRUE(PumpUntil([&] { return LabelTextColour(form.Handle(), label) == 0x0000FFu; }))
      << "not red with the pointer on the link";
  SetCursorPos(rect.left - 40, rect.top - 20);
  EXPECT_TRUE(PumpUntil([&] { return LabelTextColour(form.Handle(), label) == 0xFF0000u; }))
      << "not blue again with the pointer off the link";
  // Calls the handler directly. No messages are pumped before the check, so the new colour must be
  // in force when the call returns.
  form.OnHomePageHover(true);
  EXPECT_EQ(LabelTextColour(form.Handle(), label), 0x0000FFu);
  form.OnHomePageHover(false);
  EXPECT_EQ(LabelTextColour(form.Handle(), label), 0xFF0000u);
}

// ---- clicks on the link -----------------------------------------------------

std::string Number(int object) { return std::to_string(object); }

// One late-bound call as the recording object logs it: the lookup by the name
// as sent, in the thread's locale, then the invocation with locale 0.
Log Call(int object, const std::string& sent_name, const std::string& member, int flags,
         const std::string& named, const std::string& arguments) {
  return {Number(object) + " GetIDsOfNames " + sent_name + " iid=null lcid=0407 names=1",
          Number(object) + " Invoke " + member + " iid=null lcid=0000 flags=" + std::to_string(flags) +
              " named=" + named + " args=" + arguments + " result=no excepinfo=yes argerr=no"};
}
// -3 is DISPID_PROPERTYPUT, the named argument that marks the new value in a property put.
Log Put(int object, const std::string& name, const std::string& value) {
  return Call(object, name, name, DISPATCH_PROPERTYPUT, "-3", value);
}
// The address is expected as a string passed by reference, unlike the plain values of the puts.
Log Navigate(int object, const std::string& address) {
  return Call(object, "Navigate", "Navigate", DISPATCH_METHOD, "", "BSTR|BYREF:\"" + address + "\"");
}
// Two lines for the creation and two for each of the four puts, ten in all. FirstCalls relies on
// this layout, so keep the two in step.
Log Creation(int object) {
  Log log = {"CreateInstance outer=no iid=IDispatch", "create " + Number(object)};
  for (const Log& put : {Put(object, "MenuBar", "I4:1"), Put(object, "StatusBar", "I4:1"),
                         Put(object, "ToolBar", "I4:1"), Put(object, "Visible", "BOOL:ffff")})
    log.insert(log.end(), put.begin(), put.end());
  return log;
}
Log Join(std::initializer_list<Log> parts) {
  Log log;
  for (const Log& part : parts) log.insert(log.end(), part.begin(), part.end());
  return log;
}

// Adds a recording object in place of the real automation server and a known thread locale. Tests
// click through the form and then compare the recorder's log line by line.
class AboutLinkTest : public AboutFormTest {
 protected:
  void SetUp() override {
    AboutFormTest::SetUp();
    saved_locale_ = GetThreadLocale();
    // The locale belongs to the thread, so it is set on the one that makes the clicks, and
    // TearDown restores it.
    ASSERT_TRUE(SetThreadLocale(kTestLocale));
    recorder_ = std::make_unique<AutomationRecorder>();
    redirect_ = std::make_unique<ProgIdRedirect>(kRecorderClassIdText);
  }
  void TearDown() override {
    form_.reset();  // gives up an object the form still holds
    redirect_.reset();
    // Counted after the form is gone, so an object it held has been given up, and before the
    // recorder that keeps the count is destroyed.
    EXPECT_EQ(recorder_->live_objects(), 0) << "an automation object was not released";
    recorder_.reset();
    SetThreadLocale(saved_locale_);
    AboutFormTest::TearDown();
  }

 public:
  // Public because the functions in FailureCase call it from outside the fixture.
  void Redirect(const std::wstring& class_id) {
    // Without this reset the new redirect would be constructed before the assignment destroyed the
    // old one.
    redirect_.reset();  // one at a time
    redirect_ = std::make_unique<ProgIdRedirect>(class_id);
  }

 protected:
  LCID saved_locale_ = 0;
  std::unique_ptr<AutomationRecorder> recorder_;
  std::unique_ptr<ProgIdRedirect> redirect_;
};

TEST_F(AboutLinkTest, FirstClickCreatesPreparesNavigatesAndReleases) {
  auto& form = MakeForm();
  form.OnHomePageClick();
  // Spelled out in full, while the other tests build the same lines with Creation and Navigate.
  // Flags 4 is a property put and 1 a method call; BOOL:ffff is the automation value for true.
  const Log expected = {
      "CreateInstance outer=no iid=IDispatch",
      "create 1",
      "1 GetIDsOfNames MenuBar iid=null lcid=0407 names=1",
      "1 Invoke MenuBar iid=null lcid=0000 flags=4 named=-3 args=I4:1 result=no excepinfo=yes argerr=no",
      "1 GetIDsOfNames StatusBar iid=null lcid=0407 names=1",
      "1 Invoke StatusBar iid=null lcid=0000 flags=4 named=-3 args=I4:1 result=no excepinfo=yes argerr=no",
      "1 GetIDsOfNames ToolBar iid=null lcid=0407 names=1",
      "1 Invoke ToolBar iid=null lcid=0000 flags=4 named=-3 args=I4:1 result=no excepinfo=yes argerr=no",
      "1 GetIDsOfNames Visible iid=null lcid=0407 names=1",
      "1 Invoke Visible iid=null lcid=0000 flags=4 named=-3 args=BOOL:ffff result=no excepinfo=yes argerr=no",
      "1 GetIDsOfNames Navigate iid=null lcid=0407 names=1",
      "1 Invoke Navigate iid=null lcid=0000 flags=1 named= args=BSTR|BYREF:\"http://例え.example.jp/ソフト/\" "
      "result=no excepinfo=yes argerr=no",
      "release 1",
  };
  EXPECT_EQ(recorder_->log, expected);
}

TEST_F(AboutLinkTest, SecondClickMakesANewObject) {
  auto& form = MakeForm();
  form.OnHomePageClick();
  form.OnHomePageClick();
  // "release 1" comes before "create 2": after a successful click the form keeps no object for the
  // next one.
  EXPECT_EQ(recorder_->log, Join({Creation(1), Navigate(1, kHomePage), {"release 1"},  //
                                  Creation(2), Navigate(2, kHomePage), {"release 2"}}));
}

// With no address the browser is prepared as usual, but a single call without arguments takes the
// place of Navigate.
TEST_F(AboutLinkTest, EmptyAddressGoesHome) {
  auto& form = MakeForm("");
  EXPECT_EQ(Text(Child(ui::id::kAboutHomePageLink)), "");
  form.OnHomePageClick();
  // Sent as spelled, "Gohome"; the object's lookup ignores case.
  EXPECT_EQ(recorder_->log,
            Join({Creation(1), Call(1, "Gohome", "GoHome", DISPATCH_METHOD, "", ""), {"release 1"}}));
}

// A failed click: its error and message, the calls it made, and what the next
// click does once the cause is gone.
struct FailureCase {
  const char* name;
  std::function<void(AboutLinkTest&, AutomationRecorder&)> break_it;
  std::function<void(AboutLinkTest&, AutomationRecorder&)> mend_it;
  // The kinds nest: a kException error must also be an OleSysError, and all three must be an
  // OleNameError. kError is neither of the first two.
  enum Kind { kSysError, kError, kException } kind;
  std::wstring message;
  // Holds no "release 1" when the object was already created: the form keeps it after the failure.
  Log failed_click;
  // After a failed creation this is a complete new click. After a later failure it is only
  // Navigate on the kept object 1 and its release; puts that were not reached are not made up for.
  Log next_click;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class AboutLinkFailureTest : public AboutLinkTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(AboutLinkFailureTest, ErrorThenNextClick) {
  const FailureCase& c = GetParam();
  auto& form = MakeForm();
  c.break_it(*this, *recorder_);
  try {
    form.OnHomePageClick();
    // Reached only when the click did not throw, which is a failure in itself.
    ADD_FAILURE() << "no error";
  } catch (const Exception& error) {  // what the standard error box shows
    EXPECT_EQ(error.Message(), c.message);
    const bool is_exception = dynamic_cast<const win::OleException*>(&error) != nullptr;
    const bool is_sys_error = dynamic_cast<const win::OleSysError*>(&error) != nullptr;
    const bool is_error = dynamic_cast<const win::OleNameError*>(&error) != nullptr;
    EXPECT_EQ(is_exception, c.kind == FailureCase::kException);
    // Holds for kSysError and kException alike, which is why it tests against kError.
    EXPECT_EQ(is_sys_error, c.kind != FailureCase::kError);
    EXPECT_TRUE(is_error);
  }
  EXPECT_EQ(recorder_->log, c.failed_click);
  // Leaves only the second click's calls for the last comparison; the recorder's objects are
  // untouched.
  recorder_->log.clear();
  c.mend_it(*this, *recorder_);
  // Outside the try block, so an error that persists after mending fails the test.
  form.OnHomePageClick();
  EXPECT_EQ(recorder_->log, c.next_click);
}

Log FirstCalls(std::size_t calls) {
  Log log = Creation(1);
  // Keeps the two creation lines and two lines per put: 2 calls give 6 lines and end with the
  // StatusBar invocation. `calls` must not exceed 4, or resize would add empty lines.
  log.resize(2 + 2 * calls);
  return log;
}

// The causes follow the course of a click: finding the class, creating the object, then a name
// lookup or a put. A failed creation uses up no number, so the click after it still expects
// "create 1".
INSTANTIATE_TEST_SUITE_P(
    Failures, AboutLinkFailureTest,
    testing::Values(
        FailureCase{"ProgIdNotRegistered",
                    [](AboutLinkTest& t, AutomationRecorder&) { t.Redirect(L""); },
                    [](AboutLinkTest& t, AutomationRecorder&) { t.Redirect(kRecorderClassIdText); },
                    FailureCase::kSysError, L"OLE エラー 800401f3", {},
                    Join({Creation(1), Navigate(1, kHomePage), {"release 1"}})},
        FailureCase{"CreationFails",
                    [](AboutLinkTest&, AutomationRecorder& r) { r.create_result = E_ACCESSDENIED; },
                    [](AboutLinkTest&, AutomationRecorder& r) { r.create_result = S_OK; },
                    FailureCase::kSysError, L"アクセスが拒否されました。",
                    {"CreateInstance outer=no iid=IDispatch"},
                    Join({Creation(1), Navigate(1, kHomePage), {"release 1"}})},
        FailureCase{"UnknownName",
                    [](AboutLinkTest&, AutomationRecorder& r) {
                      // The lookup itself fails, so the expected log ends with GetIDsOfNames and
                      // has no Navigate invocation.
                      r.lookup_failures[L"Navigate"] = DISP_E_UNKNOWNNAME;
                    },
                    [](AboutLinkTest&, AutomationRecorder& r) { r.lookup_failures.clear(); },
                    FailureCase::kError,
                    L"メソッド 'Navigate' はオートメーション オブジェクトでサポートしていません",
                    Join({Creation(1), {"1 GetIDsOfNames Navigate iid=null lcid=0407 names=1"}}),
                    Join({Navigate(1, kHomePage), {"release 1"}})},
        FailureCase{"PutRaisesWithDescription",
                    [](AboutLinkTest&, AutomationRecorder& r) {
                      // The description ends in a line break that the expected message lacks: it
                      // must be trimmed before it is shown.
                      r.invoke_failures[L"StatusBar"] = {DISP_E_EXCEPTION, L"ステータス バーを表示できません。\r\n",
                                                         E_FAIL, L"Recorder"};
                    },
                    [](AboutLinkTest&, AutomationRecorder& r) { r.invoke_failures.clear(); },
                    FailureCase::kException, L"ステータス バーを表示できません。", FirstCalls(2),
                    Join({Navigate(1, kHomePage), {"release 1"}})},
        FailureCase{"PutRaisesWithoutDescription",
                    [](AboutLinkTest&, AutomationRecorder& r) {
                      // With an empty description, the expected message is the system's text for
                      // the error code given here, E_NOTIMPL.
                      r.invoke_failures[L"ToolBar"] = {DISP_E_EXCEPTION, L"", E_NOTIMPL, L""};
                    },
                    [](AboutLinkTest&, AutomationRecorder& r) { r.invoke_failures.clear(); },
                    FailureCase::kException, L"未実装です。", FirstCalls(3),
                    Join({Navigate(1, kHomePage), {"release 1"}})}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrove::test
