#include "automation/dispatch.h"

#include <vector>

#include "core/errors.h"
#include "core/texts.h"
#include "automation/com_bstr.h"
#include "automation/ole_error.h"

namespace kestrove::win {

ComPtr<IDispatch> CreateOleObject(const std::wstring& prog_id) {
  CLSID class_id;
  OleCheck(CLSIDFromProgID(prog_id.c_str(), &class_id));
  ComPtr<IDispatch> object;
  OleCheck(CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                            IID_IDispatch, object.put_void()));
  return object;
}

namespace {

DISPID LookUp(IDispatch& object, const std::wstring& name) {
  std::wstring writable = name;  // GetIDsOfNames takes non-const strings
  LPOLESTR names[] = {writable.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = object.GetIDsOfNames(IID_NULL, names, 1, GetThreadLocale(), &id);
  if (result == DISP_E_UNKNOWNNAME) throw OleNameError(FormatText(text::kErrorUnknownMethod, name));
  OleCheck(result);
  return id;
}

// Invokes the member and turns a failure into its error. The strings of the
// exception record belong to the caller whatever the outcome.
void Invoke(IDispatch& object, DISPID id, WORD flags, DISPPARAMS& parameters) {
  EXCEPINFO info{};
  const HRESULT result =
      object.Invoke(id, IID_NULL, 0, flags, &parameters, nullptr, &info, nullptr);
  if (result == DISP_E_EXCEPTION && info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  const Bstr source(info.bstrSource);
  const Bstr description(info.bstrDescription);
  const Bstr help_file(info.bstrHelpFile);
  if (result == DISP_E_EXCEPTION) {
    // The record carries either a 16-bit wCode or an scode, not both.
    const HRESULT code = info.scode != 0 ? info.scode : static_cast<HRESULT>(info.wCode);
    throw OleException(BstrText(description.get()), code, BstrText(source.get()));
  }
  OleCheck(result);
}

}  // namespace

void PutProperty(IDispatch& object, const std::wstring& name, const Variant& value) {
  const DISPID id = LookUp(object, name);
  VARIANT argument = value.get();  // shallow: `value` keeps ownership
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{&argument, &named, 1, 1};
  Invoke(object, id, DISPATCH_PROPERTYPUT, parameters);
}

void CallMethod(IDispatch& object, const std::wstring& name,
                std::initializer_list<const Variant*> arguments) {
  const DISPID id = LookUp(object, name);
  // IDispatch takes positional arguments last first. Shallow copies: the
  // callers' variants keep ownership, and a by-reference one still points at
  // the caller's storage.
  std::vector<VARIANT> reversed;
  reversed.reserve(arguments.size());
  for (auto it = std::rbegin(arguments); it != std::rend(arguments); ++it) reversed.push_back((*it)->get());
  DISPPARAMS parameters{reversed.empty() ? nullptr : reversed.data(), nullptr,
                        static_cast<UINT>(reversed.size()), 0};
  Invoke(object, id, DISPATCH_METHOD, parameters);
}

}  // namespace kestrove::win
