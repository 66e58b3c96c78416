// A recording automation object for the tests of the about window's link: a
// class registered with this process (CoRegisterClassObject) whose objects
// write every call they receive, with its flags, locale and arguments, to one
// log, and fail on demand.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <map>
#include <string>
#include <vector>

namespace kestrove::test {

// The recorder's class identifier, {6B1E0F4A-2C3D-4E5F-8192-A3B4C5D6E7F8}.
extern const CLSID kRecorderClassId;
extern const wchar_t kRecorderClassIdText[];

struct InvokeFailure {
  HRESULT result = S_OK;    // what Invoke answers
  std::wstring description;  // for DISP_E_EXCEPTION: the exception record's text
  HRESULT scode = S_OK;      // and its code
  std::wstring source;
};

// Register one per test, while COM is initialised. The log lines:
//   "create 1"                          object 1 made by the class factory
//   "1 GetIDsOfNames MenuBar iid=null lcid=0407 names=1"
//   "1 Invoke MenuBar iid=null lcid=0000 flags=4 named=-3 args=I4:1 result=no excepinfo=yes argerr=no"
//   "release 1"                         the last reference to object 1 given up
// Arguments are listed first first, separated by ","; a string by reference
// shows as BSTR|BYREF:"text", in code page 932 with a backslash, "u" and four
// hexadecimal digits for each unit it cannot hold.
class AutomationRecorder {
 public:
  AutomationRecorder();
  AutomationRecorder(const AutomationRecorder&) = delete;
  AutomationRecorder& operator=(const AutomationRecorder&) = delete;
  ~AutomationRecorder();

  std::vector<std::string> log;
  // What the class factory's CreateInstance answers; S_OK makes an object.
  HRESULT create_result = S_OK;
  // Member names (any case) whose lookup answers the given code.
  std::map<std::wstring, HRESULT> lookup_failures;
  // Member names (any case) whose invocation fails.
  std::map<std::wstring, InvokeFailure> invoke_failures;
  // What "Navigate" writes back into its by-reference argument.
  std::wstring navigate_write_back = L"about:written-back";

  // Objects made and not yet released.
  int live_objects() const { return live_; }

 private:
  friend class RecordingObject;
  friend class RecorderFactory;
  int made_ = 0;
  int live_ = 0;
  DWORD cookie_ = 0;
  IClassFactory* factory_ = nullptr;
};

}  // namespace kestrove::test
