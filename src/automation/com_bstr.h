// BSTR, the UTF-16 string that automation speaks (owned by win::Bstr).
#pragma once

#include <string>
#include <string_view>

#include "win/unique_handle.h"

namespace kestrove::win {

// A new BSTR holding a copy of the text. Throws std::bad_alloc when the
// string cannot be allocated.
Bstr MakeBstr(std::wstring_view text);

// The string's units, its length taken from the BSTR (embedded NULs stay);
// empty for a null BSTR.
std::wstring BstrText(BSTR text);

}  // namespace kestrove::win
