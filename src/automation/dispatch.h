// Late-bound automation calls through IDispatch. Every call looks its member
// name up anew (GetIDsOfNames, the thread's locale) and invokes it with locale
// 0, asking for no result. Failures are raised as the errors of ole_error.h.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <initializer_list>
#include <string>

#include "win/unique_handle.h"
#include "automation/com_variant.h"

namespace kestrove::win {

// A new object of the class registered under the programmatic identifier
// (CLSIDFromProgID, then CoCreateInstance for an in-process or local server,
// asking for IDispatch). OleSysError when either step fails.
ComPtr<IDispatch> CreateOleObject(const std::wstring& prog_id);

// Puts a property: the value is the one argument, named DISPID_PROPERTYPUT.
void PutProperty(IDispatch& object, const std::wstring& name, const Variant& value);

// Calls a method with its arguments by position, first argument first. A
// by-reference argument receives what the object writes back.
void CallMethod(IDispatch& object, const std::wstring& name,
                std::initializer_list<const Variant*> arguments);

}  // namespace kestrove::win
