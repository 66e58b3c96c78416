/*
 * Implements an in-process automation server that notes what it is asked and fails where a test
 * tells it to. The recorder registers a class factory with COM; the factory makes numbered
 * objects, and both write to the recorder's public log and read its failure settings at the time
 * of each call. A call is logged before its configured failure is applied, so failed calls show up
 * as well. Factory and objects hold plain references to the recorder, which therefore has to
 * outlive every object made. COM must be initialised on the thread from the recorder's
 * construction to its destruction.
 */
#include "automation_recorder.h"

#include <cstdio>
#include <cwchar>
#include <stdexcept>


namespace kestrove::test {

// The binary form is what the factory is registered under and the text form is what goes into the
// registry, so the two must be changed together.
const CLSID kRecorderClassId = {
    0x6b1e0f4a, 0x2c3d, 0x4e5f, {0x81, 0x92, 0xa3, 0xb4, 0xc5, 0xd6, 0xe7, 0xf8}};
const wchar_t kRecorderClassIdText[] = L"{6B1E0F4A-2C3D-4E5F-8192-A3B4C5D6E7F8}";

namespace {

// The members the object knows, with their dispatch identifiers.
struct Member {
  const wchar_t* name;
  DISPID id;
};
// Invoke tests for the identifier 5 directly when it writes back to Navigate's argument, so that
// number must stay in step with it.
constexpr Member kMembers[] = {{L"MenuBar", 1},  {L"StatusBar", 2}, {L"ToolBar", 3},
                               {L"Visible", 4},  {L"Navigate", 5},  {L"GoHome", 6}};

// The text in the ANSI code page; a unit the code page has no code of its own
// for shows as a backslash, "u" and four hexadecimal digits, so that the log
// shows exactly what arrived.
std::string Narrow(const std::wstring& wide) {
  std::string narrow;
  for (const wchar_t unit : wide) {
    char bytes[8];
    BOOL used_default = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a letter could turn into a lookalike, such as "é" into "e", and
    // the log would hide the difference. Units are converted singly, so each half of a surrogate
    // pair gets its own escape.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, sizeof bytes, nullptr,
                                         &used_default);
    if (size > 0 && !used_default) {
      narrow.append(bytes, static_cast<std::size_t>(size));
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
      narrow += escape;
    }
  }
  return narrow;
}

// Pads with zeros to at least the given width and never cuts: Hex(0x411, 4) gives "0411".
std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
  return buffer;
}

// The map orders its keys by case, so this walks the whole table instead of using find. The
// pointer leads into the table and lasts only as long as that entry; null means no match.
template <class T>
const T* FindIgnoringCase(const std::map<std::wstring, T>& table, const wchar_t* name) {
  for (const auto& [key, value] : table)
    if (_wcsicmp(key.c_str(), name) == 0) return &value;
  return nullptr;
}

std::string DescribeArgument(const VARIANT& v) {
  switch (v.vt) {
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    // VARIANT_TRUE is -1. The cast to 16 bits makes it "ffff" instead of a sign-extended
    // "ffffffff".
    case VT_BOOL: return "BOOL:" + Hex(static_cast<unsigned short>(v.boolVal), 4);
    case VT_BSTR: return "BSTR:\"" + Narrow(v.bstrVal ? v.bstrVal : L"") + "\"";
    case VT_BSTR | VT_BYREF:
      return "BSTR|BYREF:\"" + Narrow(v.pbstrVal && *v.pbstrVal ? *v.pbstrVal : L"") + "\"";
    default: return "vt=" + Hex(v.vt, 4);
  }
}

}  // namespace

// Kept out of the unnamed namespace because the recorder's friend declaration names a class in
// kestrove::test.
class RecordingObject final : public IDispatch {
 public:
  RecordingObject(AutomationRecorder& recorder, int number) : recorder_(recorder), number_(number) {
    ++recorder_.live_;
    Log("create " + std::to_string(number_), false);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      --recorder_.live_;
      // The line is written before the deletion, since it reads members; after it only the local
      // copy of the count may be used.
      Log("release " + std::to_string(number_), false);
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    Log("GetIDsOfNames " + Narrow(names[0]) + " iid=" + (iid == IID_NULL ? "null" : "other") +
        " lcid=" + Hex(locale, 4) + " names=" + std::to_string(count));
    // Configured failures come before the member table, so they can override a known name as well
    // as an unknown one.
    if (const HRESULT* failure = FindIgnoringCase(recorder_.lookup_failures, names[0])) {
      ids[0] = DISPID_UNKNOWN;
      return *failure;
    }
    for (const Member& member : kMembers) {
      if (_wcsicmp(member.name, names[0]) == 0) {
        ids[0] = member.id;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* info,
                                   UINT* argument_error) override {
    const Member* member = nullptr;
    for (const Member& m : kMembers)
      if (m.id == id) member = &m;
    // An unknown identifier returns before the logging below and leaves no line.
    if (!member) return DISP_E_MEMBERNOTFOUND;

    std::string named;
    for (UINT i = 0; i < parameters->cNamedArgs; ++i)
      named += (i ? "," : "") + std::to_string(parameters->rgdispidNamedArgs[i]);
    std::string arguments;
    // With three arguments i runs 2, 1, 0, which is the order the caller wrote them in; the comma
    // is left out only for i = 2.
    for (UINT i = parameters->cArgs; i-- > 0;)  // rgvarg holds them last first
      arguments += (i + 1 < parameters->cArgs ? "," : "") + DescribeArgument(parameters->rgvarg[i]);
    Log("Invoke " + Narrow(member->name) + " iid=" + (iid == IID_NULL ? "null" : "other") +
        " lcid=" + Hex(locale, 4) + " flags=" + std::to_string(flags) + " named=" + named +
        " args=" + arguments + " result=" + (result ? "yes" : "no") +
        " excepinfo=" + (info ? "yes" : "no") + " argerr=" + (argument_error ? "yes" : "no"));

    if (const InvokeFailure* failure = FindIgnoringCase(recorder_.invoke_failures, member->name)) {
      // The record is filled only for an exception and only if the caller passed one. Empty texts
      // stay null after the clearing, and the caller has to free the strings that are set.
      if (failure->result == DISP_E_EXCEPTION && info) {
        *info = EXCEPINFO{};
        info->scode = failure->scode;
        if (!failure->description.empty())
          info->bstrDescription = SysAllocString(failure->description.c_str());
        if (!failure->source.empty()) info->bstrSource = SysAllocString(failure->source.c_str());
      }
      return failure->result;
    }
    // The browser's Navigate may write to its by-reference argument: the
    // caller must own what is left there.
    if (id == 5 && parameters->cArgs == 1 && parameters->rgvarg[0].vt == (VT_BSTR | VT_BYREF)) {
      BSTR* text = parameters->rgvarg[0].pbstrVal;
      // The old string is freed before its pointer is overwritten, or it would leak; SysFreeString
      // accepts null.
      SysFreeString(*text);
      *text = SysAllocString(recorder_.navigate_write_back.c_str());
    }
    return S_OK;
  }

 private:
  void Log(const std::string& line, bool numbered = true) {
    recorder_.log.push_back(numbered ? std::to_string(number_) + " " + line : line);
  }

  AutomationRecorder& recorder_;
  int number_;
  // Starts at one, the reference of whoever calls new.
  ULONG references_ = 1;
};

class RecorderFactory final : public IClassFactory {
 public:
  explicit RecorderFactory(AutomationRecorder& recorder) : recorder_(recorder) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    *out = nullptr;
    recorder_.log.push_back(std::string("CreateInstance outer=") + (outer ? "yes" : "no") +
                            " iid=" + (iid == IID_IDispatch ? "IDispatch" : "other"));
    if (outer) return CLASS_E_NOAGGREGATION;
    if (FAILED(recorder_.create_result)) return recorder_.create_result;
    // The number is taken only once the checks have passed, so refused requests use none up.
    auto* object = new RecordingObject(recorder_, ++recorder_.made_);
    // The count goes from 1 to 2 here and back to 1 with the Release, leaving the caller's
    // reference. If the interface is refused, that Release destroys the object.
    const HRESULT answer = object->QueryInterface(iid, out);
    object->Release();
    return answer;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  AutomationRecorder& recorder_;
  ULONG references_ = 1;
};

AutomationRecorder::AutomationRecorder() : factory_(new RecorderFactory(*this)) {
  // REGCLS_MULTIPLEUSE lets one registration serve repeated creations.
  const HRESULT registered = CoRegisterClassObject(kRecorderClassId, factory_, CLSCTX_INPROC_SERVER,
                                                   REGCLS_MULTIPLEUSE, &cookie_);
  if (FAILED(registered)) {
    // The destructor does not run when the constructor throws, so the factory is released by hand.
    factory_->Release();
    throw std::runtime_error("CoRegisterClassObject failed: " + Hex(static_cast<unsigned>(registered), 8));
  }
}

AutomationRecorder::~AutomationRecorder() {
  // Revoking makes COM drop its own reference; the Release after it gives up the one from
  // construction.
  CoRevokeClassObject(cookie_);
  factory_->Release();
}

}  // namespace kestrove::test
