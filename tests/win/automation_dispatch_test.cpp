// Late-bound calls and their errors, against the recording automation object.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "automation_recorder.h"
#include "automation_registry.h"
#include "core/names.h"
#include "automation/com_apartment.h"
#include "automation/com_bstr.h"
#include "automation/dispatch.h"
#include "automation/ole_error.h"

namespace kestrove::test {
namespace {

using win::Bstr;
using win::CallMethod;
using win::ComPtr;
using win::CreateOleObject;
using win::OleNameError;
using win::OleException;
using win::OleSysError;
using win::PutProperty;
using win::Variant;

TEST(OleErrorTest, TrimPunctuationDropsTrailingBlanksControlsAndFullStops) {
  const struct {
    std::wstring in, out;
  } cases[] = {
      {L"Access is denied.\r\n", L"Access is denied"},
      {L"a.b. .\t\x01 ", L"a.b"},
      {L"...", L""},
      {L"", L""},
      {L"アクセスが拒否されました。\r\n", L"アクセスが拒否されました。"},
      {L"表示ソ", L"表示ソ"},
      {L"\uD55C\uAD6D.\U0001F600.", L"\uD55C\uAD6D.\U0001F600"},
  };
  // Trimming works from the end only. In "a.b. .\t\x01 " it removes the blank, the control
  // character, the tab, then the full stops and the blank between them, and halts at "b", so the
  // inner full stop stays. The Japanese full stop "。" is not trimmed.
  for (const auto& c : cases) EXPECT_EQ(win::TrimPunctuation(c.in), c.out);
}

// The system's descriptions are Wine's Japanese ones.
TEST(OleErrorTest, SystemDescriptionOrCodeInHex) {
  ASSERT_EQ(GetACP(), 932u) << "run under Wine with LANG=ja_JP.UTF-8";
  const struct {
    // The code 0xA0071234 has no system text, so its message falls back to the program's own
    // wording with eight lower-case hexadecimal digits.
    HRESULT code;
    std::wstring message;
  } cases[] = {
      {E_ACCESSDENIED, L"アクセスが拒否されました。"},
      {E_FAIL, L"呼び出しが失敗しました。"},
      {CO_E_CLASSSTRING, L"OLE エラー 800401f3"},
      {static_cast<HRESULT>(0xA0071234), L"OLE エラー a0071234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::OleSysErrorMessage(c.code), c.message) << std::hex << c.code;
    EXPECT_EQ(OleSysError(c.code).Message(), c.message) << std::hex << c.code;
  }
}

// Gives each test an apartment, a recorder and a redirected ProgID, so that creating the browser
// object by name yields a recording object in this process.
class DispatchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run under Wine with LANG=ja_JP.UTF-8";
    // COM must be up before the recorder is made, because its constructor calls
    // CoRegisterClassObject and throws when that fails.
    ASSERT_TRUE(SUCCEEDED(apartment_.result()));
    recorder_ = std::make_unique<AutomationRecorder>();
    redirect_ = std::make_unique<ProgIdRedirect>(kRecorderClassIdText);
  }
  void TearDown() override {
    redirect_.reset();
    // The count is read while the recorder still exists. A recording object keeps a reference to
    // its recorder, so one that outlived the reset below would write to a destroyed log.
    EXPECT_EQ(recorder_->live_objects(), 0) << "an object was not released";
    recorder_.reset();
  }

  ComPtr<IDispatch> Create() { return CreateOleObject(name::kBrowserProgId); }

  // Declared first and so destroyed last: the recorder revokes its class while COM is still
  // initialised.
  win::ComApartment apartment_;
  std::unique_ptr<AutomationRecorder> recorder_;
  std::unique_ptr<ProgIdRedirect> redirect_;
};

TEST_F(DispatchTest, CreatesThroughTheProgIdAndReleasesWithTheOwner) {
  {
    ComPtr<IDispatch> object = Create();
    ASSERT_TRUE(object);
    // Ownership passes from pointer to variant to variant. Each source must end up empty, or its
    // destructor would release the same reference again.
    Variant held = Variant::Dispatch(std::move(object));
    EXPECT_FALSE(object);
    Variant moved = std::move(held);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(recorder_->live_objects(), 1);
    moved.reset();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(recorder_->live_objects(), 0);
  }
  // The factory logs the request before it constructs the object, hence the order. AddRef,
  // QueryInterface and a Release that is not the last write no line.
  const std::vector<std::string> expected = {"CreateInstance outer=no iid=IDispatch", "create 1",
                                             "release 1"};
  EXPECT_EQ(recorder_->log, expected);
}

TEST_F(DispatchTest, ByReferenceArgumentReceivesTheWriteBack) {
  ComPtr<IDispatch> object = Create();
  // Japanese, Korean, an accented letter and an emoji: all arrive as sent.
  recorder_->navigate_write_back = L"about:\uD55C\U0001F600";
  Bstr address = win::MakeBstr(L"http://例え.jp/\uD55C/Jos\u00E9/\U0001F600");
  const Variant argument = Variant::StringRef(address);
  CallMethod(*object, name::kNavigateMethod, {&argument});
  EXPECT_EQ(win::BstrText(address.get()), L"about:\uD55C\U0001F600");
  EXPECT_EQ(recorder_->log.back(),
            "1 Invoke Navigate iid=null lcid=0000 flags=1 named= "
            "args=BSTR|BYREF:\"http://例え.jp/\\ud55c/Jos\\u00e9/\\ud83d\\ude00\" "
            "result=no excepinfo=yes argerr=no");
}

TEST_F(DispatchTest, ProgIdNotRegistered) {
  // Assigning without this reset would construct the new redirect first and then destroy the old
  // one, whose destructor would put the original entry back.
  redirect_.reset();  // one redirect at a time
  redirect_ = std::make_unique<ProgIdRedirect>(L"");
  try {
    Create();
    FAIL() << "no error";
  } catch (const OleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), CO_E_CLASSSTRING);
    EXPECT_EQ(e.Message(), L"OLE エラー 800401f3");
  }
  // An empty log shows that the failure came from looking up the ProgID, before the class factory
  // was asked.
  EXPECT_TRUE(recorder_->log.empty());
}

TEST_F(DispatchTest, CreationFails) {
  // The factory answers this code before it makes an object, so the live count stays at zero for
  // TearDown.
  recorder_->create_result = E_ACCESSDENIED;
  try {
    Create();
    FAIL() << "no error";
  } catch (const OleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), E_ACCESSDENIED);
    EXPECT_EQ(e.Message(), L"アクセスが拒否されました。");
  }
}

TEST_F(DispatchTest, UnknownNameIsAnOleErrorNamingTheMember) {
  ComPtr<IDispatch> object = Create();
  try {
    CallMethod(*object, L"Quit", {});
    FAIL() << "no error";
  } catch (const OleNameError& e) {
    // The two error types are unrelated by inheritance here: a handler for OleSysError alone would
    // miss an unknown name.
    EXPECT_EQ(dynamic_cast<const OleSysError*>(&e), nullptr) << "raised as OleSysError";
    EXPECT_EQ(e.Message(), L"メソッド 'Quit' はオートメーション オブジェクトでサポートしていません");
  }
  char locale[8];
  std::snprintf(locale, sizeof locale, "%04lx", static_cast<unsigned long>(GetThreadLocale()));
  // The lookup carries the thread's locale, while Invoke is logged with lcid=0000. As this is the
  // last line, no Invoke followed the failed lookup.
  EXPECT_EQ(recorder_->log.back(), "1 GetIDsOfNames Quit iid=null lcid=" + std::string(locale) + " names=1");
}

// Each failure of a lookup or an invocation, as the error and message it becomes.
TEST_F(DispatchTest, FailuresOfLookupAndInvoke) {
  const struct {
    const char* name;
    HRESULT lookup;
    InvokeFailure invoke;
    // For an exception this is the scode from the exception record, not DISP_E_EXCEPTION itself.
    HRESULT code;
    bool is_exception;
    std::wstring message;
    std::wstring source;
  } cases[] = {
      {"lookup fails otherwise", E_FAIL, {}, E_FAIL, false, L"呼び出しが失敗しました。", L""},
      {"invoke fails", S_OK, {DISP_E_TYPEMISMATCH, L"", S_OK, L""}, DISP_E_TYPEMISMATCH, false,
       L"OLE エラー 80020005", L""},
      {"exception with description", S_OK,
       {DISP_E_EXCEPTION, L"Cannot show the bar. \r\n", E_NOTIMPL, L"Browser"}, E_NOTIMPL, true,
       L"Cannot show the bar", L"Browser"},
      {"exception with a Japanese description", S_OK,
       {DISP_E_EXCEPTION, L"表示できません。", E_FAIL, L""}, E_FAIL, true, L"表示できません。", L""},
      {"exception with a description outside the code page", S_OK,
       {DISP_E_EXCEPTION, L"\uD55C\uAD6D \U0001F600", E_FAIL, L"Jos\u00E9"}, E_FAIL, true,
       L"\uD55C\uAD6D \U0001F600", L"Jos\u00E9"},
      {"exception without description", S_OK, {DISP_E_EXCEPTION, L"", E_ACCESSDENIED, L""},
       E_ACCESSDENIED, true, L"アクセスが拒否されました。", L""},
      {"exception whose description is only full stops", S_OK,
       {DISP_E_EXCEPTION, L". .", E_FAIL, L""}, E_FAIL, true, L"呼び出しが失敗しました。", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One recorder serves all the cases, so the previous case's failures must go first.
    recorder_->lookup_failures.clear();
    recorder_->invoke_failures.clear();
    // An S_OK entry would still be found in the table and would answer success with
    // DISPID_UNKNOWN, so a case without a lookup failure adds none.
    if (c.lookup != S_OK) recorder_->lookup_failures[L"StatusBar"] = c.lookup;
    if (c.invoke.result != S_OK) recorder_->invoke_failures[L"StatusBar"] = c.invoke;
    ComPtr<IDispatch> object = Create();
    try {
      PutProperty(*object, name::kStatusBarProperty, Variant::Int32(1));
      ADD_FAILURE() << "no error";
    } catch (const OleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Message(), c.message);
      const auto* exception = dynamic_cast<const OleException*>(&e);
      EXPECT_EQ(exception != nullptr, c.is_exception);
      if (exception) {
        EXPECT_EQ(exception->Source(), c.source);
      }
    }
  }
}

}  // namespace
}  // namespace kestrove::test
